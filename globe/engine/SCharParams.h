#pragma once

#include "CRectT.h"

class CGL_FontTableau;

// The layout values a string list shares among its labels; each label fills them before
// it lays itself out.
struct SCharParams {
    const CRectT<int> *mRect = nullptr; // the current glyph's pixel rectangle (y downwards)
    double mScale = 0.0;                // degrees per font pixel
    double mStretchX = 1.0;             // 1 / |cos latitude| of the current character
    double mRadiusBase = 25.0;          // radius of the text surface before height
    double mRadius = 25.0;              // reference radius for corners back to latitudes
    double mHeight = 0.0;               // height above the surface, model units
    unsigned mFlags = 0;                // the label's layout flags
    unsigned char mBorderShown = 0;
    unsigned char mBorderHighlighted = 0;
    const CGL_FontTableau *mTableau = nullptr;
};
