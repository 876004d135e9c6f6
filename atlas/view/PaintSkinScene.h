#pragma once

#include "MoveZoomScene.h"

// The drawing-capable base of the map scene. Its input handling is the map scene's own
// (selection, click timing, panning, zooming); the scene of a map view passes the same
// input on to the view's drawing controller.
class PaintSkinScene : public MoveZoomScene
{
    Q_OBJECT

public:
    PaintSkinScene(const QString &name, QWidget *parent);
};
