/*
 * Hands name and parent to MoveZoomScene and adds no behaviour.
 */
#include "GeoDartScene.h"

GeoDartScene::GeoDartScene(const QString &name, QWidget *parent)
    : MoveZoomScene(name, parent)
{
}
