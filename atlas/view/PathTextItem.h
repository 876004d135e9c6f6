#pragma once

#include "GraphicsItemTypes.h"
#include "ItemData.h"

#include <QGraphicsPathItem>

// The outline of a located place drawn over the map. Its position record keeps it on the
// place while the map pans; zoom steps leave it as it is.
class PathTextItem : public QGraphicsPathItem, public ItemData
{
public:
    enum { Type = GraphicsItemType::PathTextItem };

    explicit PathTextItem(const QPainterPath &path = QPainterPath(), QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    // A shown label is placed with the map; its size never changes with the zoom.
    void mapMoved(MoveZoomScene &scene) override;
};
