#pragma once

#include <QGraphicsLineItem>

// The dashed line from a curve end to its handle.
class BezierControlLine : public QGraphicsLineItem
{
public:
    explicit BezierControlLine(QGraphicsItem *parent);
};
