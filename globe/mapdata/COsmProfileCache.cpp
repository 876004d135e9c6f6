/*
 * Stores elevation grids by tile and makes the borders of adjacent tiles meet. AddProfile looks
 * the tile up first; a new grid takes over the border samples of neighbours already stored, is
 * copied back to the caller and is then inserted. GetHeight interpolates in these joined grids.
 * TestCache drops the grids of tiles that left the view, while CheckCache and TestNeighbours only
 * count borders that differ.
 */
#include "COsmProfileCache.h"

#include "TraceHooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kProfileCacheTraceLevel = 1;

std::unique_ptr<COsmProfileCache> &Holder()
{
    static std::unique_ptr<COsmProfileCache> cache;
    return cache;
}

// Source and last argument are fixed, so a satellite tile and an elevation tile with the same
// level, x and y lead to the same stored grid.
SOsmTile ProfileKey(const SOsmTile &tile)
{
    return SOsmTile(EOSM_ELEVATION, tile.mLevel, tile.mX, tile.mY, 0);
}

bool HasSamples(const SOsmProfileCacheSegment &s)
{
    // Width and height above 0 keep w - 1 and h - 1 at 0 or more, which the border indices and
    // Clamp rely on.
    return s.mGrid.mData && s.mGrid.mBits == 16 && s.mGrid.mWidth > 0 && s.mGrid.mHeight > 0;
}

// The caller's buffer is reused when it has the size of the stored grid.
void OverwriteGrid(CDataRect &grid, const CDataRect &stored)
{
    if (grid.mData && stored.mData && grid.mWidth == stored.mWidth && grid.mHeight == stored.mHeight
        && grid.mBits == stored.mBits) {
        // The size is in bytes: a 5 by 5 grid of 16 bits copies 50.
        std::memcpy(grid.mData, stored.mData, size_t(grid.mWidth) * size_t(grid.mHeight) * (grid.mBits / 8));
        return;
    }
    grid.CopyRealDataFrom(&stored);
}

int Clamp(int value, int high)
{
    return std::max(0, std::min(value, high));
}

} // namespace

COsmProfileCache &COsmProfileCache::Global()
{
    auto &cache = Holder();
    if (!cache)
        cache = std::make_unique<COsmProfileCache>();
    return *cache;
}

void COsmProfileCache::ResetGlobalForTest()
{
    Holder().reset();
}

void COsmProfileCache::AddProfile(CDataRect &grid, const SOsmTile &tile)
{
    if (tile.mSource != EOSM_ELEVATION) {
        GlobalDebug("***** COsmProfileCache::AddProfile Fehler: keine DEM-Daten!", tile.ToString().c_str(),
                    kProfileCacheTraceLevel);
        return;
    }
    SOsmProfileCacheSegment segment(ProfileKey(tile), grid);
    const auto stored = mProfileSet.find(segment);
    if (stored != mProfileSet.end()) {
        OverwriteGrid(grid, stored->mGrid);
        return;
    }
    // Joining comes before the copy back and the insert: the caller gets the joined samples, and
    // the stored grid is then the fixed border for neighbours that arrive later.
    FindNeighbours(segment);
    // Must precede the insert, because std::move gives the segment's contents away.
    OverwriteGrid(grid, segment.mGrid);
    mProfileSet.insert(std::move(segment));
}

void COsmProfileCache::FindNeighbours(SOsmProfileCacheSegment &s) const
{
    if (!HasSamples(s))
        return;
    const int w = s.mGrid.mWidth;
    const int h = s.mGrid.mHeight;
    for (const SOsmProfileCacheSegment &q : mProfileSet) {
        if (q.mTile.mLevel != s.mTile.mLevel || !HasSamples(q) || !q.SameSize(s) || q.mGrid.mBits != s.mGrid.mBits)
            continue;
        // There is no wrap at the date line: at level 3, columns 0 and 7 give a dx of 7 or -7 and
        // are not joined.
        const int dx = q.mTile.mX - s.mTile.mX;
        const int dy = q.mTile.mY - s.mTile.mY;
        if (dy == 0 && (dx == 1 || dx == -1)) {
            // With dx 1 the neighbour lies east, so its column 0 replaces the last column here,
            // column 4 for w = 5. With dx -1 it is the reverse.
            const int to = dx == 1 ? w - 1 : 0;
            const int from = dx == 1 ? 0 : w - 1;
            for (int row = 0; row < h; ++row)
                s.SetSample(row, to, q.Sample(row, from));
        } else if (dx == 0 && (dy == 1 || dy == -1)) {
            const int to = dy == 1 ? h - 1 : 0;
            const int from = dy == 1 ? 0 : h - 1;
            for (int column = 0; column < w; ++column)
                s.SetSample(to, column, q.Sample(from, column));
        }
    }
}

bool COsmProfileCache::GetHeight(const SOsmTile &tile, double u, double v, short &height) const
{
    height = 0;
    SOsmProfileCacheSegment key;
    key.mTile = ProfileKey(tile);
    const auto found = mProfileSet.find(key);
    if (found == mProfileSet.end() || !HasSamples(*found))
        return false;
    const SOsmProfileCacheSegment &s = *found;
    const int w = s.mGrid.mWidth;
    const int h = s.mGrid.mHeight;
    const float fx = float(w * u);
    const float fy = float(h * v);
    const float dx = fx - std::floor(fx);
    const float dy = fy - std::floor(fy);
    const int tx = int(fx);
    const int ty = int(fy);
    // Both columns are held inside the grid. For w = 5, u = 0.5 gives fx 2.5 and mixes columns 2
    // and 3 half and half; u = 1 gives fx 5, and both indices become 4.
    const int i0 = Clamp(tx, w - 1);
    const int i1 = Clamp(std::max(tx, -1) + 1, w - 1);
    const int j0 = Clamp(ty, h - 1);
    const int j1 = Clamp(std::max(ty, -1) + 1, h - 1);
    const float value = s.Sample(j1, i1) * dx * dy + s.Sample(j1, i0) * (1.0f - dx) * dy
        + s.Sample(j0, i1) * dx * (1.0f - dy) + s.Sample(j0, i0) * (1.0f - dx) * (1.0f - dy);
    // The cast cuts the fraction towards zero: 12.9 gives 12 and -3.7 gives -3.
    height = short(int16_t(value));
    return true;
}

void COsmProfileCache::TestCache(const std::deque<SOsmTile> &visible)
{
    GlobalDebug("TestCache: DeleteData START", kProfileCacheTraceLevel);
    for (auto it = mProfileSet.begin(); it != mProfileSet.end();) {
        const SOsmTile &t = it->mTile;
        // The source is not compared, since stored keys carry the elevation source and visible
        // tiles may carry another. An empty list empties the cache.
        const bool seen = std::any_of(visible.begin(), visible.end(), [&](const SOsmTile &v) {
            return v.mLevel == t.mLevel && v.mX == t.mX && v.mY == t.mY;
        });
        it = seen ? std::next(it) : mProfileSet.erase(it);
    }
}

int COsmProfileCache::TestNeighbours(const SOsmProfileCacheSegment &s) const
{
    if (!HasSamples(s))
        return 0;
    const int w = s.mGrid.mWidth;
    const int h = s.mGrid.mHeight;
    int errors = 0;
    for (const SOsmProfileCacheSegment &q : mProfileSet) {
        if (q.mTile.mLevel != s.mTile.mLevel || !HasSamples(q) || !q.SameSize(s))
            continue;
        const int dx = q.mTile.mX - s.mTile.mX;
        const int dy = q.mTile.mY - s.mTile.mY;
        bool differs = false;
        if (dy == 0 && (dx == 1 || dx == -1)) {
            const int mine = dx == 1 ? w - 1 : 0;
            const int theirs = dx == 1 ? 0 : w - 1;
            // Corners are left out: up to four tiles share one, and the last neighbour copied
            // decides it, so corners may differ after a normal join. With h = 5, rows 1 to 3 are
            // compared.
            for (int row = 1; row < h - 1; ++row)
                differs = differs || s.Sample(row, mine) != q.Sample(row, theirs);
        } else if (dx == 0 && (dy == 1 || dy == -1)) {
            const int mine = dy == 1 ? h - 1 : 0;
            const int theirs = dy == 1 ? 0 : h - 1;
            for (int column = 1; column < w - 1; ++column)
                differs = differs || s.Sample(mine, column) != q.Sample(theirs, column);
        }
        errors += differs ? 1 : 0;
    }
    return errors;
}

void COsmProfileCache::CheckCache() const
{
    int errors = 0;
    // One differing border between two stored grids adds 2, since each segment meets the other as
    // its neighbour.
    for (const SOsmProfileCacheSegment &s : mProfileSet)
        errors += TestNeighbours(s);
    GlobalDebug(("TestNeighbour Errors:" + std::to_string(errors)).c_str(), kProfileCacheTraceLevel);
    GlobalDebug(("TestNeighbour mProfileSet.size()=" + std::to_string(mProfileSet.size())).c_str(), kProfileCacheTraceLevel);
}
