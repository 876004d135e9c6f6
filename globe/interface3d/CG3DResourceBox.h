#pragma once

#include "CG3DResource.h"
#include "CG3DResourceFader.h"
#include "CRectT.h"

// A rectangle filled and framed in a colour per button state, with a mask of the edges drawn.
class CG3DResourceBox : public CG3DResource, public CG3DResourceFader
{
public:
    CG3DResourceBox() { mType = ERES_BOX; }

    void Draw(SG3DDrawParams *params) override { DrawBox(0, params); }
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override;
    int UnscaledWidth() override { return int(mRect.Width()); }
    int UnscaledHeight() override { return int(mRect.Height()); }
    void SetTransparenz(float value) override;
    // A fill or frame colour exists for the state.
    bool HasFace(int state) const;
    // The face for the state, then the children.
    void DrawBox(int state, SG3DDrawParams *params);
    // The box as an OpenGL window rectangle: x, lower y, width, height.
    void GetBoxRect(SG3DDrawParams *params, float *out);

    CRectT<float> mRect;
    float *mFillColor[3] = {nullptr, nullptr, nullptr};
    float *mFrameColor[3] = {nullptr, nullptr, nullptr};
    unsigned mMask = 15; // 1 left, 2 lower, 4 right, 8 upper edge
};
