#pragma once

#include "CRectT.h"

class CTown;

// One town label of a frame: its town and its rectangle in window pixels (origin bottom
// left; left = x1, top = y1 the lower edge, right = x2, bottom = y2).
struct CTown2D {
    CTown *mTown = nullptr;
    CRectT<float> mRect;
    bool mSuperseded = false; // hidden by a larger town's label
};
