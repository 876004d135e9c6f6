#pragma once

#include "GraphicsItemTypes.h"
#include "TextItemBase.h"

// A label or flag placed on the map.
class LabelItem : public TextItemBase
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::LabelItem };

    using TextItemBase::TextItemBase;

    int type() const override { return Type; }
    QString contentName() const override { return QStringLiteral("LabelItem"); }
    // Keeps its offset point where it is on the map while zooming.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoomAboutOffset(scene, zoom); }
};
