#include "PathTextItem.h"

PathTextItem::PathTextItem(const QPainterPath &path, QGraphicsItem *parent)
    : QGraphicsPathItem(path, parent)
    , ItemData(this)
{
}
