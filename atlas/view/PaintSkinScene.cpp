#include "PaintSkinScene.h"

PaintSkinScene::PaintSkinScene(const QString &name, QWidget *parent)
    : MoveZoomScene(name, parent)
{
}
