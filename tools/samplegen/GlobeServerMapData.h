#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

// What the map-data service answers for the atlas maps draped over the globe, in the
// server folder the stand-in serves, for map M of edition A (M the map's KMZ name in the
// map-XML answers without ".kmz"):
//   mapdata/A/M/M.txt: the segment list, "FILE\t<segment>" lines in load order (north-west
//     first, row by row), "DATE", "REGION\teast\tnorth\twest\tsouth", "FLYTO\tlon\tlat\tkm";
//   mapdata/A/M/legende.jpg: the map's legend as one picture;
//   mapdata/A/M/<segment>: the segments, each an "MSEG" file of at most 512 x 512 pixels of
//     the map's plate-carrée drape with its own box and mask.
// The drapes are read back from the globe folder GlobeDrapes wrote.
class GlobeServerMapData
{
public:
    static constexpr int kMaxSide = 512;
    static constexpr int kListDate = 20240601;

    // The map name the map-XML answers give a draped map (its KMZ name without ".kmz").
    static QString mapName(const QString &mapId);
    static QString mapFolder(const QString &serverFolder, const QString &mapName);
    // Every draped map.
    static bool write(const QString &serverFolder, const QString &globeFolder, QString *error);
    // The legend picture "legende.jpg" of a draped map; other maps write nothing.
    static bool writeLegend(const QString &serverFolder, const QString &mapId, const QImage &sheet, QString *error);
    // One map from its drape: colour (RGB888), mask (Grayscale8) and box (x west to east,
    // y south to north, degrees).
    static bool writeMap(const QString &serverFolder, const QString &mapName, const QImage &colour, const QImage &mask,
                         const QRectF &box, QString *error);
};
