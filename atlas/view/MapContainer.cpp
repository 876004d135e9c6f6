/*
 * Builds the tile records of a four-level pyramid from the index that the tile reader gives.
 * getTextureInfo checks the grids of all levels before it replaces the tiles, then stores each
 * tile by level in row order and again under its quad key. The keys carry the hierarchy: without
 * its last digit a key names the parent tile, one level coarser. tilesByLevel owns the records,
 * while tilesByKey only points to them.
 */
#include "MapContainer.h"

#include "PictureContainerTileReader.h"

#include <algorithm>
#include <cstdint>

MapContainer::MapContainer()
    : pictureContainer(std::make_unique<PictureContainerTileReader>())
{
}

MapContainer::~MapContainer()
{
    deleteTiles();
}

void MapContainer::setPictureContainer(std::unique_ptr<TileReader> reader)
{
    // A null reader is ignored, because the other methods call the reader without a check.
    if (reader)
        pictureContainer = std::move(reader);
}

void MapContainer::initialize()
{
    tileCounts.clear();
}

void MapContainer::closeContainer()
{
    pictureContainer->Close();
}

void MapContainer::deleteTiles()
{
    tilesByKey.clear();
    for (const QVector<Tile *> &level : qAsConst(tilesByLevel))
        qDeleteAll(level);
    tilesByLevel.clear();
}

std::pair<int, int> MapContainer::getSize(const QString &fileName)
{
    int width = 0;
    int height = 0;
    pictureContainer->GetOrigDim(fileName.toLocal8Bit().constData(), &width, &height);
    mapSize = { width, height };
    return mapSize;
}

bool MapContainer::setMapRect(const QString &fileName)
{
    const std::pair<int, int> size = getSize(fileName);
    if (size.first < 0)
        return false;
    // Centred on the origin: a 1000 x 600 map gives (-500, -300, 1000, 600). The tile rectangles
    // differ in that they start at the map's top-left corner.
    mapRect = QRectF(-size.first * 0.5, -size.second * 0.5, size.first, size.second);
    return true;
}

// Finds the smallest d for which 2^d covers the longer side: a grid of 5 x 3 tiles gives 3, since
// 4 < 5 <= 8.
int MapContainer::getLevelOfDetail(QPoint tiles)
{
    const int n = std::max(tiles.x(), tiles.y());
    if (n == 1)
        return 0;
    if (n <= 2)
        return 1;
    if (n <= 4)
        return 2;
    if (n <= 8)
        return 3;
    if (n <= 16)
        return 4;
    return -1;
}

// Makes one digit per bit, highest bit first, where x counts 1 and y counts 2. Tile (5, 3) with
// length 3 has the bits 101 and 011, which gives "123". Halving both numbers leads to the parent
// (2, 1), whose key of length 2 is "12".
QString MapContainer::tileXYToQuadKey(int x, int y, int length)
{
    QString key;
    for (int i = length; i > 0; --i) {
        const int digit = ((x >> (i - 1)) & 1) + 2 * ((y >> (i - 1)) & 1);
        key.append(QChar('0' + digit));
    }
    return key;
}

// Reverses tileXYToQuadKey: "123" gives x = 5, y = 3 and length 3. A 4 is read like a 3, and a
// character outside 1 to 4 leaves both bits 0.
void MapContainer::quadKeyToTileXY(const QString &key, int *x, int *y, int *length)
{
    const int n = key.length();
    int tx = 0;
    int ty = 0;
    for (int p = 0; p < n; ++p) {
        const int bit = 1 << (n - 1 - p);
        switch (key.at(p).digitValue()) {
        case 1:
            tx |= bit;
            break;
        case 2:
            ty |= bit;
            break;
        case 3:
        case 4:
            tx |= bit;
            ty |= bit;
            break;
        default:
            break;
        }
    }
    *x = tx;
    *y = ty;
    *length = n;
}

bool MapContainer::getTextureInfo(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QByteArray local = fileName.toLocal8Bit();
    int width = 0;
    int height = 0;
    // An index that cannot be read, or one of a picture without pixels, has no pyramid.
    if (pictureContainer->GetOrigDim(local.constData(), &width, &height) != 0 || width < 1 || height < 1)
        return false;
    mapSize = { width, height };
    mapRect = QRectF(-width * 0.5, -height * 0.5, width, height);

    int count = 0;
    pictureContainer->GetMipmapCount(local.constData(), &count);
    if (count != kLevels)
        return false;

    // The grids are gathered first, so that a refused file leaves the pyramid as it was.
    QMap<int, QPoint> counts;
    for (int level = kLevels - 1; level >= 0; --level) {
        int across = 0;
        int down = 0;
        if (pictureContainer->GetMipmapInfo(local.constData(), level, &across, &down) != 0)
            return false;
        // Every grid must cover the map size exactly; this also bounds the tile tables
        // before they are allocated, whatever the index claims.
        const int64_t s = int64_t(kTileSize) << level;
        // The division rounds up: a width of 1000 on level 1 (s = 512) needs 1511 / 512 = 2 tiles.
        if (across != (width + s - 1) / s || down != (height + s - 1) / s)
            return false;
        counts.insert(level, QPoint(across, down));
    }
    // A coarsest grid beyond 16 tiles has no key depth: the keys of the two coarsest
    // levels would come out empty and collide.
    const int detail = getLevelOfDetail(counts.value(kLevels - 1));
    if (detail < 0)
        return false;

    tileCounts = counts;
    // A coarsest grid of 3 x 2 tiles has detail 2, so the depth is 5 and the keys run from 2
    // digits on level 3 to 5 on level 0.
    quadKeyDepth = (kLevels - 1) + detail;
    // The texture names in the old records are lost here, so the renderer has to release its
    // textures beforehand.
    deleteTiles();
    for (int m = 0; m < kLevels; ++m) {
        const int across = tileCounts.value(m).x();
        const int down = tileCounts.value(m).y();
        const int s = kTileSize << m;
        // The last column and row cover only the rest of the map. A width of 1000 on level 0 takes
        // 4 tiles, the last 1000 - 768 = 232 pixels wide, with a uExtent of 232 / 256 = 0.90625.
        const int lastWidth = width - (across - 1) * s;
        const int lastHeight = height - (down - 1) * s;
        QVector<Tile *> tiles(across * down, nullptr);
        for (int row = 0; row < down; ++row) {
            for (int column = 0; column < across; ++column) {
                const int length = quadKeyDepth - m;
                Tile *tile = new Tile(m, length, column, row, tileXYToQuadKey(column, row, length));
                const bool lastColumn = column == across - 1;
                const bool lastRow = row == down - 1;
                tile->rect = QRectF(column * s, row * s, lastColumn ? lastWidth : s, lastRow ? lastHeight : s);
                tile->uExtent = lastColumn ? double(lastWidth) / s : 1.0;
                tile->vExtent = lastRow ? double(lastHeight) / s : 1.0;
                tiles[row * across + column] = tile;
                tilesByKey.insert(tile->quadKey, tile);
            }
        }
        tilesByLevel.insert(m, tiles);
    }
    return true;
}
