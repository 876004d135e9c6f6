#include "VLViewControl.h"

#include <QDomDocument>

VLViewControl::VLViewControl(QObject *parent)
    : QObject(parent)
{
}

void VLViewControl::initialize()
{
    m_initialized = true;
}

void VLViewControl::slotChangeMapView(const QString &mapId)
{
    setMapId(mapId, true);
}

void VLViewControl::show3DView(const QString &mapId)
{
    emit signalShow3DView(mapId);
}

void VLViewControl::slotShow3dView(const QString &mapId)
{
    show3DView(mapId);
}

void VLViewControl::slotShowAufgaben(const QString &mapId)
{
    slotChangeMapView(mapId);
    emit signalShowAufgaben(mapId);
}

QString VLViewControl::mapId(bool view1) const
{
    return view1 ? m_mapId1 : m_mapId2;
}

void VLViewControl::setMapId(const QString &mapId, bool view1)
{
    (view1 ? m_mapId1 : m_mapId2) = mapId.isEmpty() ? QStringLiteral("default") : mapId;
}

bool VLViewControl::saveChangedSzene()
{
    return false;
}

QDomElement VLViewControl::toXml(QDomDocument &document) const
{
    QDomElement manager = document.createElement(QStringLiteral("manager"));
    manager.setAttribute(QStringLiteral("id"), QStringLiteral("map"));
    manager.setAttribute(QStringLiteral("layout"), QStringLiteral("normal"));
    QDomElement view = document.createElement(QStringLiteral("view"));
    view.setAttribute(QStringLiteral("active"), 1);
    view.setAttribute(QStringLiteral("id"), 1);
    QDomElement mapInfo = document.createElement(QStringLiteral("mapInfo"));
    mapInfo.setAttribute(QStringLiteral("mapId"), m_mapId1);
    view.appendChild(mapInfo);
    manager.appendChild(view);
    return manager;
}

void VLViewControl::retranslateUi()
{
}

void VLViewControl::repositionItems()
{
    // The views hold no on-map items yet.
}

void VLViewControl::slotClickedItem(int id)
{
    if (id == 6)
        m_similarZoom = !m_similarZoom;
    emit signalToolbarClicked(id);
}
