#include "CG3DResourceTableau.h"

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

bool CG3DResourceTableau::Load(const std::string &file)
{
    Unload();
    const STextureParams params = Params();
    const bool loaded = LoadTexture(file.c_str(), &params);
    mLoaded = loaded;
    return loaded;
}

void CG3DResourceTableau::Unload()
{
    if (mLoaded)
        DeleteTexture();
    mLoaded = false;
}
