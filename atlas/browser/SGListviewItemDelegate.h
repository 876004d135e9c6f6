#pragma once

#include <QFont>
#include <QItemDelegate>

// Paints and measures the category tiles: the icon near the top, the text word-wrapped
// and centred below it, on the list colour (the selection colour when chosen); categories
// that no map uses are faded. Every tile gets the size of the largest tile measured since
// the last `clear`, so the category bar measures all rows before it lays them out.
class SGListviewItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit SGListviewItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Forgets the largest tile.
    void clear();
    int largestWidth() const { return m_largestWidth; }
    int largestHeight() const { return m_largestHeight; }
    const QFont &font() const { return m_font; }

private:
    QFont m_font;
    mutable int m_largestWidth = 0;
    mutable int m_largestHeight = 0;
};
