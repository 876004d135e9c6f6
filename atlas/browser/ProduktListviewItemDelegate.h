#pragma once

#include <QFont>
#include <QItemDelegate>

// Draws one product of a product list: its cover above its title on a coloured tile.
// Every item gets the size of the largest one measured since the last clear().
class ProduktListviewItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ProduktListviewItemDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void clear();

    int maxHeight() const { return m_maxHeight; }
    int maxWidth() const { return m_maxWidth; }

private:
    QFont m_font;
    mutable int m_maxHeight = 0;
    mutable int m_maxWidth = 0;
};
