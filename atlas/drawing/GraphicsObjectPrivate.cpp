/*
 * Paints a borderless rectangle that takes over the size of the scene's rectangle but not its
 * position.
 */
#include "GraphicsObjectPrivate.h"

#include <QPainter>

GraphicsObjectPrivate::GraphicsObjectPrivate(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

QRectF GraphicsObjectPrivate::boundingRect() const
{
    return QRectF(QPointF(0, 0), size);
}

void GraphicsObjectPrivate::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRect(boundingRect());
}

void GraphicsObjectPrivate::slotSceneRectChanged(const QRectF &rect)
{
    // boundingRect() depends on size, so the scene must be told before it changes.
    prepareGeometryChange();
    size = rect.size();
}
