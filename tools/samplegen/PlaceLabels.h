#pragma once

#include "GeoPlace.h"

#include <QVector>

class MapLabeller;
class MapProjection;

// Which places a map shows and how: symbol size and font by the place's rank. Sizes are
// given for the full-size map and scaled by `scale`, with lower limits that keep small
// maps readable.
class PlaceLabels
{
public:
    // Capitals first, then every other city of three million or more, by population.
    static void labelWorld(MapLabeller *labeller, const QVector<GeoPlace> &places,
                           const MapProjection &projection, qreal scale);
    // German places of 20,000 or more by population class, and the capitals and cities of
    // 500,000 or more of the neighbouring countries that lie on the map.
    static void labelGermany(MapLabeller *labeller, const QVector<GeoPlace> &places,
                             const MapProjection &projection, qreal scale);
};
