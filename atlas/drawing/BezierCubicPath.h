#pragma once

#include <QGraphicsPathItem>

// The red curve of a Bézier editor.
class BezierCubicPath : public QGraphicsPathItem
{
public:
    explicit BezierCubicPath(QGraphicsItem *parent);
};
