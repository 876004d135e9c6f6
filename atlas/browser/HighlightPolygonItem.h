#pragma once

#include <QGraphicsPolygonItem>
#include <QString>

// The outline of one map on a double-page preview. It remembers the map it outlines, also
// after it has been hidden, so that a click handled later still knows which map was meant.
class HighlightPolygonItem : public QGraphicsPolygonItem
{
public:
    using QGraphicsPolygonItem::QGraphicsPolygonItem;

    QString mapId;
};
