#pragma once

#include "CDataRect.h"
#include "CGraflib.h"
#include "CRectT.h"
#include "STextureParams.h"

// One OpenGL texture (target GL_TEXTURE_2D) with the size and depth of the picture last
// uploaded into it. Textures are made from JPEG, PNG and TGA files (chosen by the file
// name's extension), from a colour file plus a separate alpha file, from a raster picture
// in memory and from raw RGB pixels; every upload takes an STextureParams record (null:
// STextureParams::Default()).
//
// Upload formats: 8-bit pictures become GL_ALPHA textures (glyph and shadow masks), 24-bit
// ones GL_RGB and 32-bit ones GL_RGBA, all of unsigned bytes. The pixel-store settings of
// OpenGL are never changed; rows whose length is no multiple of the unpack alignment are
// padded on the way, so any width uploads correctly.
//
// Failures end in a false (or 0) result and a trace line; where the user has to know
// (unknown picture types, unusable colour or alpha files) the message goes to
// GlobalShowError. The object then keeps the texture it had, except where an operation
// says it deletes the old one first.
//
// The object owns its texture name: the destructor deletes it unless mNoDelete is set by
// a holder that has handed the name on. It can be moved but not copied, so a name is never
// deleted twice. All operations need a current OpenGL context on the calling thread.
class CGL_Texture
{
public:
    CGL_Texture() = default;
    ~CGL_Texture();
    CGL_Texture(const CGL_Texture &) = delete;
    CGL_Texture &operator=(const CGL_Texture &) = delete;
    CGL_Texture(CGL_Texture &&other) noexcept;
    CGL_Texture &operator=(CGL_Texture &&other) noexcept;

    // Deletes the texture, whatever mNoDelete says, and leaves the object empty.
    void DeleteTexture();

    // Applies filters, wrap mode, mipmap generation and anisotropy of `p` to the texture
    // bound to GL_TEXTURE_2D. Without the anisotropy extension that parameter is skipped.
    static void SetTextureParams(const STextureParams *p);

    // Uploads w x h pixels of red, green, blue bytes as GL_RGB into this object's texture
    // (made on first use); false, doing nothing, when `pixels` is null.
    bool SetTexture(void *pixels, int w, int h, const STextureParams *p);

    // Loads a JPEG, PNG or TGA file (8, 24 or 32 bits) into this object's texture; a name
    // it already holds is reused. Flags 1 and 2 mirror and flip the picture first. A file
    // that cannot be read or uploaded leaves the object as it was and answers false; an
    // unknown type is also shown to the user.
    bool LoadTexture(const char *file, const STextureParams *p = nullptr);

    // Uploads a 24- or 32-bit raster picture into a new texture name. A name held before
    // is not released: a caller that reloads calls DeleteTexture first. Flags 1 and 2 do
    // not apply here. Other depths upload nothing and answer false. The picture stays the
    // caller's.
    bool LoadTexture(const CDataRect *image, const STextureParams *p = nullptr);

    // A 24-bit colour file plus an 8-bit alpha file of the same size as one GL_RGBA
    // texture, or the colour file alone as GL_RGB when `alphaFile` is null. The texture
    // held before is deleted once both files are usable. Answers 1 when loaded, 2 when the
    // alpha picture is zero everywhere (nothing loaded) and 0 on any other failure.
    // Mipmaps (flag 4) come from GL_GENERATE_MIPMAP, which is switched off afterwards.
    int LoadTexture(const char *colourFile, const char *alphaFile, const STextureParams *p);

    // A new codec for the file's picture type (JPEG, PNG, TGA) and the type in *type;
    // null, type 0 and a message for any other type. The caller deletes the codec.
    static CGraflib *CreateGraflibObject(const char *file, int *type);

    // True when the first mWidth bytes of some row (rows taken mWidth bytes long) are not
    // all zero: whether an 8-bit alpha picture is not entirely transparent.
    static bool TestAlpha(const CDataRect *image);

    // Loads a file as GL_ALPHA8 (8 bits), GL_RGB (24) or GL_RGBA (32) into a new texture
    // name, after flags 1 and 2; mipmaps only through GL_GENERATE_MIPMAP. Files that cannot
    // be read and other depths are shown to the user and answer false.
    bool LoadTransparentTexture(const char *file, const STextureParams *p);

    // A colour picture and an alpha picture that lie inside one file (a cache or container
    // file) at the places the two read records give. The types are EFileType values;
    // alphaType 1 means there is no alpha picture (GL_RGB). Pictures at least
    // p->mHalveFrom wide are halved once before the upload. The texture held before is
    // replaced. Answers 1, 2 (alpha empty) or 0 as the colour-and-alpha LoadTexture.
    int LoadTransparentTexture(const char *file, int colourType, int alphaType, SFileReadInfo *colourInfo,
                               SFileReadInfo *alphaInfo, const STextureParams *p);

    // Replaces the whole picture of the texture by 24-bit (GL_RGB) or 32-bit (GL_RGBA)
    // pixels of its recorded size; other depths change nothing.
    void ReplaceTexture(const void *pixels, int bits);

    // Fills the rectangle `r` (picture rows counted from the top) with one RGBA colour.
    void SetColor(const CRectT<int> *r, const void *rgba);

    // Loads the 8-bit pixels of a file as an alpha texture (GL_ALPHA8); false when the file
    // gives no 8-bit pixels.
    bool LoadShadowMap(const char *file, const STextureParams *p);

    // Merges a separate alpha array into pixels: 24-bit pixels give a new array of `count`
    // 4-byte pixels (bytes 2, 1, 0 of each pixel, then its alpha) and the old array is
    // released; 32-bit pixels take the alpha as their fourth byte in place. `alpha` is
    // released in every case. Returns the pixel array now valid.
    static unsigned char *ConvertPixelARGB32(unsigned char *pixels, int bits, unsigned char *alpha, int count);

    // A new texture name with a zero-filled w x h picture: 4 channels GL_RGBA, 3 GL_RGB,
    // any other count GL_ALPHA.
    void CreateEmptyTexture(int w, int h, int channels, const STextureParams *p);

    unsigned int mTexId = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mBits = 0;
    bool mNoDelete = false;

private:
    // Generates a name when the object holds none, binds it and reports OpenGL errors.
    void BindNewOrOwnName(const char *where);
};
