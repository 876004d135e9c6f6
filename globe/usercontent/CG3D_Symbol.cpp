/*
 * Ties a catalogue symbol to its picture sheet: it stores the symbol's pixel rectangle with the
 * matching texture fractions for drawing, and cuts the same pixels out as a separate picture.
 */
#include "CG3D_Symbol.h"

#include "CBlockOperations.h"
#include "SSymbolTexture.h"

#include <cstdint>

void CG3D_Symbol::InitRects(const CRectIndex &r)
{
    mRect = r;
    const float w = float(mTexture->mTex.mWidth);
    const float h = float(mTexture->mTex.mHeight);
    // A left edge at pixel 75 on a sheet 1000 pixels wide becomes 75 / 1000 = 0.075.
    mTexRect.Set(float(r.left) / w, float(r.top) / h, float(r.right) / w, float(r.bottom) / h);
}

CDataRect *CG3D_Symbol::GetSymbolData() const
{
    const CDataRect *kept = mTexture ? mTexture->Picture() : nullptr;
    if (!kept || !kept->mData)
        return nullptr;
    const CDataRect &sheet = *kept;
    // A rectangle reaching outside the sheet would copy foreign memory.
    if (mRect.left < 0 || mRect.top < 0 || mRect.right > sheet.mWidth || mRect.bottom > sheet.mHeight
        || mRect.right <= mRect.left || mRect.bottom <= mRect.top)
        return nullptr;
    auto *picture = new CDataRect;
    picture->mWidth = mRect.right - mRect.left;
    picture->mHeight = mRect.bottom - mRect.top;
    picture->mBits = sheet.mBits;
    const int bytes = int(sheet.mBits / 8);
    // Rows are packed without padding; the size_t factors keep the product from being formed in
    // int.
    picture->mData = new unsigned char[size_t(picture->mWidth) * size_t(picture->mHeight) * size_t(bytes)];
    CBlockOperations::CopyBlock(picture, &sheet, mRect.left, mRect.top, bytes);
    return picture;
}
