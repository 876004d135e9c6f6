#pragma once

#include <QStyledItemDelegate>

// Draws a result table's cells as usual and, over them, the picture a cell carries in its
// icon role, centred in the cell and never larger than the table's icon size.
class ResultViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
