#pragma once

#include "CG3DResourceFrame.h"

// A frame that cuts its children off at its rectangle.
class CG3DResourceClipframe : public CG3DResourceFrame
{
public:
    CG3DResourceClipframe() { mType = ERES_CLIPFRAME; }
};
