/*
 * Supplies the sort keys and comparisons for the hits of one result class. A hit is first wrapped
 * with its map's type order and title, and a similar hit also with a distance and a size, so that
 * the comparisons read stored values and look nothing up. The type orders come from a shared table
 * that has to be filled before hits are wrapped.
 */
#include "ResultOrder.h"

#include "MapInfoExt.h"

#include <QPointF>
#include <QVector>

#include <algorithm>
#include <cmath>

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
    // Only the first type counts. An unknown name gets 0, the same as the first known type, and
    // sorts among its maps; -1 puts maps without types ahead of both.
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

int prefixDistance(const QString &query, const QString &name)
{
    // Edit distances of the query's first i letters to every prefix of the name, one row of
    // the table at a time; the best over the last row leaves the rest of the name free.
    QVector<int> row(name.size() + 1);
    for (int j = 0; j <= name.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= query.size(); ++i) {
        // Holds the upper-left value, which the row has already overwritten. For "AB" against
        // "ACB" the row goes from 0 1 2 3 over 1 0 1 2 to 2 1 1 1, so the distance is 1.
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= name.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (query[i - 1] == name[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return *std::min_element(row.cbegin(), row.cend());
}

double outlineArea(const QString &polygonText)
{
    QVector<QPointF> points;
    for (const QString &part : polygonText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int comma = part.indexOf(QLatin1Char(','));
        if (comma > 0)
            points << QPointF(part.leftRef(comma).toDouble(), part.midRef(comma + 1).toDouble());
    }
    if (points.size() < 3)
        return 0;
    // Sums the cross products of neighbouring corners, the last joined to the first: "0,0 4,0 4,3"
    // gives 0 + 12 + 0, so the area is 6. The sign depends on the direction of the outline.
    double twice = 0;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF &p = points[i];
        const QPointF &q = points[(i + 1) % points.size()];
        twice += p.x() * q.y() - q.x() * p.y();
    }
    return std::abs(twice) / 2;
}

OrderedHit similarHit(const QPair<QString, DBEntry> &hit, const MapInfoExt *map, const QString &foldedQuery,
                      const QString &foldedName)
{
    OrderedHit ordered = orderedHit(hit, map);
    ordered.distance = prefixDistance(foldedQuery, foldedName);
    ordered.size = outlineArea(hit.second.polygonText);
    return ordered;
}

bool compareSimilar(const OrderedHit &a, const OrderedHit &b)
{
    if (a.distance != b.distance)
        return a.distance < b.distance;
    // Compared exactly: with a tolerance, equality would not carry over from pair to pair, as
    // std::sort needs.
    if (a.size != b.size)
        return a.size > b.size;
    return compareData2(a, b);
}
