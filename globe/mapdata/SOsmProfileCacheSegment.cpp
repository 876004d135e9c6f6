/*
 * Gives each cached elevation grid its own samples: copying duplicates them, moving hands them
 * over and the destructor releases them.
 */
#include "SOsmProfileCacheSegment.h"

#include <cstring>
#include <utility>

SOsmProfileCacheSegment::SOsmProfileCacheSegment(const SOsmTile &tile, const CDataRect &grid) : mTile(tile)
{
    mGrid.CopyRealDataFrom(&grid);
}

SOsmProfileCacheSegment::SOsmProfileCacheSegment(const SOsmProfileCacheSegment &other) : mTile(other.mTile)
{
    mGrid.CopyRealDataFrom(&other.mGrid);
}

// The member copy takes over the sample pointer, so the source must drop it; otherwise both
// destructors would release the same samples.
SOsmProfileCacheSegment::SOsmProfileCacheSegment(SOsmProfileCacheSegment &&other) noexcept
    : mTile(other.mTile), mGrid(other.mGrid)
{
    other.mGrid.mData = nullptr;
    other.mGrid.ForgetPalette();
}

// The parameter is already a copy or a moved-in segment; after the swap it carries the old samples
// and releases them on return.
SOsmProfileCacheSegment &SOsmProfileCacheSegment::operator=(SOsmProfileCacheSegment other) noexcept
{
    std::swap(mTile, other.mTile);
    std::swap(mGrid, other.mGrid);
    return *this;
}

SOsmProfileCacheSegment::~SOsmProfileCacheSegment()
{
    mGrid.DeleteData();
}

int16_t SOsmProfileCacheSegment::Sample(int row, int column) const
{
    int16_t value;
    // Rows lie one after another at two bytes a sample: with width 65, row 2, column 3 starts at
    // byte 2 * (2 * 65 + 3) = 266. Copying bytes avoids any alignment demand on the buffer.
    std::memcpy(&value, mGrid.mData + 2 * (size_t(row) * size_t(mGrid.mWidth) + size_t(column)), 2);
    return value;
}

void SOsmProfileCacheSegment::SetSample(int row, int column, int16_t value)
{
    std::memcpy(mGrid.mData + 2 * (size_t(row) * size_t(mGrid.mWidth) + size_t(column)), &value, 2);
}

bool SOsmProfileCacheSegment::SameSize(const SOsmProfileCacheSegment &o) const
{
    return mGrid.mWidth == o.mGrid.mWidth && mGrid.mHeight == o.mGrid.mHeight;
}
