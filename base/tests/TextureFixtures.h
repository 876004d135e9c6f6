#pragma once

#include "CFileIO.h"
#include "CGraflibJpeg.h"
#include "CGraflibPng.h"
#include "CGraflibTga.h"
#include "ImageFixtures.h"

#include <string>
#include <vector>

// Picture files for the texture and font tests, written by the codecs' own writers.
namespace TextureFixtures {

using Bytes = ImageFixtures::Bytes;

// Writes pixels given top row first in reading order (red, green, blue (, alpha), or one
// grey or alpha byte) as the file type of the path's extension. The PNG and TGA writers
// take blue first, so colour pixels are swapped for them.
inline bool WritePicture(const std::string &path, int w, int h, unsigned bits, Bytes pixels)
{
    CGraflibJpeg jpeg;
    CGraflibPng png;
    CGraflibTga tga;
    const int type = CFileIO::GuessFileFormat(path.c_str());
    CGraflib *codec = type == EFILETYPE_PNG ? static_cast<CGraflib *>(&png)
        : type == EFILETYPE_TGA             ? static_cast<CGraflib *>(&tga)
                                            : static_cast<CGraflib *>(&jpeg);
    jpeg.mQuality = 100;
    codec->mWidth = w;
    codec->mHeight = h;
    codec->mBits = bits;
    codec->mData = pixels.data();
    if (type != EFILETYPE_JPEG)
        codec->SwapRedBlue();
    const bool written = codec->Write(path.c_str(), nullptr) != 0;
    codec->mData = nullptr;
    return written;
}

// A 32-bit TGA, which the globe program's reader does not take.
inline void Write32BitTga(const std::string &path, int w, int h)
{
    Bytes bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<unsigned char>(w);
    bytes[14] = static_cast<unsigned char>(h);
    bytes[16] = 32;
    bytes[17] = 0x20;
    bytes.resize(bytes.size() + size_t(w) * h * 4, 0x80);
    ImageFixtures::WriteAll(path, bytes);
}

// Every byte differs from its neighbours, so mirroring, flipping and row mix-ups show.
inline Bytes Pattern(int w, int h, int bytesPerPixel)
{
    Bytes bytes(size_t(w) * h * bytesPerPixel);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    return bytes;
}

inline Bytes Mirrored(const Bytes &pixels, int w, int h, int bpp)
{
    Bytes out(pixels.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < bpp; ++k)
                out[size_t((y * w + x) * bpp + k)] = pixels[size_t((y * w + (w - 1 - x)) * bpp + k)];
    return out;
}

inline Bytes Flipped(const Bytes &pixels, int w, int h, int bpp)
{
    Bytes out(pixels.size());
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * bpp; ++i)
            out[size_t(y * w * bpp + i)] = pixels[size_t((h - 1 - y) * w * bpp + i)];
    return out;
}

} // namespace TextureFixtures
