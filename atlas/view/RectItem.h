#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsRectItem>

// The frame around the active map view. Its type tells the drawing controller that it
// is a decoration of the view, not a drawing.
class RectItem : public QGraphicsRectItem
{
public:
    enum { Type = GraphicsItemType::RectItem };

    using QGraphicsRectItem::QGraphicsRectItem;

    int type() const override { return Type; }
};
