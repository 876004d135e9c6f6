/*
 * Chooses among three pictures by state and sizes the button from the normal picture, else from
 * the highlight one. The setters announce a new size but request no repaint.
 */
#include "ClickItem3.h"

#include "ClickItem.h"

#include <QPainter>

ClickItem3::ClickItem3(int id, QGraphicsItem *parent)
    : ClickItem2(id, parent)
{
}

void ClickItem3::setPixmap(const QPixmap &picture)
{
    prepareGeometryChange();
    pixmap = picture;
    // Needs the new picture in place for its size. While that size is empty the result is null, so
    // a later call tries again.
    if (disabledPixmap.isNull())
        disabledPixmap = ClickItem::disabledLook(picture, boundingRect().size());
}

void ClickItem3::setHighlightPixmap(const QPixmap &picture)
{
    prepareGeometryChange();
    highlightPixmap = picture;
}

QRectF ClickItem3::boundingRect() const
{
    if (!pixmap.isNull())
        return QRectF(pixmap.rect());
    if (!highlightPixmap.isNull())
        return QRectF(highlightPixmap.rect());
    return QRectF(0, 0, 0, 0);
}

void ClickItem3::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isEnabled())
        painter->drawPixmap(0, 0, disabledPixmap);
    else if (active)
        painter->drawPixmap(0, 0, highlightPixmap);
    else
        painter->drawPixmap(0, 0, pixmap);
}
