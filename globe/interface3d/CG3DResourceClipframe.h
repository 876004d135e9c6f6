#pragma once

#include "CG3DResourceFrame.h"

// A frame that cuts its children off at its rectangle.
class CG3DResourceClipframe : public CG3DResourceFrame
{
public:
    CG3DResourceClipframe() { mType = ERES_CLIPFRAME; }
    // The children, cut at the rectangle taken as OpenGL window coordinates.
    void Draw(SG3DDrawParams *params) override;
};
