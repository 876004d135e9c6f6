/*
 * Edits rasters in place: swaps bytes, pads, changes depth and halves the size. Conversions to
 * another depth or size fill a new buffer from the old one and then hand it to ReplaceData with
 * its depth. Padding ends in PlaceOnCanvas. Pixel offsets are derived from the width and depth
 * fields, so these must match the buffer whenever pixels are read.
 */
#include "ReliefDataRect.h"

#include <cstring>
#include <sstream>

namespace NMap3D {

// A sample stored as 0x34 0x12 becomes 0x12 0x34; a second call restores it.
void CDataRect::Swap16Bits()
{
    if (mBits != 16 || !mData)
        return;
    unsigned char *p = mData;
    for (int64_t i = PixelCount(); i > 0; --i, p += 2) {
        const unsigned char t = p[0];
        p[0] = p[1];
        p[1] = t;
    }
}

int64_t CDataRect::DataSize() const
{
    // Widening before multiplying avoids int overflow: 50000 x 50000 at 32 bits needs
    // 10,000,000,000 bytes.
    return int64_t(mWidth) * mHeight * (mBits / 8);
}

void CDataRect::NewDataFrom(const CDataRect *source)
{
    mWidth = source->mWidth;
    mHeight = source->mHeight;
    mBits = source->mBits;
    // The copy shows the source's palette; the source keeps the duty to free it.
    ReferPalette(source->mPalette);
    // Size and depth must be taken over first, as DataSize reads them.
    const int64_t bytes = DataSize();
    mData = new unsigned char[bytes > 0 ? bytes : 1];
    if (source->mData && bytes > 0)
        std::memcpy(mData, source->mData, std::size_t(bytes));
}

void CDataRect::Enhance(int w, int h, bool centreX, bool centreY)
{
    // An odd surplus leaves the extra pixel at the right or bottom: 4 columns on a canvas of 7
    // start at column 1.
    PlaceOnCanvas(w, h, centreX ? (w - mWidth) / 2 : 0, centreY ? (h - mHeight) / 2 : 0);
}

void CDataRect::EnhanceCenter(int w, int h, int *addW, int *addH)
{
    // Taken before Enhance, which can change the width and height.
    if (addW)
        *addW = w - mWidth;
    if (addH)
        *addH = h - mHeight;
    Enhance(w, h, true, true);
}

void CDataRect::EnhanceBlock(int bw, int bh, int *addW, int *addH, bool, bool)
{
    int w = mWidth;
    int h = mHeight;
    // A width of 130 with blocks of 64 grows to 192, so 62 is added. A block side of 0 or less
    // leaves that side alone.
    if (bw > 0 && w % bw != 0)
        w = (w / bw + 1) * bw;
    if (bh > 0 && h % bh != 0)
        h = (h / bh + 1) * bh;
    if (addW)
        *addW = w - mWidth;
    if (addH)
        *addH = h - mHeight;
    if (w != mWidth || h != mHeight)
        Enhance(w, h, false, false);
}

// The 8-bit value always becomes the fourth byte; a null `fixed` repeats it in the first three.
// Value 200 with (255, 0, 0) gives (255, 0, 0, 200).
bool CDataRect::WidenTo32(const unsigned char *fixed)
{
    if (mBits != 8 || !CanConvert())
        return false;
    const int64_t n = PixelCount();
    unsigned char *out = new unsigned char[n * 4];
    for (int64_t i = 0; i < n; ++i) {
        const unsigned char v = mData[i];
        out[i * 4] = fixed ? fixed[0] : v;
        out[i * 4 + 1] = fixed ? fixed[1] : v;
        out[i * 4 + 2] = fixed ? fixed[2] : v;
        out[i * 4 + 3] = v;
    }
    ReplaceData(out, 32);
    return true;
}

void CDataRect::Convert8BitTo32(unsigned char r, unsigned char g, unsigned char b)
{
    const unsigned char rgb[3] = { r, g, b };
    WidenTo32(rgb);
}

bool CDataRect::AlphaTo32()
{
    return WidenTo32(nullptr);
}

bool CDataRect::AlphaTo32(unsigned char r, unsigned char g, unsigned char b)
{
    const unsigned char rgb[3] = { r, g, b };
    return WidenTo32(rgb);
}

void CDataRect::Convert24to8()
{
    if (mBits != 24 || !CanConvert())
        return;
    const int64_t n = PixelCount();
    unsigned char *out = new unsigned char[n];
    for (int64_t i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>((mData[i * 3] + mData[i * 3 + 1] + mData[i * 3 + 2]) / 3);
    ReplaceData(out, 8);
}

// An odd last column or row is dropped: 5 x 4 becomes 2 x 2.
template <class T>
void CDataRect::HalveSamples()
{
    const int w = mWidth / 2;
    const int h = mHeight / 2;
    auto sample = [this](int64_t i) {
        T v;
        // Copying the bytes avoids any alignment demand on the byte buffer.
        std::memcpy(&v, mData + i * int64_t(sizeof(T)), sizeof(T));
        return int(v);
    };
    const int64_t count = int64_t(w) * h;
    unsigned char *out = new unsigned char[count > 0 ? count * int64_t(sizeof(T)) : 1];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t a = int64_t(2 * y) * mWidth + 2 * x;
            const int64_t b = a + mWidth;
            // The sum is formed in int, so four 16-bit samples cannot overflow it. A sum of -7
            // gives -1.
            const T v = static_cast<T>((sample(a) + sample(a + 1) + sample(b) + sample(b + 1)) / 4);
            std::memcpy(out + (int64_t(y) * w + x) * int64_t(sizeof(T)), &v, sizeof(T));
        }
    ReplaceData(out, mBits);
    // Changed only after the loops, since a and b count in old row widths.
    mWidth = w;
    mHeight = h;
}

void CDataRect::Scale2()
{
    if (!mData)
        return;
    if (mBits == 8)
        HalveSamples<unsigned char>();
    else if (mBits == 16)
        HalveSamples<int16_t>();
}

bool CDataRect::TestDataEqual() const
{
    if ((mBits != 8 && mBits != 24 && mBits != 32) || !mData || PixelCount() < 1)
        return false;
    const int bpp = int(mBits / 8);
    // A single pixel counts as equal, because the loop starts at the second.
    for (int64_t i = 1; i < PixelCount(); ++i)
        for (int k = 0; k < bpp; ++k)
            if (mData[i * bpp + k] != mData[k])
                return false;
    return true;
}

std::string CDataRect::Print() const
{
    std::ostringstream text;
    // The cast prints the address as a number; a plain unsigned char pointer would be streamed as
    // text.
    text << "B=" << mBits << " W=" << mWidth << " H=" << mHeight
         << " D=" << reinterpret_cast<uintptr_t>(mData) << " Size=" << DataSize();
    return text.str();
}

} // namespace NMap3D
