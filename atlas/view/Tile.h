#pragma once

#include <QRectF>
#include <QString>

// The record of one tile of a map's four-level tile pyramid. Its namespace keeps it apart
// from the base library's image classes, which live in namespace Tile.
namespace MapTiles {

struct Tile {
    Tile(int level, int quadKeyLength, int tileX, int tileY, const QString &quadKey)
        : level(level), quadKeyLength(quadKeyLength), tileX(tileX), tileY(tileY), quadKey(quadKey)
    {
    }

    // Set at every draw of the tile's level: its screen rectangle meets the viewport.
    bool visible = false;
    // The texture holds outdated content and is to be loaded again.
    bool needsUpdate = false;
    // GL texture name; 0 means none yet.
    unsigned int texture = 0;
    int level = 0;
    int quadKeyLength = 0;
    int tileX = 0;
    int tileY = 0;
    QString quadKey;
    // The area of the map the tile covers, in map pixels.
    QRectF rect;
    // How much of the 256 x 256 tile image holds map content: less than 1 for the last
    // column and row.
    double uExtent = 1.0;
    double vExtent = 1.0;
};

} // namespace MapTiles
