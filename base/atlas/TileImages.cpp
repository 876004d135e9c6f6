// The codecs of the atlas program's tile set, compiled from the shared implementation.
#include "TileImages.h"

#include "JpegCodecImpl.h"
#include "PngCodecImpl.h"
#include "TgaCodecImpl.h"

#include <cstdlib>
#include <cstring>

// The tile set's PNG codec goes through the file helpers; the read position has no
// effect, and the helpers' malloc'ed pixels become a new[] buffer like every picture's.
template <>
bool CGraflibPngT<SKrvRules>::Read(const char *path, SFileReadInfoT<SKrvRules> *)
{
    char *pixels = nullptr;
    int width = 0;
    unsigned height = 0;
    int bits = 0;
    if (!mv_graphics_png_read(path, &pixels, &width, &height, &bits))
        return false;
    const size_t bytes = size_t(width) * height * size_t(bits / 8);
    mData = new unsigned char[bytes];
    std::memcpy(mData, pixels, bytes);
    std::free(pixels);
    mWidth = width;
    mHeight = int(height);
    mBits = unsigned(bits);
    return true;
}

template <>
int CGraflibPngT<SKrvRules>::WriteImage(const char *path, CFileIOT<SKrvRules> *)
{
    if (!mData)
        return 0;
    return mv_graphics_png_write(path, mData, mWidth, mHeight, int(mBits));
}

template class CGraphicsJpegT<SKrvRules>;
template class CGraflibJpegT<SKrvRules>;
template class CGraflibPngT<SKrvRules>;
template class CGraflibTgaT<SKrvRules>;
