#pragma once

#include "CGL_Texture.h"
#include "PictureImages.h"

// The cover-flow wheel's textures: the library's texture object (same fields and
// DeleteTexture; Base is CGL_Texture or a class derived from it) with the operations the
// wheel uses. Its owners delete the texture themselves (DeleteTexture), so the destructor
// leaves the name alone.
template <class Base>
class ZEPH_CGL_TextureT : public Base
{
public:
    ZEPH_CGL_TextureT() { this->mNoDelete = true; }

    // Binds `texture` with texturing on, GL_MODULATE, linear filters and `wrap` for s and
    // t; with an image uploads level 0 as GL_RGBA (32 bits), GL_RGB (24) or GL_ALPHA
    // (any other depth).
    static void CreateTexture(int texture, const ZEPH_CDataRect *image, int wrap);
    // A new texture name each call (clamped to the edge); with an image records its size
    // and depth and answers the depth, else 0.
    int CreateTexture(const ZEPH_CDataRect *image);

    // Reads the picture (rows as stored) into a new texture name and records its size
    // and depth; true when it was read and uploaded. A file that cannot be read gives an
    // empty texture of size 0.
    bool LoadTexturePng(const char *path);
    // The same for a JPEG file, flipped vertically before the upload.
    bool LoadTextureJpg(const char *path);
    // The wheel has no TGA pictures: always false.
    bool LoadTextureTga(const char *path);
    // Copies the w x h frame-buffer rectangle at (x, y) into the texture as GL_RGBA.
    void CopyTexture(int x, int y, int w, int h);

private:
    bool LoadWith(ZEPH_CGraflib &codec, const char *path, bool flip);
};

extern template class ZEPH_CGL_TextureT<CGL_Texture>;
using ZEPH_CGL_Texture = ZEPH_CGL_TextureT<CGL_Texture>;

// A check point after OpenGL work of the wheel; it does nothing.
void DebugOpenGL(const char *where);
