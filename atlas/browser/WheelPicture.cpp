#include "WheelPicture.h"

#include "ZEPH_CGraflibAlpha.h"

#include <cstdio>
#include <memory>

namespace {

// The decoder fills a stream that breaks off with grey and calls it read; the frames
// must not show such a picture as if it were whole. A complete stream ends with the end
// marker FF D9, perhaps followed by a little padding, so the file's tail must hold it.
bool JpegIsComplete(const std::string &path)
{
    constexpr long kTail = 4096;
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    const long start = size > kTail ? size - kTail : 0;
    if (size < 4 || std::fseek(file.get(), start, SEEK_SET) != 0)
        return false;
    unsigned char tail[kTail];
    const size_t n = std::fread(tail, 1, size_t(size - start), file.get());
    for (size_t i = n; i >= 2; --i)
        if (tail[i - 2] == 0xFF && tail[i - 1] == 0xD9)
            return true;
    return false;
}

} // namespace

WheelPicture::~WheelPicture()
{
    Clear();
}

void WheelPicture::Clear()
{
    mImage.DeleteData();
    mImage.mData = nullptr;
    mImage.mWidth = 0;
    mImage.mHeight = 0;
    mImage.mBits = 0;
}

void WheelPicture::Take(ZEPH_CDataRect &source)
{
    Clear();
    mImage.CopyDataFrom(&source);
    // The cover flow has no palette pictures: a palette that came along goes.
    mImage.DeletePalette();
    source.mData = nullptr;
}

bool WheelPicture::ReadColour(ZEPH_CGraflib &codec, const std::string &path)
{
    Clear();
    const bool read = codec.Read(path.c_str(), nullptr) && codec.mData && codec.mWidth > 0 && codec.mHeight > 0;
    if (!read) {
        codec.DeleteData();
        codec.mData = nullptr;
        return false;
    }
    // Grey pictures are shown in colour like the others.
    if (codec.mBits == 8 && !codec.mPalette)
        codec.Convert8BitToRGB();
    Take(codec);
    return true;
}

bool WheelPicture::ReadRgba(const std::string &path)
{
    Clear();
    ZEPH_CGraflibAlpha picture;
    if (!picture.Read(path.c_str()) || !picture.mData)
        return false;
    Take(picture);
    return true;
}

bool WheelPicture::ReadJpegFrame(const std::string &path)
{
    ZEPH_CGraflibJpeg jpeg;
    if (!JpegIsComplete(path) || !ReadColour(jpeg, path))
        return false;
    mImage.Yflip();

    const std::unique_ptr<char[]> pngPath(ZEPH_CFileIO::ReplaceApp(path.c_str(), ".png"));
    ZEPH_CGraflibPng png;
    if (pngPath && png.Read(pngPath.get(), nullptr) && png.mData) {
        png.Yflip();
        mImage.InterleaveAlpha(&png);
    } else {
        mImage.InterleaveAlpha();
    }
    png.DeleteData();
    mImage.EnhanceBlock(kBlock, kBlock);
    return true;
}

bool WheelPicture::ReadAlphaFrame(const std::string &path)
{
    if (!ReadRgba(path))
        return false;
    mImage.Yflip();
    mImage.EnhanceBlock(kBlock, kBlock);
    return true;
}

bool WheelPicture::ReadJpeg(const std::string &path)
{
    ZEPH_CGraflibJpeg jpeg;
    if (!JpegIsComplete(path) || !ReadColour(jpeg, path))
        return false;
    mImage.Yflip();
    mImage.EnhanceBlock(kBlock, kBlock);
    mImage.InterleaveAlpha();
    return true;
}

bool WheelPicture::ReadPng(const std::string &path)
{
    ZEPH_CGraflibPng png;
    if (!ReadColour(png, path))
        return false;
    mImage.Yflip();
    mImage.EnhanceBlock(kBlock, kBlock);
    mImage.InterleaveAlpha();
    return true;
}

bool WheelPicture::ReadAlphaGraf(const std::string &path)
{
    if (!ReadRgba(path))
        return false;
    mImage.EnhanceBlock(kBlock, kBlock);
    return true;
}

void WheelPicture::MakeTransparentPixel()
{
    Clear();
    mImage.mData = new unsigned char[4]{0, 0, 0, 0};
    mImage.mWidth = 1;
    mImage.mHeight = 1;
    mImage.mBits = 32;
}
