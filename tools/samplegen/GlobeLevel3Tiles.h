#pragma once

#include <QDir>
#include <QString>

class CTileMaker;

// The coarsest web-map tiles the globe program ships: the 64 tiles of level 3 of the
// satellite source (0) and of the physical map (1), 256 x 256 JPEGs in Web Mercator made
// by the tile maker the globe-server stand-in uses, each source in one segment container
// of 64 x 64 cells: "daten/OsmTilesLevel3/<source>_3_0_0.scont".
class GlobeLevel3Tiles
{
public:
    static QString folder(const QDir &root) { return root.filePath(QStringLiteral("daten/OsmTilesLevel3")); }
    static bool write(const QDir &root, const CTileMaker &maker, QString *error);
    static bool write(const QDir &root, const QString &marbleFolder, QString *error);
};
