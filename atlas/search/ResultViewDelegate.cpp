/*
 * Paints in two layers: the standard delegate draws the cell first, so background and selection
 * lie beneath the picture, which is read from the index at each paint.
 */
#include "ResultViewDelegate.h"

#include "ResultView2.h"

#include <QIcon>
#include <QPainter>

void ResultViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QIcon icon = index.data(ResultView2::IconRole).value<QIcon>();
    if (icon.isNull())
        return;
    // The icon may answer with less than the size allowed, so centring uses the picture's real
    // size: 32 wide in a cell from 0 to 102, it starts at 51 - 16 = 35.
    const QSize size = icon.actualSize(option.decorationSize);
    const QPixmap picture = icon.pixmap(size);
    const QRect cell = option.rect;
    const QPoint topLeft((cell.left() + cell.right()) / 2 - picture.width() / 2,
                         (cell.top() + cell.bottom()) / 2 - picture.height() / 2);
    painter->save();
    painter->drawPixmap(topLeft, picture);
    painter->restore();
}

QSize ResultViewDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index);
}
