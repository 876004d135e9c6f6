#pragma once

#include "CG3DResource.h"
#include "CG3DResourceFader.h"

// A filled and framed circle.
class CG3DResourceDisk : public CG3DResource, public CG3DResourceFader
{
public:
    CG3DResourceDisk() { mType = ERES_DISK; }

    void Draw(SG3DDrawParams *params) override { DrawDisk(0, params); }
    // Hit around the placement (the disk is drawn one radius lower).
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override;
    void DrawDisk(int state, SG3DDrawParams *params);
    int UnscaledWidth() override { return int(2 * mRadius); }
    int UnscaledHeight() override { return int(2 * mRadius); }
    void SetTransparenz(float value) override;

    float mRadius = 100.0f;
    int mSegments = 16;
    float *mFillColor[3] = {nullptr, nullptr, nullptr};
    float *mFrameColor[3] = {nullptr, nullptr, nullptr};
};
