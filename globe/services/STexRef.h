#pragma once

#include "CRectT.h"

// A picture to draw in window coordinates: its OpenGL texture, the rectangle it covers and
// the part of the texture shown there (texture coordinates).
struct STexRef {
    unsigned mTexture = 0;
    CRectT<float> mRect;
    CRectT<float> mTexRect{0.0f, 0.0f, 1.0f, 1.0f};
};
