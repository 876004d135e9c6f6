#pragma once

// How a picture becomes a texture: filters, wrap mode and what happens to the picture on
// the way. The filter and wrap values are the OpenGL enumerants (GL_LINEAR, GL_REPEAT, ...).
struct STextureParams {
    enum EFlags {
        FLAG_MIRROR = 1,     // mirror the picture horizontally before the upload
        FLAG_FLIP = 2,       // flip the picture vertically before the upload
        FLAG_MIPMAPS = 4,    // build mipmaps (the filters become trilinear)
        FLAG_ANISOTROPY = 8  // the strongest anisotropic filtering the driver offers
    };

    int mMinFilter;
    int mMagFilter;
    int mWrap; // for both s and t
    int mFlags;
    // Pictures at least this wide are halved once in each direction before the upload
    // (only the offsets form of CGL_Texture::LoadTransparentTexture); 0 or less: never.
    int mHalveFrom;

    // The record every upload uses when it is given none: GL_LINEAR, GL_LINEAR,
    // GL_CLAMP_TO_EDGE, no flags, no halving. Built once, on first use.
    static const STextureParams &Default();
};
