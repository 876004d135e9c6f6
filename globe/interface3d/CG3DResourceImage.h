#pragma once

#include "CG3DResource.h"
#include "CG3DResourceFader.h"
#include "CRectT.h"

class CG3DResourceTableau;

// A picture cut from a tableau: up to three rectangles (a button's states 0 to 2).
class CG3DResourceImage : public CG3DResource, public CG3DResourceFader
{
public:
    CG3DResourceImage() { mType = ERES_IMAGE; }

    void AddResRef(CG3DResource *node) override;
    void Adjust(SG3DDrawParams *frame) override;
    int UnscaledWidth() override { return mRects[0].Width(); }
    int UnscaledHeight() override { return mRects[0].Height(); }
    void SetTransparenz(float value) override { mColor[3] = value; }

    int Width(int index) const { return mRects[index].Width(); }
    int Height(int index) const { return mRects[index].Height(); }
    // Texture coordinates of every rectangle wider than 0, once the tableau has a picture.
    void CalcTextureKoors();

    CG3DResourceTableau *mTableau = nullptr;
    CRectT<int> mRects[3];
    CRectT<float> mTexKoors[3];
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
