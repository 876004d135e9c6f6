/*
 * Serves one PNG sheet both as an OpenGL texture and as a picture for icons, from a single decoded
 * copy. mSwapped tells which byte order that copy has, so the two can be asked for in either
 * order.
 */
#include "SSymbolTexture.h"

#include "CDataRectMove.h"
#include "CGraflibPng.h"
#include "PngFile.h"

SSymbolTexture::~SSymbolTexture()
{
    ReleasePicture();
}

std::unique_ptr<SSymbolTexture> SSymbolTexture::Load(const std::string &path, unsigned index)
{
    int width = 0;
    int height = 0;
    if (!read_png_size(path.c_str(), &width, &height))
        return nullptr;
    auto record = std::make_unique<SSymbolTexture>();
    record->mIndex = index;
    record->mPath = path;
    record->mTex.mWidth = width;
    record->mTex.mHeight = height;
    return record;
}

bool SSymbolTexture::Decode()
{
    CGraflibPng png;
    if (!png.Read(mPath.c_str(), nullptr) || !png.mData)
        return false;
    mPicture = std::make_unique<CDataRect>();
    MovePixels(png, mPicture.get());
    mSwapped = false;
    return true;
}

unsigned SSymbolTexture::TextureId()
{
    if (mTextureTried)
        return mTex.mTexId;
    // Set before the attempt, so a file that fails is not decoded again at each draw.
    mTextureTried = true;
    if (!mPicture && !Decode())
        return 0;
    // OpenGL takes the file's byte order; an icon asked for first has swapped it already.
    if (mSwapped)
        mPicture->SwapRedBlue();
    mTex.LoadTexture(mPicture.get(), nullptr);
    // Leaves the copy in the order Picture returns, whether or not an icon was asked for first.
    mPicture->SwapRedBlue();
    mSwapped = true;
    return mTex.mTexId;
}

const CDataRect *SSymbolTexture::Picture()
{
    if (!mPicture && !Decode())
        return nullptr;
    if (!mSwapped) {
        mPicture->SwapRedBlue();
        mSwapped = true;
    }
    return mPicture.get();
}

void SSymbolTexture::ReleasePicture()
{
    if (mPicture)
        mPicture->DeleteData();
    mPicture.reset();
    // A later Decode delivers the file's order again; mTextureTried stays, so an existing texture
    // is not loaded twice.
    mSwapped = false;
}
