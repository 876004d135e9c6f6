#pragma once

#include "Tile.h"
#include "TileReader.h"

#include <QMap>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>
#include <utility>

// The tile pyramid of one map picture container (".idx" with its ".dat"): the map's size,
// the tile grid of each of the four mipmap levels and one tile record per tile, with its
// quad key, its rectangle in map pixels and the part of its image that holds map content.
// Reads no pixels itself: the renderer asks `pictureContainer` for the tile images and
// keeps its texture names in the tile records.
//
// Every tile image is 256 x 256 pixels; a tile of level m covers 256 << m map pixels. The
// coarsest level may have at most 16 tiles along its longer side, so that every tile gets
// a quad key of its own.
class MapContainer
{
public:
    using Tile = MapTiles::Tile;

    MapContainer();
    ~MapContainer();
    MapContainer(const MapContainer &) = delete;
    MapContainer &operator=(const MapContainer &) = delete;

    // Reads the index `fileName` and rebuilds the whole pyramid. False for an empty name,
    // an unreadable index, a level count other than four, a damaged level record or a
    // coarsest grid of more than 16 tiles along a side; the previous tiles then stay.
    bool getTextureInfo(const QString &fileName);
    // The full map size by the index (0, 0 when it cannot be opened), kept in `mapSize`.
    std::pair<int, int> getSize(const QString &fileName);
    // `mapRect` from the size; false for a negative width.
    bool setMapRect(const QString &fileName);

    // The number of quad-key digits needed to number a grid of tiles: 0 for one tile, up
    // to 4 for 16; -1 beyond.
    static int getLevelOfDetail(QPoint tiles);
    static QString tileXYToQuadKey(int x, int y, int length);
    static void quadKeyToTileXY(const QString &key, int *x, int *y, int *length);

    void initialize();
    // Closes the files the reader keeps open; the renderer calls it before it reads a map,
    // so that each map is opened anew and then kept for all its tiles.
    void closeContainer();

    // Replaces the tile reader (the picture container by default).
    void setPictureContainer(std::unique_ptr<TileReader> reader);

    static constexpr int kLevels = 4;
    static constexpr int kTileSize = 256;
    static constexpr int kMaxCoarsestTiles = 16;

    std::pair<int, int> mapSize = { -1, -1 };
    QMap<int, QPoint> tileCounts;
    QMap<int, QVector<Tile *>> tilesByLevel;
    QMap<QString, Tile *> tilesByKey;
    QRectF mapRect;
    int quadKeyDepth = 0;
    std::unique_ptr<TileReader> pictureContainer;

private:
    void deleteTiles();
};
