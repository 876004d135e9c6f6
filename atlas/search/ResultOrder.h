#pragma once

#include "DBEntry.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class MapInfoExt;

// One of the five map types of the catalogue: its name (a key, never translated), the
// colour-table id of its colour and its place in the order.
struct MapType
{
    QString name;
    int colourId;
    int order;
};
const QList<MapType> &knownMapTypes();

// The order of the five map types by name, filled by every result table (each writes the
// same pairs). The names are the catalogue's keys and are never translated.
extern QMap<QString, int> g_mapTypeOrderMap2;

// One hit of a result class with what its order needs of its map, looked up once before
// the class is sorted.
struct OrderedHit
{
    QPair<QString, DBEntry> hit;
    const MapInfoExt *map = nullptr;
    int typeOrder = -1;
    QString mapTitle;
    // Among similar hits only: how far the name lies from the query, and the area of the
    // place's outline, which stands for its size.
    int distance = 0;
    double size = 0;
};

// The order of a map's first type; -1 without a map or without types, 0 for a name that
// is not one of the five.
int mapTypeOrder(const MapInfoExt *map);
// The hit with its map's type order and title.
OrderedHit orderedHit(const QPair<QString, DBEntry> &hit, const MapInfoExt *map);

// Whether a comes before b: by display name, then by type order, then by map title, each
// text compared in the locale's order.
bool compareData2(const OrderedHit &a, const OrderedHit &b);

// The fewest letters to change, add or drop so that `name` begins with `query`; what follows
// in the name is free ("FRANKFURT AM MAIN" is 1 from "FRANKFURTH"). Both texts as given.
int prefixDistance(const QString &query, const QString &name);
// The area of an outline in the register's form "x,y x,y ..."; 0 for fewer than three points.
double outlineArea(const QString &polygonText);
// The similar hit with its distance from the query (both folded as the search folds a
// query) and its size.
OrderedHit similarHit(const QPair<QString, DBEntry> &hit, const MapInfoExt *map, const QString &foldedQuery,
                      const QString &foldedName);
// The order of similar hits: a pupil's slip in a big town's name should show that town
// first, so the closest names come first, the larger places among equally close ones, and
// then the order of every other class.
bool compareSimilar(const OrderedHit &a, const OrderedHit &b);
