#include "ResultOrder.h"

#include "MapInfoExt.h"

QMap<QString, int> g_mapTypeOrderMap2;

const QList<MapType> &knownMapTypes()
{
    static const QList<MapType> types = {
        {QStringLiteral("Kartenerschließung und Topographie (physische Karte)"), 40, 0},
        {QStringLiteral("Politik und Geschichte"), 20, 1},
        {QStringLiteral("Wirtschaft und Entwicklung"), 30, 2},
        {QStringLiteral("Natur und Umwelt"), 10, 3},
        {QStringLiteral("Bevölkerung und Siedlung"), 50, 4},
    };
    return types;
}

int mapTypeOrder(const MapInfoExt *map)
{
    if (!map || map->kartentypen.isEmpty())
        return -1;
    return g_mapTypeOrderMap2.value(map->kartentypen.first(), 0);
}

OrderedHit orderedHit(const QPair<QString, DBEntry> &hit, const MapInfoExt *map)
{
    OrderedHit ordered;
    ordered.hit = hit;
    ordered.map = map;
    ordered.typeOrder = mapTypeOrder(map);
    ordered.mapTitle = map ? map->titel : QString();
    return ordered;
}

bool compareData2(const OrderedHit &a, const OrderedHit &b)
{
    const int names = QString::localeAwareCompare(a.hit.second.displayName, b.hit.second.displayName);
    if (names != 0)
        return names < 0;
    if (a.typeOrder != b.typeOrder)
        return a.typeOrder < b.typeOrder;
    return QString::localeAwareCompare(a.mapTitle, b.mapTitle) < 0;
}
