#pragma once

#include "TileImages.h"

namespace Tile {

// Merges run-length coded 32-bit pixels into an 8-bit text mask: a run of `count` pixels
// from `offset` on gives its alpha to the mask pixels there that are still 0.
class CCutDecomp
{
public:
    explicit CCutDecomp(CDataRect *mask) : mMask(mask) {}

    void WritePixel(const CPixel32T<unsigned char> *pixel, unsigned offset, int count);

private:
    CDataRect *mMask;
};

} // namespace Tile
