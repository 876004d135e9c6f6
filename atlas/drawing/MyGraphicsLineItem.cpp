/*
 * Draws a line with a round handle on both end points. paint lets the base class draw the line
 * first, so the handles lie on top of it.
 */
#include "MyGraphicsLineItem.h"

#include "SCol.h"
#include "StyleServices.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

MyGraphicsLineItem::MyGraphicsLineItem(QGraphicsItem *parent) : QGraphicsLineItem(parent)
{
}

MyGraphicsLineItem::MyGraphicsLineItem(const QLineF &line, QGraphicsItem *parent) : QGraphicsLineItem(line, parent)
{
}

MyGraphicsLineItem::MyGraphicsLineItem(qreal x1, qreal y1, qreal x2, qreal y2, QGraphicsItem *parent)
    : QGraphicsLineItem(x1, y1, x2, y2, parent)
{
}

void MyGraphicsLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsLineItem::paint(painter, option, widget);
    // This value has to match the one drawPoint compares with; a shape it does not know draws
    // nothing.
    const PaintItem::PaintMode circle = PaintItem::PaintMode(13);
    drawPoint(circle, painter, line().p1(), Qt::white, SCol::c(280), 0);
    drawPoint(circle, painter, line().p2(), Qt::white, SCol::c(280), 0);
}

void MyGraphicsLineItem::drawPoint(PaintItem::PaintMode shape, QPainter *painter, const QPointF &centre,
                                   const QColor &pen, const QColor &fill, int)
{
    const double s = StyleServices::currentScale();
    // Saved and restored so that the handle's pen and brush do not leak into later painting.
    painter->save();
    painter->setPen(pen);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    // At scale 1 a centre of (100, 50) gives a 12 x 12 square from (94, 44).
    const QRectF square(centre - QPointF(6 * s, 6 * s), QSizeF(12 * s, 12 * s));
    if (shape == PaintItem::RectFill)
        painter->drawRect(square);
    else if (shape == 13)
        painter->drawEllipse(square);
    painter->restore();
}

void MyGraphicsLineItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->ignore();
    // The default handler treats a double click like a press, so the item's flags can still change
    // whether the event is accepted.
    QGraphicsItem::mouseDoubleClickEvent(event);
}
