#pragma once

#include "CDataRect.h"

// Hands a decoder's pixels to the picture, which frees them from now on, without a copy; the
// decoder forgets them. Palettes stay where they are.
inline void MovePixels(CDataRect &from, CDataRect *to)
{
    to->mData = from.mData;
    to->mWidth = from.mWidth;
    to->mHeight = from.mHeight;
    to->mBits = from.mBits;
    from.mData = nullptr;
}
