#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsPixmapItem>

// The picture in the bottom-right corner of a map view. Its type tells the drawing
// controller that it is a decoration of the view, not a drawing.
class LogoItem : public QGraphicsPixmapItem
{
public:
    enum { Type = GraphicsItemType::LogoItem };

    using QGraphicsPixmapItem::QGraphicsPixmapItem;

    int type() const override { return Type; }
};
