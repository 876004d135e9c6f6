#pragma once

#include "GeoPlace.h"

#include <QImage>
#include <QString>
#include <QVector>

// The towns the globe-server stand-in hands out: "server/places.tsv" in the data folder, one
// town a line with id, name (UTF-8), longitude, latitude, height in metres, population, the
// globe's two-letter country code and the capital bits (1 capital, 2 seat of a first-order
// division), largest first, then by id.
class GlobeServerPlaces
{
public:
    static QString folder(const QString &dataFolder);
    // `elevation` is the grey elevation mosaic of the whole earth (ReliefShading::elevation).
    static bool write(const QString &serverFolder, const QVector<GeoPlace> &places, const QImage &elevation,
                      QString *error);
    // The globe's country code of an ISO 3166-1 code; "??" where its table has none.
    static QByteArray countryCode(const QString &iso);
};
