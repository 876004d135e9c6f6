#pragma once

#include "CDataRect.h"
#include "SOsmProfileCacheSegment.h"
#include "SOsmTile.h"

#include <deque>
#include <set>

// The elevation grids (source 2) of the tiles around the view, in memory. A grid that
// arrives is joined to the stored grids of its neighbours at the same level before it
// becomes relief, so neighbouring patches meet without cracks; stored grids never change.
// The cache also answers the height under the pointer. One instance serves the program.
class COsmProfileCache
{
public:
    // The program's instance, made on first use.
    static COsmProfileCache &Global();
    // Drops the program's instance; the next Global() starts empty.
    static void ResetGlobalForTest();

    // Stores a copy of the grid under (2, level, x, y) joined to its neighbours and
    // overwrites the caller's grid with the stored copy. A tile stored before gives back
    // the stored grid, unchanged by the new input. Grids of other sources are refused.
    void AddProfile(CDataRect &grid, const SOsmTile &tile);
    // Copies the bordering column or row of every stored neighbour of the same level and
    // size into the segment, in set order (a later neighbour's corner wins).
    void FindNeighbours(SOsmProfileCacheSegment &segment) const;
    // Bilinear height at the tile's position (u west to east, v north to south, 0 to 1);
    // 0 and false when no grid of the tile is stored.
    bool GetHeight(const SOsmTile &tile, double u, double v, short &height) const;
    // Keeps only the grids of tiles in the visible list (level, x and y; any source).
    void TestCache(const std::deque<SOsmTile> &visible);

    // Diagnostics: the stored neighbours whose shared border differs from the segment's
    // (inner samples only), and the sum over all segments as trace lines.
    int TestNeighbours(const SOsmProfileCacheSegment &segment) const;
    void CheckCache() const;

    const std::set<SOsmProfileCacheSegment> &Segments() const { return mProfileSet; }

private:
    std::set<SOsmProfileCacheSegment> mProfileSet;
};
