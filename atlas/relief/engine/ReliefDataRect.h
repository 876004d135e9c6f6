#pragma once

#include "CDataRectT.h"
#include "CPixel24.h"

#include <cstdint>
#include <string>

namespace NMap3D {

// The relief engine's raster record: the base library's raster of the relief set
// (SReliefRules: CopyDataFrom leaves the own buffer to its holder) with the engine's own
// operations on height profiles and font pictures. Every conversion replaces the buffer
// by a new one and frees the old one.
class CDataRect : public CDataRectT<SReliefRules>
{
public:
    using Base = CDataRectT<SReliefRules>;

    // Exchanges the two bytes of every sample of a 16-bit raster; others stay.
    void Swap16Bits();

    // Element y * width + x of the buffer taken as an array of T; no bounds test.
    template <class T>
    T GetPixelT(int x, int y) const
    {
        return reinterpret_cast<const T *>(mData)[int64_t(y) * mWidth + x];
    }
    template <class T>
    void PutPixelT(int x, int y, const T *value)
    {
        reinterpret_cast<T *>(mData)[int64_t(y) * mWidth + x] = *value;
    }
    template <class T>
    void SwapPixelT(int x1, int y1, int x2, int y2)
    {
        const T a = GetPixelT<T>(x1, y1);
        const T b = GetPixelT<T>(x2, y2);
        PutPixelT<T>(x1, y1, &b);
        PutPixelT<T>(x2, y2, &a);
    }

    // width x height x (bits / 8).
    int64_t DataSize() const;
    // Becomes a copy of `source`: size, depth and palette reference taken over, the pixels
    // copied into a new buffer of DataSize() bytes. The palette stays the source's to free:
    // the copy must not outlive it, and DeleteData on the copy leaves it.
    void NewDataFrom(const CDataRect *source);

    // Makes the raster w x h at the same depth, the picture centred across and down as
    // the flags say, else at column 0 and row 0; a smaller canvas is refused.
    void Enhance(int w, int h, bool centreX, bool centreY);
    void EnhanceCenter(int w, int h, int *addW, int *addH);
    // Grows each side to the next multiple of the block side; stores what was added (0
    // and 0, raster untouched, when both fit). The picture stays at the top left whatever
    // the flags say.
    void EnhanceBlock(int bw, int bh, int *addW, int *addH, bool centreX, bool centreY);

    // 8-bit rasters become 32-bit: (r, g, b, value), or (value x 4) for AlphaTo32().
    void Convert8BitTo32(unsigned char r, unsigned char g, unsigned char b);
    bool AlphaTo32();
    bool AlphaTo32(unsigned char r, unsigned char g, unsigned char b);
    // 24-bit rasters become 8-bit: the integer mean of the three bytes.
    void Convert24to8();
    // Halves an 8- or 16-bit raster of even sides: each pixel the sum of a 2 x 2 block
    // divided by 4, truncated toward zero (16-bit samples are signed).
    void Scale2();
    // 8, 24 and 32 bits: every pixel equals the first; false for other depths or no pixels.
    bool TestDataEqual() const;
    // "B=bits W=width H=height D=pointer Size=DataSize()".
    std::string Print() const;

    // Kept for the interface; they do nothing.
    void Show() const {}
    void Convert32to24() {}
    void Convert24to32() {}

private:
    template <class T>
    void HalveSamples();
    bool WidenTo32(const unsigned char *fixed);
};

} // namespace NMap3D
