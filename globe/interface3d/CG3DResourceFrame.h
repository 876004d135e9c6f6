#pragma once

#include "CG3DResource.h"
#include "CRectT.h"

// A rectangle that children align in (FRECT); the whole window until the description sets it.
class CG3DResourceFrame : public CG3DResource
{
public:
    CG3DResourceFrame() { mType = ERES_FRAME; }
    int UnscaledWidth() override { return int(mRect.Width()); }
    int UnscaledHeight() override { return int(mRect.Height()); }

    CRectT<float> mRect;
};
