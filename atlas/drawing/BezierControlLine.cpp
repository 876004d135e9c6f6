/*
 * Gives the line its dashed pen and stacks it below the control points, which use 2.1.
 */
#include "BezierControlLine.h"

#include <QPen>

BezierControlLine::BezierControlLine(QGraphicsItem *parent) : QGraphicsLineItem(parent)
{
    QPen pen(QColor(50, 100, 120, 200), 1.0, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setDashPattern({8, 6});
    setPen(pen);
    setZValue(1.9);
}
