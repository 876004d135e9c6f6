#pragma once

#include "TileContainerBuilder.h"

#include <QColor>

#include <functional>

// Picture containers whose every tile is one flat colour that tells its level, column and
// row, so that a pixel read back from a drawn map says which tile was drawn there. The
// grids are those of a real container: level 0 has ceil(size / 256) tiles, every further
// level half the tiles of the one below, rounded up.
namespace ColourTileContainer {

inline QColor ColourOf(int level, int column, int row)
{
    return QColor(40 + 60 * level, 8 + 10 * column, 8 + 10 * row);
}

// Tiles across and down of each level.
inline std::vector<Tile::SMipmapInfo> Grids(int width, int height, int levels)
{
    std::vector<Tile::SMipmapInfo> grids(levels);
    int across = TileContainerBuilder::TilesFor(width);
    int down = TileContainerBuilder::TilesFor(height);
    for (int l = 0; l < levels; ++l) {
        grids[l].mTilesAcross = across;
        grids[l].mTilesDown = down;
        across = (across + 1) / 2;
        down = (down + 1) / 2;
    }
    return grids;
}

// Appends one 256 x 256 RGBA tile to a "TG32" data file; `pixel` gives each pixel's
// red, green, blue and alpha.
inline bool AppendTga32(const char *dataFile, const std::function<void(int x, int y, unsigned char *rgba)> &pixel)
{
    constexpr int kTile = Tile::CPictureContainer::kTileSize;
    const std::string single = std::string(dataFile) + ".tile";
    Tile::CGraflibTga writer;
    writer.mWidth = kTile;
    writer.mHeight = kTile;
    writer.mBits = 32;
    if (!writer.OpenWriteLine(single.c_str()))
        return false;
    unsigned char line[kTile * 4];
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            unsigned char rgba[4];
            pixel(x, y, rgba);
            // The TGA writer stores memory order and its reader swaps red and blue.
            line[4 * x] = rgba[2];
            line[4 * x + 1] = rgba[1];
            line[4 * x + 2] = rgba[0];
            line[4 * x + 3] = rgba[3];
        }
        writer.WriteLine(line);
    }
    writer.CloseWriteLine();
    int size = 0;
    const std::unique_ptr<char[]> bytes(KRV_CFileIO::ReadFile(single.c_str(), &size));
    std::remove(single.c_str());
    KRV_CFileIO out;
    return bytes && out.AppendData(dataFile, bytes.get(), size);
}

// Writes a container of `width` x `height` map pixels with `levels` levels. `tile` gives
// the colour of each tile (the level-column-row code by default); with `writeData` false
// only the index is written, with entries that point nowhere.
inline bool Write(const std::string &indexFile, int width, int height, int type, int levels = 4,
                  bool writeData = true,
                  const std::function<QColor(int, int, int)> &tile = ColourOf)
{
    const std::string dataFile = KRV_CFileIO::ReplaceAppStr(indexFile.c_str(), ".dat");
    std::remove(dataFile.c_str());
    std::vector<Tile::SMipmapInfo> grids = Grids(width, height, levels);
    std::vector<Tile::SJpegIndexInfo> entries;
    TileContainerBuilder::SPicture picture(Tile::CPictureContainer::kTileSize, Tile::CPictureContainer::kTileSize);
    for (int l = 0; l < levels; ++l) {
        for (int row = 0; row < grids[l].mTilesDown; ++row) {
            for (int column = 0; column < grids[l].mTilesAcross; ++column) {
                Tile::SJpegIndexInfo entry;
                if (writeData) {
                    const QColor c = tile(l, column, row);
                    const int before = std::max(KRV_CFileIO::GetFileSize(dataFile.c_str()), 0);
                    bool ok = false;
                    if (type == Tile::CPictureContainer::TypeTga32) {
                        ok = AppendTga32(dataFile.c_str(), [&c](int, int, unsigned char *p) {
                            p[0] = c.red(), p[1] = c.green(), p[2] = c.blue(), p[3] = 255;
                        });
                    } else {
                        for (int y = 0; y < picture.mHeight; ++y)
                            for (int x = 0; x < picture.mWidth; ++x) {
                                unsigned char *p = picture.At(x, y);
                                p[0] = c.red(), p[1] = c.green(), p[2] = c.blue();
                            }
                        ok = TileContainerBuilder::AppendTile(type, dataFile.c_str(), picture, 0, 0);
                    }
                    if (!ok)
                        return false;
                    entry.mOffset = before;
                    entry.mLength = KRV_CFileIO::GetFileSize(dataFile.c_str()) - before;
                }
                entries.push_back(entry);
            }
        }
    }
    Tile::SDims dims;
    dims.mOrigWidth = dims.mRealWidth = width;
    dims.mOrigHeight = dims.mRealHeight = height;
    return Tile::CPictureContainer::WriteIndex(indexFile.c_str(), entries, grids, type, &dims);
}

} // namespace ColourTileContainer
