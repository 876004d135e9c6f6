#pragma once

#include "GeoPlace.h"
#include "SSzeneFile.h"

#include <QString>
#include <QVector>

// The publisher's scenes the globe-server stand-in serves: "scenes/<publisher owner>/<name>" in the
// server folder, each a scene text as the globe program writes it (header lines, then the
// scene document; names in Latin-1 as the format holds them).
class GlobeScenes
{
public:
    static QString owner() { return QString::fromLatin1(kPublisherSceneOwner); }
    // The scene names, in the order written.
    static QStringList names();
    static bool write(const QString &serverFolder, const QVector<GeoPlace> &places, QString *error);
};
