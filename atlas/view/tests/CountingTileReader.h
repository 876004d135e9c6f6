#pragma once

#include "PictureContainerTileReader.h"

#include <tuple>
#include <vector>

// The real picture-container reader with a record of every tile it was asked for, in
// order, as (level, column, row).
class CountingTileReader : public PictureContainerTileReader
{
public:
    using Read = std::tuple<int, int, int>;

    int GetSegment(const char *indexFile, Tile::CDataRect *image, int column, int row, int level) override
    {
        reads.emplace_back(level, column, row);
        return PictureContainerTileReader::GetSegment(indexFile, image, column, row, level);
    }

    int readsOfLevel(int level) const
    {
        int n = 0;
        for (const Read &r : reads)
            n += std::get<0>(r) == level;
        return n;
    }

    std::vector<Read> reads;
};
