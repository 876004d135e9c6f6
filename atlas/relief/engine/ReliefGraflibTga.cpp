/*
 * Decodes TGA pictures that lie in memory. Both ReadMem forms lead to Decode: the one without a
 * size first works out an upper bound from the header, the other passes the block's size on.
 * Decode checks the sides, takes the palette, then copies plain pixels or unpacks run-length
 * packets, and sets the object's fields only once the pixels are complete, so a failed read leaves
 * them as they were. Success overwrites mData without freeing it, so earlier pixels must be
 * released beforehand.
 */
#include "ReliefGraflibTga.h"

#include "NGlobalLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>

namespace NMap3D {

namespace {

constexpr unsigned kHeaderBytes = 18;

int Le16(const unsigned char *p)
{
    // Put together from single bytes, so neither alignment nor the host's byte order matters: 34
    // 12 in hex gives 0x1234.
    return p[0] | p[1] << 8;
}

int SignedLe16(const unsigned char *p)
{
    // Sides above 32767 turn negative (0xFFFF becomes -1) and are then refused by the range check
    // in Decode.
    return int16_t(uint16_t(Le16(p)));
}

// Colour-map bytes of a colour-mapped 8-bit picture (0 when it has none).
int64_t MapBytes(const unsigned char *header)
{
    if (header[16] != 8 || header[1] != 1)
        return 0;
    // Number of entries times bits per entry: 256 entries of 24 bits make 768 bytes.
    return int64_t(Le16(header + 5)) * header[7] / 8;
}

// Decodes `pixels` pixels of `bpp` bytes from `src`; a new[] buffer, or null when the
// packets do not fit either side.
unsigned char *DecodeRuns(int bpp, const unsigned char *src, int64_t srcBytes, int64_t pixels, bool logs)
{
    if (logs) {
        gdstr << "CTgaKompressor<TPixelType>::Decompress START psize=" << pixels;
        gdlog();
    }
    // The smart pointer frees the buffer when the packets do not fit; release() hands it to the
    // caller, who must use delete[].
    std::unique_ptr<unsigned char[]> dst(new unsigned char[std::size_t(pixels * bpp)]);
    bool ok = false;
    // Packets count whole pixels, so the decoder must be the one for the pixel's size. Decode
    // passes 1 to 4 bytes, which leaves 4 for the default.
    switch (bpp) {
    case 1:
        ok = CTgaKompressor<unsigned char>::Decompress(src, srcBytes, dst.get(), pixels);
        break;
    case 2:
        ok = CTgaKompressor<unsigned short>::Decompress(src, srcBytes, dst.get(), pixels);
        break;
    case 3:
        ok = CTgaKompressor<CPixel24>::Decompress(src, srcBytes, dst.get(), pixels);
        break;
    default:
        ok = CTgaKompressor<CPixel32>::Decompress(src, srcBytes, dst.get(), pixels);
        break;
    }
    if (!ok)
        return nullptr;
    if (logs) {
        gdstr << "CTgaKompressor<TPixelType>::Decompress OK";
        gdlog();
    }
    return dst.release();
}

void ReportUnsupported(int type)
{
    std::cout << "***** CGraflibTga::Read - Unsupported Image Type:" << char(type) << std::endl;
}

} // namespace

bool CGraflibTga::ReadMem(const unsigned char *data)
{
    if (!data)
        return false;
    // Compiled-in pictures are whole: they are as long as their header says, at most one
    // packet byte more per pixel when run-length coded.
    const int64_t pixels = int64_t(std::max(SignedLe16(data + 12), 0)) * std::max(SignedLe16(data + 14), 0);
    const int bpp = data[16] / 8;
    // Types from 9 on are run-length coded. A 10 by 10 picture of 24 bits is allowed 400 bytes of
    // packets, against 300 when plain.
    const int64_t body = data[2] >= 9 ? pixels * (bpp + 1) : pixels * bpp;
    const int64_t size = kHeaderBytes + MapBytes(data) + body;
    return Decode(data, size > 0xffffffffLL ? 0xffffffffu : unsigned(size), true);
}

bool CGraflibTga::ReadMem(const unsigned char *data, unsigned int size)
{
    return data && Decode(data, size, false);
}

bool CGraflibTga::Decode(const unsigned char *data, unsigned int size, bool compiledIn)
{
    if (size < kHeaderBytes)
        return false;
    // The memory file takes its size as an int, so larger blocks are cut to the highest int value.
    size = std::min<unsigned>(size, 0x7fffffffu);
    CFileIOMem memory;
    memory.OpenFileMem(data, int(size));
    unsigned char header[kHeaderBytes];
    memory.ReadBytes(header, kHeaderBytes);
    const int type = header[2];
    const int width = SignedLe16(header + 12);
    const int height = SignedLe16(header + 14);
    const int bits = header[16];
    // 64 bits, because the length in bits outgrows an int: 20000 by 20000 at 32 bits is 12.8
    // billion.
    const int64_t pixels = int64_t(width) * height;
    if (compiledIn) {
        gdstr << " CGraflibTga::Read Bits=" << bits;
        gdlog();
        gdstr << " Ident=" << int(header[0]);
        gdlog();
        gdstr << " Ctype=" << int(header[1]);
        gdlog();
        gdstr << " Itype=" << type;
        gdlog();
        gdstr << " Width=" << width;
        gdlog();
        gdstr << " Height=" << height;
        gdlog();
        gdstr << " Datalength=" << pixels * bits / 8;
        gdlog();
    }
    // This also protects the int casts below: 16384 by 16384 pixels of 4 bytes are 1073741824
    // bytes, which still fits.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;

    const int64_t mapBytes = MapBytes(header);
    if (mapBytes > memory.BytesLeft())
        return false;
    unsigned char *palette = nullptr;
    if (header[1] == 1 && bits == 8) {
        if (compiledIn) {
            palette = const_cast<unsigned char *>(data + kHeaderBytes);
            // Read and thrown away, just to move the read position past the map to the pixels.
            std::unique_ptr<char[]> skipped(memory.ReadBytes(int(mapBytes)));
        } else {
            // Filled with zeros, so a short map leaves the remaining entries black: 16 entries of
            // 24 bits set 48 of the 768 bytes. Longer maps are cut.
            palette = new unsigned char[768]();
            std::unique_ptr<char[]> map(memory.ReadBytes(int(mapBytes)));
            std::memcpy(palette, map.get(), std::size_t(std::min<int64_t>(mapBytes, 768)));
        }
    }

    const int bpp = bits / 8;
    bool copies = false;
    bool decodes = false;
    // Picks plain copying or unpacking by depth and type. A pair that matches neither leaves both
    // flags false, so no pixels are made and the read fails.
    switch (bits) {
    case 8:
        copies = type == 1 || type == 3;
        decodes = type == 9 || type == 11;
        break;
    case 16:
    case 24:
    case 32:
        copies = type == 2;
        decodes = type == 10;
        if (!copies && !decodes && bits != 16)
            ReportUnsupported(type);
        break;
    default:
        break;
    }

    unsigned char *pixelData = nullptr;
    const int left = memory.BytesLeft();
    // Plain pixels must all be present. Packed data needs only one byte to start, as the decoder
    // is given the remaining length and checks it.
    if (copies && left >= pixels * bpp) {
        pixelData = new unsigned char[std::size_t(pixels * bpp)];
        memory.ReadBytes(pixelData, int(pixels * bpp));
    } else if (decodes && left > 0) {
        if (compiledIn && bits == 32) {
            gdstr << "Decompressing 32 Bit Data";
            gdlog();
            gdstr << "ReadMemptr ok PicSize=" << pixels;
            gdlog();
        }
        // Decoded in place: the decoder reads only as far as the packets go, which keeps a
        // compiled-in picture within its array.
        const unsigned char *packed = data + (int64_t(size) - left);
        pixelData = DecodeRuns(bpp, packed, left, pixels, compiledIn);
        if (pixelData && compiledIn && bits == 32) {
            gdstr << "Decompressing 32 Bit Data OK";
            gdlog();
        }
    }
    memory.CloseFile();

    if (!pixelData) {
        // A compiled-in palette points into `data` and must not be freed.
        if (!compiledIn)
            delete[] palette;
        return false;
    }
    mData = pixelData;
    // A compiled-in picture's palette stays in the program's data and is never freed.
    if (compiledIn)
        ReferPalette(palette);
    else
        AdoptPalette(palette);
    mWidth = width;
    mHeight = height;
    mBits = unsigned(bits);
    // Neither origin bit set: the rows are stored bottom-up.
    if ((header[17] & 0x30) == 0)
        Yflip();
    return true;
}

} // namespace NMap3D
