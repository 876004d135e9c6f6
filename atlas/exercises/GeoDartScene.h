#pragma once

#include "MoveZoomScene.h"

// The map scene the place-finding game is played on.
class GeoDartScene : public MoveZoomScene
{
    Q_OBJECT

public:
    GeoDartScene(const QString &name, QWidget *parent);
};
