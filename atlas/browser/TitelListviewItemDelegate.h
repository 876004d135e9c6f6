#pragma once

#include <QFont>
#include <QItemDelegate>

// Paints a title row: the row's tag vertically centred at the left, the title
// word-wrapped beside it, on the list colour or the selection colour. Rows grow with the
// lines of their title.
class TitelListviewItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit TitelListviewItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    const QFont &font() const { return m_font; }

private:
    QFont m_font;
};
