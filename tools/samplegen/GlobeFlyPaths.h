#pragma once

#include "GeoPlace.h"

#include <QDir>
#include <QPointF>
#include <QPair>
#include <QString>
#include <QVector>

// The fly paths the globe program ships: its local fly-path list is seeded from them on
// first use ("daten/scenes/flypaths.txt" and the numbered path files beside it).
class GlobeFlyPaths
{
public:
    static QString listPath() { return QStringLiteral("daten/scenes/flypaths.txt"); }
    static QString rhinePathFile() { return QStringLiteral("daten/scenes/flypath_000001.xml"); }
    static constexpr double kTilt = 45.0;
    static constexpr double kAltitude = 300.0; // km

    // Down the Rhine from Basel to Rotterdam through the towns on its banks, as
    // (longitude, latitude); false with the missing town named when a place is not found.
    static bool rhineTowns(const QVector<GeoPlace> &places, QVector<QPointF> *path, QString *error);
    // The positions of towns given as (name, country code); where a name is used twice the
    // most populous place of the country wins.
    static bool townPositions(const QVector<GeoPlace> &places, const QVector<QPair<QString, QString>> &towns,
                              QVector<QPointF> *path, QString *error);

    // Writes the list and the path files into the resource folder `root`.
    static bool write(const QDir &root, const QVector<GeoPlace> &places, QString *error);
};
