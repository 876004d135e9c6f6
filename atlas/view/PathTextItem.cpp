#include "PathTextItem.h"

#include "MoveZoomScene.h"

PathTextItem::PathTextItem(const QPainterPath &path, QGraphicsItem *parent)
    : QGraphicsPathItem(path, parent)
    , ItemData(this)
{
}

void PathTextItem::mapMoved(MoveZoomScene &scene)
{
    if (isVisible())
        scene.posItem(this);
}
