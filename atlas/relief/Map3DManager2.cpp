#include "Map3DManager2.h"

Map3DManager2::Map3DManager2(QObject *parent)
    : QObject(parent)
{
}

void Map3DManager2::showRelief(const QString &mapId)
{
    m_mapId = mapId;
    m_started = true;
    m_widgetShown = true;
}

void Map3DManager2::slotClickedItem(int id)
{
    if (id != 1)
        return;
    m_started = false;
    m_widgetShown = false;
}
