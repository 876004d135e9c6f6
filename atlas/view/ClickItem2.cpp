#include "ClickItem2.h"

#include <QPainter>

ClickItem2::ClickItem2(int id, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , id(id)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Selectable items accept a left press by default, so that the release reaches them.
    setFlag(QGraphicsItem::ItemIsSelectable);
}

QRectF ClickItem2::boundingRect() const
{
    return pixmap.isNull() ? QRectF(0, 0, 0, 0) : QRectF(pixmap.rect());
}

void ClickItem2::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->drawPixmap(0, 0, pixmap);
}

void ClickItem2::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mouseReleaseEvent(event);
    emit signalClicked(id);
}
