#include "VLViewObject.h"

#include "LegendeManager2.h"
#include "Messwerkzeug.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"

VLViewObject::VLViewObject(const QString &name, QObject *parent)
    : ViewObject(parent)
    , m_scene(new MoveZoomScene(name, nullptr))
    , m_legendeManager(new LegendeManager2(this))
{
    setObjectName(name);
    paintManager()->setScene(m_scene);
    connect(this, &ViewObject::signalShowLegendeItem, m_legendeManager, &LegendeManager2::slotShowLegendeItem);
}

VLViewObject::~VLViewObject()
{
    delete m_legendeManager;
    delete m_messwerkzeug;
    paintManager()->setScene(nullptr);
    delete m_scene;
}

Messwerkzeug *VLViewObject::messwerkzeug()
{
    if (!m_messwerkzeug)
        m_messwerkzeug = new Messwerkzeug(m_scene);
    return m_messwerkzeug;
}

float VLViewObject::getZoomLevel() const
{
    return float(m_scene->getZoomLevel());
}
