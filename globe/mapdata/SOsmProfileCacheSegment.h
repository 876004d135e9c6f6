#pragma once

#include "CDataRect.h"
#include "SOsmTile.h"

#include <cstdint>

// One elevation grid of the elevation cache: the tile key (source 2, layer flags 0) and a
// grid of signed 16-bit heights, row 0 at the tile's northern edge, column 0 at its western
// edge. Unlike a plain CDataRect the segment owns its samples: copies are deep.
struct SOsmProfileCacheSegment {
    SOsmTile mTile;
    CDataRect mGrid;

    SOsmProfileCacheSegment() = default;
    // A copy of `grid`'s samples under the key.
    SOsmProfileCacheSegment(const SOsmTile &tile, const CDataRect &grid);
    SOsmProfileCacheSegment(const SOsmProfileCacheSegment &other);
    SOsmProfileCacheSegment(SOsmProfileCacheSegment &&other) noexcept;
    SOsmProfileCacheSegment &operator=(SOsmProfileCacheSegment other) noexcept;
    ~SOsmProfileCacheSegment();

    bool operator<(const SOsmProfileCacheSegment &o) const { return mTile < o.mTile; }

    // s(row, column); no range check.
    int16_t Sample(int row, int column) const;
    void SetSample(int row, int column, int16_t value);
    bool SameSize(const SOsmProfileCacheSegment &o) const;
};
