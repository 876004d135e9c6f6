#include "LineItem.h"

#include <QPainter>

LineItem::LineItem(QGraphicsScene *scene)
    : AbstractContent(scene, false, false, nullptr)
{
    setLine(QLineF());
}

LineItem::LineItem(const QLineF &line, QGraphicsScene *scene)
    : AbstractContent(scene, false, false, nullptr)
{
    setLine(line);
}

LineItem::LineItem(qreal x1, qreal y1, qreal x2, qreal y2, QGraphicsScene *scene)
    : LineItem(QLineF(x1, y1, x2, y2), scene)
{
}

void LineItem::setLine(const QLineF &line)
{
    prepareGeometryChange();
    m_line = line;
    // resizeContents refuses an empty rectangle; the content stays a point at the origin.
    AbstractContent::resizeContents(QRectF(0, 0, 0, 0), false, false);
    update();
}

QRectF LineItem::boundingRect() const
{
    // The whole line, with room for the pen, so that no part of it is cut off.
    const qreal grow = pen.widthF() / 2 + 1;
    return QRectF(m_line.p1(), m_line.p2()).normalized().adjusted(-grow, -grow, grow, grow)
        .united(AbstractContent::boundingRect());
}

void LineItem::drawContent(QPainter *painter, const QRectF &, Qt::AspectRatioMode)
{
    painter->setPen(pen);
    painter->drawLine(m_line);
}
