// The codecs of the relief engine's set, compiled from the shared implementation.
#include "ReliefImages.h"

#include "JpegCodecImpl.h"
#include "NGlobalLog.h"
#include "PngCodecImpl.h"
#include "ReliefPngFile.h"
#include "TgaCodecImpl.h"

template <>
bool CGraflibPngT<SReliefRules>::Read(const char *path, SFileReadInfoT<SReliefRules> *info)
{
    using namespace NMap3D;
    // Lets a PNG be read from inside a larger file, as the map segment reader does; without `info`
    // reading starts at 0.
    const unsigned long offset = info ? info->mFilePosition : 0;
    gdstr << "CGraflibPng::Read START:" << (path ? path : "") << " Offset=" << offset;
    gdlog();
    void *pixels = nullptr;
    int width = 0, height = 0, bits = 0;
    // Only a return of 1 counts as success; otherwise the object's fields stay untouched.
    const bool ok = map3d_graphics_png_read(path, &pixels, &width, &height, &bits, offset) == 1;
    if (ok) {
        mData = static_cast<unsigned char *>(pixels);
        mWidth = width;
        mHeight = height;
        mBits = unsigned(bits);
    }
    gdstr << "CGraflibPng::Read OK";
    gdlog();
    return ok;
}

// The file object is ignored, as the write function gets the path itself.
template <>
int CGraflibPngT<SReliefRules>::WriteImage(const char *path, CFileIOT<SReliefRules> *)
{
    return map3d_graphics_png_write(path, mData, mWidth, mHeight, int(mBits));
}

// The header declares these instantiations extern, so the code other sources link to is generated
// here. The two PNG members specialised above are not generated again.
template class CGraphicsJpegT<SReliefRules>;
template class CGraflibJpegT<SReliefRules>;
template class CGraflibPngT<SReliefRules>;
template class CGraflibTgaT<SReliefRules>;
