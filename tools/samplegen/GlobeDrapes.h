#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class MapProjection;

// The atlas maps that the globe program drapes over the earth, in the globe's own files,
// below the data folder's "globe" folder:
//   velmoramaps/<map>/<map>.jpg, <map>-A.tga, <map>.txt: the map picture re-drawn in plate
//     carrée over the map's box, its alpha mask (transparent outside the map) and the info
//     file, from which velmoramaps/<map>.g3dmap, the map segment, is built;
//   mapdocuments/<map>.dmap: the map-cache document with the same pictures and a 16-bit
//     elevation profile of the box.
class GlobeDrapes
{
public:
    // The maps that get drapes.
    static QStringList mapIds();
    static QString folder(const QString &dataFolder);

    // Writes the files of one map from its picture and the projection of that picture;
    // `elevation` is the grey elevation mosaic of the whole earth (ReliefShading::elevation).
    static bool write(const QString &globeFolder, const QString &mapId, const QImage &picture,
                      const MapProjection &projection, const QImage &elevation, QString *error);

    // An 8-bit mask (Grayscale8) as the TGA the map segments take.
    static bool writeMask(const QImage &mask, const QString &path);

    // Metres above sea level of a grey value of the elevation mosaic (the coast is 97; the
    // scale brings the highest Alps near their height).
    static int metres(int grey);
};
