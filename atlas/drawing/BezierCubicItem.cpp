/*
 * Keeps a cubic curve, its two handle lines and its four points in step. The points hold the
 * curve's state, and every change ends in controlPointMoved, which rebuilds one line and the path
 * from them and emits shapeChanged.
 */
#include "BezierCubicItem.h"

#include "BezierControlLine.h"
#include "BezierControlPoint.h"
#include "BezierCubicPath.h"

#include <QPainter>
#include <QRandomGenerator>

BezierCubicItem::BezierCubicItem(QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_line1(new BezierControlLine(this))
    , m_line2(new BezierControlLine(this))
    , m_curve(new BezierCubicPath(this))
{
    for (int i = 0; i < 4; ++i) {
        auto *point = new BezierControlPoint(this, i);
        const int x = QRandomGenerator::global()->bounded(-100, 100);
        const int y = QRandomGenerator::global()->bounded(-70, 70);
        point->setPos(x, y);
        m_points.append(point);
    }
    // Needs all four points, as curve() reads them all; one call for each line sets both.
    controlPointMoved(0);
    controlPointMoved(2);
}

void BezierCubicItem::controlPointMoved(int index)
{
    if (index == 0 || index == 2) {
        BezierControlLine *line = index == 0 ? m_line1 : m_line2;
        // An end moved from (0, 0) to (10, 5) with its handle at (20, 0) takes the handle to (30,
        // 5). A null line, as during construction, holds no offset, so the handle stays.
        if (!line->line().isNull()) {
            // The line still holds the former places: the handle keeps its offset.
            m_points.at(index + 1)->setPos(m_points.at(index)->pos() + (line->line().p2() - line->line().p1()));
        }
    }
    if (index >= 2)
        m_line2->setLine(QLineF(m_points.at(2)->pos(), m_points.at(3)->pos()));
    else
        m_line1->setLine(QLineF(m_points.at(0)->pos(), m_points.at(1)->pos()));
    const QPainterPath path = curve();
    prepareGeometryChange();
    m_curve->setPath(path);
    emit shapeChanged(path);
}

QPainterPath BezierCubicItem::curve() const
{
    QPainterPath path(m_points.at(0)->pos());
    // Both handles come before the end point, hence the order 1, 3, 2.
    path.cubicTo(m_points.at(1)->pos(), m_points.at(3)->pos(), m_points.at(2)->pos());
    return path;
}

void BezierCubicItem::setControlPoints(const QList<QPointF> &points)
{
    if (points.size() != 4)
        return;
    for (int i = 0; i < 4; ++i)
        m_points.at(i)->setPos(points.at(i));
    // Odd indexes rebuild the lines without shifting anything; 0 or 2 would move the handles just
    // set by the old offsets.
    controlPointMoved(1);
    controlPointMoved(3);
}

QList<QPointF> BezierCubicItem::controlPoints() const
{
    QList<QPointF> points;
    for (const BezierControlPoint *point : m_points)
        points << point->pos();
    return points;
}

QPainterPath BezierCubicItem::shape() const
{
    return m_curve->path();
}

QRectF BezierCubicItem::boundingRect() const
{
    // Covers just the cross painted here; the curve is drawn by its own child item.
    return QRectF(-5, -5, 11, 11);
}

void BezierCubicItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QBrush(Qt::red), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(QLineF(-5, 0, 5, 0));
    painter->drawLine(QLineF(0, -5, 0, 5));
}
