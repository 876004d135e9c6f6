#include "VLViewObject.h"

#include "MoveZoomScene.h"
#include "PaintItemManager.h"

VLViewObject::VLViewObject(const QString &name, QObject *parent)
    : ViewObject(parent)
    , m_scene(new MoveZoomScene(name, nullptr))
{
    setObjectName(name);
    paintManager()->setScene(m_scene);
}

VLViewObject::~VLViewObject()
{
    paintManager()->setScene(nullptr);
    delete m_scene;
}
