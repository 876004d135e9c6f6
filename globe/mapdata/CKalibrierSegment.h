#pragma once

#include "CGL_Texture.h"

// The picking texture of the tile layer: 256 x 256 RGB texels, the texel in row i and
// column j red i and green j, so one pixel read back tells where in a tile it lies.
class CKalibrierSegment
{
public:
    // Makes the texture in `texture` (nearest filtering, clamped edges); needs a current
    // OpenGL context.
    static void InitTexture(CGL_Texture *texture);
};
