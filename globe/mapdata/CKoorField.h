#pragma once

#include <cstdint>
#include <vector>

// Column and row distances of tiles from the tile at the view centre, nearest first, so
// that tiles are listed and fetched from the centre outwards.
class CKoorField
{
public:
    struct SOffset {
        int32_t dx;
        int32_t dy;
    };

    // Appends every offset of the (2w + 1) x (2h + 1) rectangle and sorts the whole list by
    // distance (compared in single precision).
    void CalcKoorField(int w, int h);

    const std::vector<SOffset> &Offsets() const { return mOffsets; }

private:
    std::vector<SOffset> mOffsets;
};
