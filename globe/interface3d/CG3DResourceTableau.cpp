/*
 * Loads a picture, with an optional second alpha file, into the inherited texture, either at once
 * or on first use. LoadOnUse reads just the size and sets a flag; the first TexId then makes the
 * texture. Both Load methods and LoadOnUse unload what was there before.
 */
#include "CG3DResourceTableau.h"

#include "PngFile.h"

#include <GL/gl.h>

STextureParams CG3DResourceTableau::Params() const
{
    STextureParams params = STextureParams::Default();
    params.mMinFilter = params.mMagFilter = mLinear ? GL_LINEAR : GL_NEAREST;
    params.mWrap = GL_CLAMP_TO_EDGE;
    params.mFlags = 0;
    return params;
}

bool CG3DResourceTableau::Load()
{
    Unload();
    const STextureParams params = Params();
    if (mHasSecondFile)
        LoadTexture(mFile.c_str(), mFile2.c_str(), &params);
    else
        LoadTexture(mFile.c_str(), &params);
    mLoaded = true;
    return true;
}

bool CG3DResourceTableau::LoadOnUse()
{
    int width = 0;
    int height = 0;
    if (!read_png_size(mFile.c_str(), &width, &height))
        return Load();
    // Unload clears mPicturesOnUse, so it has to come before the flag is set below.
    Unload();
    mWidth = width;
    mHeight = height;
    mPicturesOnUse = true;
    mLoaded = true;
    return true;
}

unsigned CG3DResourceTableau::TexId() const
{
    // Asked for by drawing code that holds the tableau as const; the pictures it loads then
    // were the tableau's from the start.
    if (mPicturesOnUse)
        const_cast<CG3DResourceTableau *>(this)->LoadPicturesOnUse();
    return mTexId;
}

void CG3DResourceTableau::LoadPicturesOnUse()
{
    // Cleared before loading, so a failed load is not tried again by later TexId calls.
    mPicturesOnUse = false;
    const STextureParams params = Params();
    if (mHasSecondFile)
        LoadTexture(mFile.c_str(), mFile2.c_str(), &params);
    else
        LoadTexture(mFile.c_str(), &params);
}

bool CG3DResourceTableau::Load(const std::string &file)
{
    Unload();
    const STextureParams params = Params();
    // Unlike Load(), this records a failure: mLoaded stays false and a later Unload deletes
    // nothing.
    const bool loaded = LoadTexture(file.c_str(), &params);
    mLoaded = loaded;
    return loaded;
}

void CG3DResourceTableau::Unload()
{
    if (mLoaded)
        DeleteTexture();
    mLoaded = false;
    mPicturesOnUse = false;
}
