/*
 * Draws a curve point and turns left drags into position changes, each reported to the owning
 * curve.
 */
#include "BezierControlPoint.h"

#include "BezierCubicItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

BezierControlPoint::BezierControlPoint(BezierCubicItem *owner, int index)
    : QGraphicsItem(owner)
    , m_owner(owner)
    , m_index(index)
{
    // Without this flag the default press handler ignores the press, and no drag would reach
    // mouseMoveEvent.
    setFlag(ItemIsMovable);
    setZValue(2.1);
}

QRectF BezierControlPoint::boundingRect() const
{
    return QRectF(-7, -7, 15, 15);
}

void BezierControlPoint::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(QColor(50, 100, 120, 200));
    painter->setBrush(m_index % 2 == 0 ? QColor(210, 100, 110, 120) : QColor(200, 200, 210, 120));
    painter->drawEllipse(boundingRect());
}

void BezierControlPoint::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    // Centres the point on the cursor; this comes first because the owner reads the new position.
    setPos(mapToParent(event->pos()));
    m_owner->controlPointMoved(m_index);
}
