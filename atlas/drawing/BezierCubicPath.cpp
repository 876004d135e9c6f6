/*
 * Styles the curve: solid red, unfilled, at z 2.2 among its siblings.
 */
#include "BezierCubicPath.h"

#include <QPen>

BezierCubicPath::BezierCubicPath(QGraphicsItem *parent) : QGraphicsPathItem(parent)
{
    setPen(QPen(QColor(200, 0, 0), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    setBrush(Qt::NoBrush);
    setZValue(2.2);
}
