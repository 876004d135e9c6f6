#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// The one pixel-rectangle record of both programs. It is a plain record on purpose: the
// picture container, the compositing and the map views hand pictures on by copying it,
// so it never frees its buffer by itself. Whoever holds a rectangle releases mData (an
// array-new buffer) when done; conversions to another depth or size allocate a new buffer
// and release the old one, so pointers taken before a conversion become invalid.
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
    void SwapRedBlue();
    std::string info() const;

    // Shares the other rectangle's buffer; the caller forgets the source's pointer.
    void CopyDataFrom(const CDataRectT *other);
    void CopyDataFrom(const CDataRectT &other) { CopyDataFrom(&other); }
    // Deep copy of pixels and palette (8, 16, 24 and 32 bits).
    void CopyRealDataFrom(const CDataRectT *other);
    void DeleteData();

protected:
    // Bytes of one row and of the whole picture at the current depth; 64-bit so that a
    // size from a file header cannot wrap.
    int64_t RowBytes() const { return int64_t(mWidth) * mBits / 8; }
    int64_t PixelCount() const { return int64_t(mWidth) * mHeight; }
    bool CanConvert() const { return mData != nullptr || PixelCount() == 0; }
    void ReplaceData(unsigned char *data, unsigned int bits);
    bool WidenTo32(const unsigned char *alphaPlane, unsigned char alpha);
    void KeyAlpha(int r, int g, int b);
};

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
    // Taking over one's own buffer must not free it first.
    if (mData != other->mData)
        delete[] mData;
    mData = other->mData;
    mPalette = other->mPalette;
    mWidth = other->mWidth;
    mHeight = other->mHeight;
    mBits = other->mBits;
}

template <class Rules>
void CDataRectT<Rules>::CopyRealDataFrom(const CDataRectT *other)
{
    if (other == this)
        return;
    // The palette is copied as well, so that both holders can free their own.
    mPalette = nullptr;
    if (other->mPalette) {
        mPalette = new unsigned char[768];
        std::memcpy(mPalette, other->mPalette, 768);
    }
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
}

