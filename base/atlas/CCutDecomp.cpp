#include "CCutDecomp.h"

#include <cstdint>

namespace Tile {

void CCutDecomp::WritePixel(const CPixel32T<unsigned char> *pixel, unsigned offset, int count)
{
    if (!pixel || pixel->a == 0 || !mMask || mMask->mBits != 8 || !mMask->mData)
        return;
    // A run reaching past the mask is cut at its end.
    const int64_t size = int64_t(mMask->mWidth) * mMask->mHeight;
    for (int64_t i = offset; i < int64_t(offset) + count && i < size; ++i)
        if (mMask->mData[i] == 0)
            mMask->mData[i] = pixel->a;
}

} // namespace Tile
