#pragma once

#include "GraphicsItemTypes.h"
#include "TextItemBase.h"

// A single line of text placed on the map.
class GraphicsSimpleTextItem : public TextItemBase
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::GraphicsSimpleTextItem };

    using TextItemBase::TextItemBase;

    int type() const override { return Type; }
    QString contentName() const override { return tr("Simple Text"); }
    // Keeps its offset point where it is on the map while zooming.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoomAboutOffset(scene, zoom); }
};
