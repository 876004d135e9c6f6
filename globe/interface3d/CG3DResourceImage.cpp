#include "CG3DResourceImage.h"

#include "CG3DResourceTableau.h"

void CG3DResourceImage::AddResRef(CG3DResource *node)
{
    if (node && node->mType == ERES_TABLEAU) {
        mTableau = static_cast<CG3DResourceTableau *>(node);
        CalcTextureKoors();
    }
}

void CG3DResourceImage::Adjust(SG3DDrawParams *frame)
{
    CalcTextureKoors();
    CG3DResource::Adjust(frame);
}

void CG3DResourceImage::CalcTextureKoors()
{
    if (!mTableau || mTableau->mWidth <= 0 || mTableau->mHeight <= 0)
        return;
    const float w = float(mTableau->mWidth);
    const float h = float(mTableau->mHeight);
    for (int i = 0; i < 3; ++i) {
        const CRectT<int> &r = mRects[i];
        if (r.Width() > 0)
            mTexKoors[i].Set(r.left / w, r.top / h, r.right / w, r.bottom / h);
    }
}
