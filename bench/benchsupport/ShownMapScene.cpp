#include "ShownMapScene.h"

#include "MapViewDemo.h"
#include "ViewScene2.h"

#include <QCoreApplication>

ShownMapScene::ShownMapScene(int width, int height)
    : view(makeMapView())
{
    view->resize(width, height);
    scene = new ViewScene2(QStringLiteral("ViewObject1"), view.get());
    scene->setSceneRect(0, 0, width, height);
    view->setScene(scene);
    view->show();
}

int ShownMapScene::fill()
{
    int passes = 0;
    do {
        QCoreApplication::processEvents();
        ++passes;
    } while (!hasSettled(scene) && passes < 100000);
    return passes;
}
