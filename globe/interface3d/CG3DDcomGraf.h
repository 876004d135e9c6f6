#pragma once

#include "STexture.h"

#include <string>

// A picture for a list row: part of a texture (shared, not copied) with a caption per language.
class CG3DDcomGraf
{
public:
    enum { LANGUAGES = 8 };

    float Width() const { return mTexture ? float(mTexture->mWidth) * (mURight - mULeft) : 0.0f; }
    float Height() const { return mTexture ? float(mTexture->mHeight) * (mVBottom - mVTop) : 0.0f; }
    // The caption of the globals' language.
    std::string Text() const;

    STexture *mTexture = nullptr;
    float mULeft = 0.0f;
    float mVTop = 0.0f;
    float mURight = 1.0f;
    float mVBottom = 1.0f;
    std::string mTexts[LANGUAGES];
    int mTextX = 0;
    int mTextY = 0;
};
