#pragma once

#include "ImageRules.h"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <type_traits>

// The one pixel-rectangle record of both programs. It is a plain record on purpose: the
// picture container, the compositing and the map views hand pictures on by copying it,
// so it never frees its buffer by itself. Whoever holds a rectangle releases mData (an
// array-new buffer) when done; conversions to another depth or size allocate a new buffer
// and release the old one, so pointers taken before a conversion become invalid.
//
// A palette travels with the pixels, but not every palette can be freed: a picture
// compiled into the program points into its static bytes. mOwnsPalette says whether this
// rectangle allocated (or took over) its palette; DeleteData frees the pixels and such a
// palette, and leaves any other. A take-over (CopyDataFrom) moves the ownership with the
// pointer; a plain copy of the record copies the flag like the pixel pointer, so as with
// mData only one of the copies may be deleted.
//
// Rows are packed, top row first; a row is mWidth * mBits / 8 bytes. 1-bit pixels lie
// eight to a byte with the leftmost in the top bit, 4-bit pixels two to a byte with the
// left one in the high half. Readers deliver red, green, blue (, alpha); the PNG and TGA
// writers expect blue, green, red (, alpha) and SwapRedBlue converts.
//
// Rules is the rules struct of a library set (ImageRules.h); see CDataRect.h for the names.
template <class Rules>
struct CDataRectT
{
    unsigned char *mData = nullptr;
    // 256 palette entries of 3 bytes (768 bytes) of a colour-mapped 8-bit TGA picture.
    unsigned char *mPalette = nullptr;
    // Set where the palette was allocated for this rectangle (AdoptPalette); the pointer
    // and the flag move together, hence mutable: a take-over from a const source still
    // leaves the source without the duty to free it.
    mutable bool mOwnsPalette = false;
    int mWidth = 0;
    int mHeight = 0;
    unsigned int mBits = 0;

    int GetPixel4Bit(int x, int y) const;
    int GetPixel1Bit(int x, int y) const;
    int GetPixel1BitOffset(int rowStart, int x) const;

    bool InterleaveAlpha(const CDataRectT *alpha);
    bool InterleaveAlpha(unsigned char alpha);
    bool InterleaveAlpha(int r, int g, int b);
    bool SetAlpha(int r, int g, int b);
    bool RGBA_to_ARGB();

    void Yflip();
    // Mirrors every row left to right (8, 16, 24 and 32 bits).
    void Xflip();
    void SwapRedBlue();
    std::string info() const;

    // Shares the other rectangle's buffer; the caller forgets the source's pointer.
    void CopyDataFrom(const CDataRectT *other);
    void CopyDataFrom(const CDataRectT &other) { CopyDataFrom(&other); }
    // Deep copy of pixels and palette (8, 16, 24 and 32 bits).
    void CopyRealDataFrom(const CDataRectT *other);
    // Frees the pixels and the palette this rectangle owns.
    void DeleteData();

    // A palette of 768 bytes allocated with new[]: the rectangle frees it from now on.
    void AdoptPalette(unsigned char *palette);
    // A palette that lives elsewhere (static data, another rectangle): never freed here.
    void ReferPalette(const unsigned char *palette);
    // Frees the palette if it is this rectangle's own, and forgets it either way.
    void DeletePalette();
    // Forgets the palette without freeing it: for a plain copy of a record whose palette
    // another holder frees.
    void ForgetPalette()
    {
        mPalette = nullptr;
        mOwnsPalette = false;
    }
    // Shows the other rectangle's palette from now on and takes over the duty to free it
    // (the other keeps the pointer, no longer its ownership).
    void TakePaletteFrom(const CDataRectT &other);

    // The picture set's operations (map browser frames and cover-flow pictures).
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kPictureOperations, int> = 0>
    bool InterleaveAlpha()
    {
        // Black is the background the pictures were drawn on: it becomes transparent.
        if (mBits != 24)
            return false;
        return InterleaveAlpha(0, 0, 0);
    }
    // Enlarges the canvas to w x h with zeros; the picture keeps the top edge and is
    // centred across, so frames of different heights line up at the top.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kPictureOperations, int> = 0>
    void Enhance(int w, int h)
    {
        PlaceOnCanvas(w, h, (w - mWidth) / 2, 0);
        DeletePalette();
    }
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kPictureOperations, int> = 0>
    void EnhanceBlock(int bw, int bh)
    {
        if (bw < 1 || bh < 1 || (mWidth % bw == 0 && mHeight % bh == 0))
            return;
        Enhance((mWidth + bw - 1) / bw * bw, (mHeight + bh - 1) / bh * bh);
    }

    // The tile set's operations (map tiles and texture-segment compositing).
    // True when the picture is one repeated byte value, or has no pixels.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    bool TestZero() const
    {
        const int64_t n = RowBytes() * mHeight;
        if (!mData || n <= 0)
            return true;
        for (int64_t i = 1; i < n; ++i)
            if (mData[i] != mData[0])
                return false;
        return true;
    }
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    void Show() const
    {
        std::cout << "B=" << mBits << " W=" << mWidth << " H=" << mHeight
                  << " D=" << reinterpret_cast<uintptr_t>(mData) << '\n';
    }
    // Drops the alpha byte of every pixel.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    void Convert32to24()
    {
        if (mBits != 32 || !mData)
            return;
        const int64_t n = PixelCount();
        unsigned char *out = new unsigned char[n * 3];
        for (int64_t i = 0; i < n; ++i)
            std::memcpy(out + i * 3, mData + i * 4, 3);
        ReplaceData(out, 24);
    }
    // Widens a 24-bit picture to opaque 32 bits. With `release` the old buffer is freed
    // and null returned; without, the old buffer is returned and the caller owns it (the
    // compositing mixes a widened copy and keeps the original). Other depths return the
    // current buffer unchanged.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    unsigned char *Convert24to32(bool release)
    {
        if (mBits != 24 || !CanConvert())
            return mData;
        unsigned char *old = mData;
        mData = nullptr;
        const int64_t n = PixelCount();
        unsigned char *out = new unsigned char[n * 4];
        for (int64_t i = 0; i < n; ++i) {
            std::memcpy(out + i * 4, old + i * 3, 3);
            out[i * 4 + 3] = 255;
        }
        mData = out;
        mBits = 32;
        if (release) {
            delete[] old;
            return nullptr;
        }
        return old;
    }

protected:
    // Bytes of one row and of the whole picture at the current depth; 64-bit so that a
    // size from a file header cannot wrap.
    int64_t RowBytes() const { return int64_t(mWidth) * mBits / 8; }
    int64_t PixelCount() const { return int64_t(mWidth) * mHeight; }
    bool CanConvert() const { return mData != nullptr || PixelCount() == 0; }
    void ReplaceData(unsigned char *data, unsigned int bits);
    bool WidenTo32(const unsigned char *alphaPlane, unsigned char alpha);
    void KeyAlpha(int r, int g, int b);
    // New zero-filled canvas of w x h at the same depth with the picture's top-left pixel
    // at (x, y); refused for a canvas smaller than the picture.
    bool PlaceOnCanvas(int w, int h, int x, int y);
};

template <class Rules>
bool CDataRectT<Rules>::PlaceOnCanvas(int w, int h, int x, int y)
{
    if ((mBits != 8 && mBits != 16 && mBits != 24 && mBits != 32) || !CanConvert())
        return false;
    if (w < mWidth || h < mHeight)
        return false;
    const int bpp = mBits / 8;
    const int64_t dstRow = int64_t(w) * bpp;
    const int64_t srcRow = RowBytes();
    unsigned char *canvas = new unsigned char[dstRow * h]();
    for (int i = 0; i < mHeight; ++i)
        std::memcpy(canvas + (int64_t(y) + i) * dstRow + int64_t(x) * bpp, mData + i * srcRow, srcRow);
    ReplaceData(canvas, mBits);
    mWidth = w;
    mHeight = h;
    return true;
}

template <class Rules>
int CDataRectT<Rules>::GetPixel4Bit(int x, int y) const
{
    const unsigned char v = mData[int64_t(y) * (mWidth / 2) + x / 2];
    return (x & 1) ? (v & 0x0f) : (v >> 4);
}

template <class Rules>
int CDataRectT<Rules>::GetPixel1Bit(int x, int y) const
{
    return GetPixel1BitOffset(y * (mWidth / 8), x);
}

template <class Rules>
int CDataRectT<Rules>::GetPixel1BitOffset(int rowStart, int x) const
{
    return (mData[int64_t(rowStart) + x / 8] & (0x80 >> (x % 8))) ? 1 : 0;
}

template <class Rules>
void CDataRectT<Rules>::ReplaceData(unsigned char *data, unsigned int bits)
{
    delete[] mData;
    mData = data;
    mBits = bits;
}

template <class Rules>
bool CDataRectT<Rules>::WidenTo32(const unsigned char *alphaPlane, unsigned char alpha)
{
    if (mBits != 24 || !CanConvert())
        return false;
    const int64_t n = PixelCount();
    unsigned char *out = new unsigned char[n * 4];
    const unsigned char *in = mData;
    for (int64_t i = 0; i < n; ++i, in += 3) {
        out[i * 4] = in[0];
        out[i * 4 + 1] = in[1];
        out[i * 4 + 2] = in[2];
        out[i * 4 + 3] = alphaPlane ? alphaPlane[i] : alpha;
    }
    ReplaceData(out, 32);
    return true;
}

template <class Rules>
bool CDataRectT<Rules>::InterleaveAlpha(const CDataRectT *alpha)
{
    if (!alpha || alpha->mBits != 8 || !alpha->mData || alpha->mWidth != mWidth
        || alpha->mHeight != mHeight)
        return false;
    return WidenTo32(alpha->mData, 0);
}

template <class Rules>
bool CDataRectT<Rules>::InterleaveAlpha(unsigned char alpha)
{
    return WidenTo32(nullptr, alpha);
}

template <class Rules>
void CDataRectT<Rules>::KeyAlpha(int r, int g, int b)
{
    unsigned char *p = mData;
    for (int64_t i = PixelCount(); i > 0; --i, p += 4)
        p[3] = (p[0] == r && p[1] == g && p[2] == b) ? 0 : 255;
}

template <class Rules>
bool CDataRectT<Rules>::InterleaveAlpha(int r, int g, int b)
{
    if (mBits == 24 && !WidenTo32(nullptr, 255))
        return false;
    return SetAlpha(r, g, b);
}

template <class Rules>
bool CDataRectT<Rules>::SetAlpha(int r, int g, int b)
{
    if (mBits != 32 || !CanConvert())
        return false;
    KeyAlpha(r, g, b);
    return true;
}

template <class Rules>
bool CDataRectT<Rules>::RGBA_to_ARGB()
{
    if (mBits != 32 || !CanConvert())
        return false;
    unsigned char *p = mData;
    for (int64_t i = PixelCount(); i > 0; --i, p += 4) {
        const unsigned char a = p[3];
        p[3] = p[2];
        p[2] = p[1];
        p[1] = p[0];
        p[0] = a;
    }
    return true;
}

template <class Rules>
void CDataRectT<Rules>::Yflip()
{
    const int64_t row = RowBytes();
    if (!mData || mHeight < 2 || row <= 0)
        return;
    unsigned char *tmp = new unsigned char[row];
    for (int64_t top = 0, bottom = mHeight - 1; top < bottom; ++top, --bottom) {
        unsigned char *a = mData + top * row;
        unsigned char *b = mData + bottom * row;
        std::memcpy(tmp, a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp, row);
    }
    delete[] tmp;
}

template <class Rules>
void CDataRectT<Rules>::Xflip()
{
    if ((mBits != 8 && mBits != 16 && mBits != 24 && mBits != 32) || !mData)
        return;
    const int bpp = mBits / 8;
    unsigned char tmp[4];
    for (int y = 0; y < mHeight; ++y) {
        unsigned char *row = mData + y * RowBytes();
        for (int l = 0, r = mWidth - 1; l < r; ++l, --r) {
            std::memcpy(tmp, row + l * bpp, bpp);
            std::memcpy(row + l * bpp, row + r * bpp, bpp);
            std::memcpy(row + r * bpp, tmp, bpp);
        }
    }
}

template <class Rules>
void CDataRectT<Rules>::SwapRedBlue()
{
    if ((mBits != 24 && mBits != 32) || !mData)
        return;
    const int step = mBits / 8;
    unsigned char *p = mData;
    for (int64_t i = PixelCount(); i > 0; --i, p += step) {
        const unsigned char t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
}

template <class Rules>
std::string CDataRectT<Rules>::info() const
{
    return "w=" + std::to_string(mWidth) + " h=" + std::to_string(mHeight)
        + " b=" + std::to_string(mBits)
        + " d=" + std::to_string(reinterpret_cast<uintptr_t>(mData));
}

template <class Rules>
void CDataRectT<Rules>::CopyDataFrom(const CDataRectT *other)
{
    // Taking over one's own buffer must not free it first. The relief set's holders free
    // (or hand on) their buffer themselves before taking over another.
    if (!SImageRules<Rules>::kCopyKeepsOwnBuffer && mData != other->mData)
        delete[] mData;
    mData = other->mData;
    // The caller forgets the source's buffer; the duty to free its palette comes along.
    TakePaletteFrom(*other);
    mWidth = other->mWidth;
    mHeight = other->mHeight;
    mBits = other->mBits;
}

template <class Rules>
void CDataRectT<Rules>::CopyRealDataFrom(const CDataRectT *other)
{
    if (other == this)
        return;
    // The palette is copied as well, so that both holders can free their own. The copy
    // is made before the target's own palette goes: it may be the very one the source
    // shows.
    unsigned char *palette = nullptr;
    if (other->mPalette) {
        palette = new unsigned char[768];
        std::memcpy(palette, other->mPalette, 768);
    }
    if (mPalette == other->mPalette && mOwnsPalette) {
        // Both show one palette that this rectangle owns: the source keeps it.
        other->mOwnsPalette = true;
        mOwnsPalette = false;
    }
    DeletePalette();
    if (palette)
        AdoptPalette(palette);
    mWidth = other->mWidth;
    mHeight = other->mHeight;
    mBits = other->mBits;
    delete[] mData;
    mData = nullptr;
    if (other->mData) {
        const int64_t n = int64_t(mHeight) * mWidth * (mBits / 8);
        mData = new unsigned char[n];
        std::memcpy(mData, other->mData, n);
    }
}

template <class Rules>
void CDataRectT<Rules>::DeleteData()
{
    delete[] mData;
    mData = nullptr;
    DeletePalette();
}

template <class Rules>
void CDataRectT<Rules>::AdoptPalette(unsigned char *palette)
{
    if (palette != mPalette)
        DeletePalette();
    mPalette = palette;
    mOwnsPalette = palette != nullptr;
}

template <class Rules>
void CDataRectT<Rules>::ReferPalette(const unsigned char *palette)
{
    // Pointing again at the palette it shows already changes nothing (not even who frees it).
    if (palette == mPalette)
        return;
    DeletePalette();
    // Never written through: the TGA writers only read the palette.
    mPalette = const_cast<unsigned char *>(palette);
}

template <class Rules>
void CDataRectT<Rules>::TakePaletteFrom(const CDataRectT &other)
{
    if (&other == this)
        return;
    const bool owned = other.mOwnsPalette || (mOwnsPalette && mPalette == other.mPalette);
    if (mPalette != other.mPalette)
        DeletePalette();
    mPalette = other.mPalette;
    mOwnsPalette = owned && mPalette != nullptr;
    other.mOwnsPalette = false;
}

template <class Rules>
void CDataRectT<Rules>::DeletePalette()
{
    if (mOwnsPalette)
        delete[] mPalette;
    mPalette = nullptr;
    mOwnsPalette = false;
}

