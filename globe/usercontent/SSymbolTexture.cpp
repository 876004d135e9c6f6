#include "SSymbolTexture.h"

#include "CGraflibPng.h"

std::unique_ptr<SSymbolTexture> SSymbolTexture::Load(const std::string &path, unsigned index)
{
    CGraflibPng png;
    if (!png.Read(path.c_str(), nullptr) || !png.mData)
        return nullptr;
    auto record = std::make_unique<SSymbolTexture>();
    record->mIndex = index;
    record->mTextureData = std::make_unique<CDataRect>();
    CDataRect &picture = *record->mTextureData;
    picture.mData = png.mData;
    picture.mWidth = png.mWidth;
    picture.mHeight = png.mHeight;
    picture.mBits = png.mBits;
    png.mData = nullptr;
    record->mTex.LoadTexture(&picture, nullptr);
    // The rectangles are shares of the picture, whether or not OpenGL took it.
    record->mTex.mWidth = picture.mWidth;
    record->mTex.mHeight = picture.mHeight;
    record->mTex.mBits = int(picture.mBits);
    picture.SwapRedBlue();
    return record;
}
