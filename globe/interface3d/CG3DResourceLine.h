#pragma once

#include "CG3DResource.h"

#include <cmath>

// A line between two points relative to its placement (LINE tag).
class CG3DResourceLine : public CG3DResource
{
public:
    CG3DResourceLine() { mType = ERES_LINE; }
    void Draw(SG3DDrawParams *params) override;
    // The same line in the coordinates it is given (y not turned, not cut to integers).
    void DrawUc(SG3DDrawParams *params);
    int UnscaledWidth() override { return std::abs(int(mStartX - mEndX)); }
    int UnscaledHeight() override { return std::abs(int(mStartY - mEndY)); }

    float mStartX = 0.0f;
    float mStartY = 0.0f;
    float mEndX = 0.0f;
    float mEndY = 0.0f;
    float mColor[3] = {1.0f, 1.0f, 1.0f};
};
