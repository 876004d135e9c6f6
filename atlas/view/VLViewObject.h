#pragma once

#include "MoveZoomScene.h"
#include "ViewObject.h"

#include <QString>


// The map view object of the main window, "ViewObject1" or "ViewObject2": it owns the map
// scene of that name and the view's drawing manager, which draws into that scene.
class VLViewObject : public ViewObject
{
    Q_OBJECT

public:
    VLViewObject(const QString &name, QObject *parent = nullptr);
    ~VLViewObject() override;

    MoveZoomScene *scene() const override { return m_scene; }

private:
    MoveZoomScene *m_scene;
};
