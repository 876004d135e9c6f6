#pragma once

#include "CG3DResource.h"
#include "CG3DResourceFader.h"
#include "CRectT.h"

#include <memory>

class CG3DResourceTableau;

// A picture cut from a tableau: up to three rectangles (a button's states 0 to 2).
class CG3DResourceImage : public CG3DResource, public CG3DResourceFader
{
public:
    CG3DResourceImage() { mType = ERES_IMAGE; }

    void AddResRef(CG3DResource *node) override;
    // Draws rectangle 0.
    void Draw(SG3DDrawParams *params) override;
    void Adjust(SG3DDrawParams *frame) override;
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override;
    int UnscaledWidth() override { return mRects[0].Width(); }
    int UnscaledHeight() override { return mRects[0].Height(); }
    void SetTransparenz(float value) override { mColor[3] = value; }

    int Width(int index) const { return mRects[index].Width(); }
    int Height(int index) const { return mRects[index].Height(); }
    // Texture coordinates of every rectangle wider than 0, once the tableau has a picture.
    void CalcTextureKoors();

    // Draws rectangle `index`, turned once a rotation was set.
    void Draw(int index, SG3DDrawParams *params);
    void DrawImage(int index, SG3DDrawParams *params);
    void DrawImageRotated(int index, SG3DDrawParams *params);
    // From now on the image is drawn turned by this angle (and untinted).
    void SetRotation(float degrees);
    void SetColor(const float *rgba);
    // Where the image was drawn last: window pixels, origin top-left.
    void GetDrawRect(CRectT<float> *rect) const { *rect = mDrawRect; }
    // Rectangle `index` at the parameters holds the point (edges included); the second form
    // also gives the point relative to the rectangle's top-left corner.
    bool InsideImage(int index, const SG3DDrawParams *params, const CVector2<int> *point) const;
    bool InsideImage(int index, const SG3DDrawParams *params, const CVector2<int> *point,
                     CVector2<int> *relative) const;

    struct SRotation {
        float angle = 0.0f; // radians
        float sine = 0.0f;
        float cosine = 1.0f;
    };

    CG3DResourceTableau *mTableau = nullptr;
    CRectT<int> mRects[3];
    CRectT<float> mTexKoors[3];
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CRectT<float> mDrawRect;
    std::unique_ptr<SRotation> mRotation;
};
