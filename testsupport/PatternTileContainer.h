#pragma once

#include "TileContainerBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Large map containers for benchmarks, written tile by tile so that memory stays small:
// every tile carries smooth colour fields with fine structure, so that no codec meets
// uniform data.
namespace PatternTileContainer {

inline void PaintTile(TileContainerBuilder::SPicture &tile, int level, int column, int row)
{
    for (int y = 0; y < tile.mHeight; ++y)
        for (int x = 0; x < tile.mWidth; ++x) {
            const double gx = (column * 256 + x) * double(1 << level);
            const double gy = (row * 256 + y) * double(1 << level);
            unsigned char *p = tile.At(x, y);
            p[0] = static_cast<unsigned char>(128 + 100 * std::sin(gx / 700.0) + 20 * std::sin(gy / 13.0));
            p[1] = static_cast<unsigned char>(128 + 90 * std::cos(gy / 900.0) + 15 * std::sin((gx + gy) / 9.0));
            p[2] = static_cast<unsigned char>(((x * 7) ^ (y * 3)) & 63) + 100;
        }
}

// A four-level container of `width` x `height` map pixels of the given tile type.
inline bool Write(const std::string &index, int width, int height, int type)
{
    const std::string data = KRV_CFileIO::ReplaceAppStr(index.c_str(), ".dat");
    std::remove(data.c_str());
    std::vector<Tile::SMipmapInfo> grids(4);
    int across = TileContainerBuilder::TilesFor(width);
    int down = TileContainerBuilder::TilesFor(height);
    std::vector<Tile::SJpegIndexInfo> entries;
    TileContainerBuilder::SPicture tile(256, 256);
    for (int level = 0; level < 4; ++level) {
        grids[level].mTilesAcross = across;
        grids[level].mTilesDown = down;
        for (int row = 0; row < down; ++row)
            for (int column = 0; column < across; ++column) {
                PaintTile(tile, level, column, row);
                Tile::SJpegIndexInfo entry;
                entry.mOffset = std::max(KRV_CFileIO::GetFileSize(data.c_str()), 0);
                if (!TileContainerBuilder::AppendTile(type, data.c_str(), tile, 0, 0))
                    return false;
                entry.mLength = KRV_CFileIO::GetFileSize(data.c_str()) - entry.mOffset;
                entries.push_back(entry);
            }
        across = (across + 1) / 2;
        down = (down + 1) / 2;
    }
    Tile::SDims dims;
    dims.mOrigWidth = dims.mRealWidth = width;
    dims.mOrigHeight = dims.mRealHeight = height;
    return Tile::CPictureContainer::WriteIndex(index.c_str(), entries, grids, type, &dims);
}

} // namespace PatternTileContainer
