#pragma once

#include "CG3DResource.h"
#include "CG3DResourceFader.h"
#include "CRectT.h"

// A rectangle filled and framed in a colour per button state, with a mask of the edges drawn.
class CG3DResourceBox : public CG3DResource, public CG3DResourceFader
{
public:
    CG3DResourceBox() { mType = ERES_BOX; }

    int UnscaledWidth() override { return int(mRect.Width()); }
    int UnscaledHeight() override { return int(mRect.Height()); }
    void SetTransparenz(float value) override;
    // A fill or frame colour exists for the state.
    bool HasFace(int state) const;

    CRectT<float> mRect;
    float *mFillColor[3] = {nullptr, nullptr, nullptr};
    float *mFrameColor[3] = {nullptr, nullptr, nullptr};
    unsigned mMask = 15; // 1 left, 2 lower, 4 right, 8 upper edge
};
