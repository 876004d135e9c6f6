#pragma once

#include "ReliefDataRect.h"

namespace NMap3D {

// The relief engine's texture: the record of the picture it was made from (its pixels stay
// their owner's) and the GL texture name. Rows whose length is no multiple of 4 bytes are
// uploaded with an unpack alignment of 1, restored afterwards.
class CGL_Texture
{
public:
    CGL_Texture() = default;
    virtual ~CGL_Texture();
    CGL_Texture(const CGL_Texture &) = delete;
    CGL_Texture &operator=(const CGL_Texture &) = delete;

    // A mipmapped texture (trilinear, highest anisotropy where the driver has it, clamped)
    // from a 24- or 32-bit raster; other depths are logged and refused.
    bool CreateTexture(const CDataRect *picture);
    // A texture from a TGA picture in memory (compiled-in data), rows top row first, red
    // and blue exchanged, `filter` for both directions, no mipmaps.
    bool LoadTextureTgaMem(const unsigned char *data, int filter);
    // A texture from a TGA file, its bottom row first; 32-bit pictures keep their alpha.
    bool LoadTextureTga(const char *file);
    void DeleteTexture();

    CDataRect mPicture;
    unsigned mTextureName = 0;
};

} // namespace NMap3D
