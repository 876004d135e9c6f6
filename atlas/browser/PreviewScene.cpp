#include "PreviewScene.h"

#include <QLabel>

PreviewScene::PreviewScene(const QString &name, QWidget *parent)
    : ViewScene2(name, parent)
{
}

void PreviewScene::beginResize()
{
    setDrawEnabled(false);
}

void PreviewScene::endResize()
{
    setDrawEnabled(true);
}
