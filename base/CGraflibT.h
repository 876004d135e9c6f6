#pragma once

#include "AreaReduce.h"
#include "CBlockOperationsT.h"
#include "CDataRectT.h"
#include "CFileIO.h"
#include "CPixel24.h"
#include "ImageRules.h"
#include "TraceHooks.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <type_traits>

// Where an image lies inside a larger file (a cache or container file). Each codec says
// which fields it honours; no record at all means the whole file from its start.
template <class Rules>
struct SFileReadInfoT {
    // An already open file to read from; null: the reader opens the file by name.
    CFileIOT<Rules> *mFile = nullptr;
    uint64_t mFilePosition = 0; // 64-bit: cache data files grow beyond 4 GiB
    int mFileSize = 0;
    // A buffer of the caller's to receive the pixels; null: the reader allocates.
    void *mBuffer = nullptr;
};

// Error of the codec family: what failed and on which file.
template <class Rules>
class CGraflibExceptionT : public std::exception
{
public:
    enum ECode { UNKNOWN_ERROR = 0, OPENREAD_ERROR = 1, OPENWRITE_ERROR = 2 };

    explicit CGraflibExceptionT(int code = UNKNOWN_ERROR, const char *fileName = nullptr)
        : mCode(code), mFileName(fileName ? fileName : "")
    {
    }

    const char *GetText() const
    {
        switch (mCode) {
        case OPENREAD_ERROR:
            return "OPENREAD ERROR";
        case OPENWRITE_ERROR:
            return "OPENWRITE ERROR";
        default:
            return "UNKNOWN ERROR";
        }
    }
    const char *what() const noexcept override { return GetText(); }

    int mCode;
    std::string mFileName;
};

// Codes of the tile set's last-error record (1 is not used).
enum EGraflibError {
    GRAFLIB_NO_ERROR = 0,
    GRAFLIB_WRONG_PARTNER = 2,    // partner image of the wrong depth or size
    GRAFLIB_UNSUPPORTED = 3,      // unsupported depth or data
    GRAFLIB_CANNOT_READ = 4,      // file cannot be opened or read
    GRAFLIB_CANNOT_WRITE = 5,     // file cannot be written
    GRAFLIB_UNSUPPORTED_TYPE = 6  // unsupported image type
};

// The last failure of a tile codec: code, failing function, file concerned.
struct SGraflibError {
    EGraflibError mCode = GRAFLIB_NO_ERROR;
    std::string mFunction;
    std::string mFile;
};

namespace NGraflibFields {
// The globe program's codecs trace at their own level (0: no tracing).
struct SDebugLevel {
    int mDebugLevel = 0;
};
// The atlas tile codecs remember whether row writers append to an existing file.
struct SAppendMode {
    virtual ~SAppendMode() = default;
    virtual void SetAppendMode(bool append) { mAppendMode = append; }
    bool mAppendMode = false;
};
// The relief engine's codecs say in a text what failed.
struct SErrorText {
    std::string mErrorText;
};
struct SNone {
};
template <class Rules>
using Of = std::conditional_t<
    SImageRules<Rules>::kTraces, SDebugLevel,
    std::conditional_t<SImageRules<Rules>::kTileCodecs, SAppendMode,
                       std::conditional_t<SImageRules<Rules>::kPathWrite, SErrorText, SNone>>>;
} // namespace NGraflibFields

// Base of every image codec: the decoded image lives in the inherited raster fields, and
// the virtual operations read and write whole files or row by row. The non-virtual
// operations are the conversions every consumer of decoded images needs. Like the raster,
// a codec never frees the image buffer: the holder releases mData, then the codec.
//
// Codecs implement Read, WriteImage and, if they have a row mode, the row operations.
// Write is the public door to WriteImage; its form is the program's: Write(path, file) in
// the globe program, Write(path, flag, file) in the atlas program (the flag is unused).
template <class Rules>
class CGraflibT : public CDataRectT<Rules>, public NGraflibFields::Of<Rules>
{
public:
    using DataRect = CDataRectT<Rules>;
    using FileIO = CFileIOT<Rules>;
    using SFileReadInfo = SFileReadInfoT<Rules>;
    using Exception = CGraflibExceptionT<Rules>;
    using BlockOperations = CBlockOperationsT<Rules>;

    using DataRect::mBits;
    using DataRect::mData;
    using DataRect::mHeight;
    using DataRect::mPalette;
    using DataRect::mWidth;

    // Readers refuse pictures larger than this on a side before allocating anything.
    static constexpr int kMaxSide = 16384;

    virtual ~CGraflibT() = default;

    // Replaces the image fields by the decoded image; the caller owns the new buffer.
    virtual bool Read(const char *path, SFileReadInfo *info) = 0;

    template <class R = Rules,
              std::enable_if_t<!SImageRules<R>::kAtlasInterface && !SImageRules<R>::kPathWrite, int> = 0>
    int Write(const char *path, FileIO *file)
    {
        return WriteImage(path, file);
    }
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kAtlasInterface, int> = 0>
    int Write(const char *path, bool /*flag*/, FileIO *file)
    {
        return WriteImage(path, file);
    }
    // The relief engine's form: always a file of its own.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kPathWrite, int> = 0>
    int Write(const char *path)
    {
        return WriteImage(path, nullptr);
    }

    // Row mode: OpenReadLine sets width, height and depth; each ReadLine fills one row
    // (top row first) into the caller's buffer. The base has no row mode.
    virtual bool OpenReadLine(const char * /*path*/) { return false; }
    virtual bool ReadLine(void * /*row*/) { return false; }
    virtual void CloseReadLine() {}
    // Writes an image of the codec's current width, height and depth row by row.
    virtual bool OpenWriteLine(const char * /*path*/) { return false; }
    virtual bool WriteLine(const void * /*row*/) { return false; }
    virtual void CloseWriteLine() {}

    // Depth conversions; each replaces the buffer. The palette ones, Convert4bitto8bit and
    // ShiftWordsSigned trust the caller to have picked the one that matches the image.
    void Convert8BitToRGB();
    void Convert8BitPalToRGB(const CPixel24 *palette);
    void Convert4BitPalToRGB(const CPixel24 *palette);
    void Convert1BitPalToRGB(const CPixel24 *palette);
    void ConvertPalToRGBA(const CPixel24 *palette, const unsigned char *alpha);
    void ConvertTransparentGreyToRGBA();
    void Convert4bitto8bit();

    // Geometry (Xflip is the raster's).
    void Rotate90();

    // 16-bit samples.
    void SwapWords();
    static void SwapWords(void *words, int count);
    void ShiftWordsSigned();
    void ShiftWordsUnsigned();

    // Colour planes of a 24-bit image; the planes are new[] arrays of the caller's.
    void SplitBitplanes(char **p0, char **p1, char **p2);
    void JoinBitplanes(const char *p0, const char *p1, const char *p2);

    // Canvas enlargement around the centre.
    void Enhance(int w, int h);
    void EnhanceBlock(int bw, int bh);

    // Size reductions. In the tile set DownScaleFix2(w, h) is the tile form below.
    unsigned char *DownScaleFix2(int newWidth, int newHeight);
    // The tile set's reduction: h + 1 rows are computed and the first h kept, so the
    // result shows the upper h / (h + 1) of the source. With keepSource the picture keeps
    // its buffer and size and the caller owns the returned one.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    unsigned char *DownScaleFix2(int newWidth, int newHeight, bool keepSource)
    {
        return TileReduce(newWidth, newHeight, keepSource);
    }
    void ScalePotenz2(int minSize, int maxSize);
    void DownScaleLine2(void *src, void *dst, int rowBytes);
    void DownScaleLine2(void *src, void *dst, int width, int rowBytes, int channel);
    void DownScaleLine4(void *src, void *dst, int rowBytes);
    void DownScaleLine4(void *src, void *dst, int width, int rowBytes, int channel);
    bool CopyScaled2(CGraflibT *dst, const char *srcPath, const char *dstPath);

    // The tile set's palette, alpha and blending operations.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    void ConvertPalToRGB(const CPixel24 *palette)
    {
        Convert8BitPalToRGB(palette);
    }
    // `alpha` (8-bit, same size) becomes the fourth byte: in place for a 32-bit picture,
    // widening a 24-bit one.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    bool InterleaveAlpha(CGraflibT *alpha)
    {
        if (!alpha || alpha->mBits != 8 || !alpha->mData || alpha->mWidth != mWidth
            || alpha->mHeight != mHeight)
            return false;
        if (mBits == 24)
            return DataRect::InterleaveAlpha(static_cast<const DataRect *>(alpha));
        if (mBits != 32 || !mData)
            return false;
        const int64_t n = PixelCount();
        for (int64_t i = 0; i < n; ++i)
            mData[i * 4 + 3] = alpha->mData[i];
        return true;
    }
    using DataRect::InterleaveAlpha;

    // Blends a 32-bit overlay of the same size into this 24-bit picture by the overlay's
    // alpha (each product divided by 255 on its own, rounded down).
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    bool CombineWithAlpha(const DataRect *overlay)
    {
        if (mBits != 24 || !mData) {
            SetError(GRAFLIB_UNSUPPORTED, "CombineWithAlpha", nullptr);
            return false;
        }
        if (!overlay || overlay->mBits != 32 || !overlay->mData || overlay->mWidth != mWidth
            || overlay->mHeight != mHeight) {
            SetError(GRAFLIB_WRONG_PARTNER, "CombineWithAlpha", nullptr);
            return false;
        }
        unsigned char *p = mData;
        const unsigned char *o = overlay->mData;
        for (int64_t i = PixelCount(); i > 0; --i, p += 3, o += 4) {
            const unsigned a = o[3];
            if (a == 0)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = a == 255 ? o[c] : p[c] * (255 - a) / 255 + o[c] * a / 255;
        }
        return true;
    }
    // Hands out the colour (24-bit) and the alpha (8-bit) of a 32-bit picture as new
    // pictures; either target may be null. This picture is unchanged.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    bool SeparateAlpha(CGraflibT *colour, CGraflibT *alpha) const
    {
        if (mBits != 32 || !CanConvert()) {
            SetError(GRAFLIB_UNSUPPORTED, "SeparateAlpha", nullptr);
            return false;
        }
        const int64_t n = PixelCount();
        if (colour) {
            unsigned char *rgb = new unsigned char[n * 3];
            for (int64_t i = 0; i < n; ++i)
                std::memcpy(rgb + i * 3, mData + i * 4, 3);
            colour->TakePixels(rgb, mWidth, mHeight, 24);
        }
        if (alpha) {
            unsigned char *a = new unsigned char[n];
            for (int64_t i = 0; i < n; ++i)
                a[i] = mData[i * 4 + 3];
            alpha->TakePixels(a, mWidth, mHeight, 8);
        }
        return true;
    }

    // The picture set's grey conversion: each pixel's bytes become their mean.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kPictureOperations, int> = 0>
    void GreyScale24bit()
    {
        if (mBits != 24 || !mData)
            return;
        unsigned char *p = mData;
        for (int64_t i = PixelCount(); i > 0; --i, p += 3)
            p[0] = p[1] = p[2] = (unsigned(p[0]) + p[1] + p[2]) / 3;
    }

    void ShowError(const Exception &e) const;
    void ShowInfo() const;

    // The tile set keeps one process-wide record of the last failure (not thread-safe);
    // the last error wins and only ClearError clears it.
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    static void SetError(EGraflibError code, const char *function, const char *file)
    {
        SGraflibError &e = ErrorRecord();
        e.mCode = code;
        e.mFunction = function ? function : "";
        e.mFile = file ? file : "";
    }
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    static void ClearError()
    {
        ErrorRecord().mCode = GRAFLIB_NO_ERROR;
    }
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    static void ShowError()
    {
        const SGraflibError &e = ErrorRecord();
        if (e.mCode == GRAFLIB_NO_ERROR)
            return;
        std::cout << "***** CGraflib Error: " << int(e.mCode) << '\n'
                  << "***** Function:" << e.mFunction << '\n'
                  << "***** Message (File):" << e.mFile << '\n';
    }
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTileCodecs, int> = 0>
    static const SGraflibError &LastError()
    {
        return ErrorRecord();
    }
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kTraces, int> = 0>
    void ShowDebugInfo() const
    {
        const std::string text = "W=" + std::to_string(mWidth) + " H=" + std::to_string(mHeight)
            + " Bits=" + std::to_string(mBits);
        GlobalDebug(text.c_str(), this->mDebugLevel);
    }

protected:
    virtual int WriteImage(const char *path, FileIO *file) = 0;

    // Notes a failure in the tile set's error record; the other sets keep no record.
    static void RecordError(EGraflibError code, const char *function, const char *file)
    {
        if constexpr (SImageRules<Rules>::kTileCodecs)
            SetError(code, function, file);
    }

    using DataRect::CanConvert;
    using DataRect::PixelCount;
    using DataRect::ReplaceData;
    using DataRect::RowBytes;

    // Reduces into a new buffer of newWidth x newHeight pixels, the source height cut
    // into heightDivisor boxes; null for depths without a sample layout.
    unsigned char *AreaReduce(int newWidth, int newHeight, int heightDivisor) const;
    unsigned char *TileReduce(int newWidth, int newHeight, bool keepSource);
    // Replaces the picture by a new buffer of the given size and depth.
    void TakePixels(unsigned char *data, int width, int height, unsigned bits)
    {
        ReplaceData(data, bits);
        mWidth = width;
        mHeight = height;
    }

private:
    static SGraflibError &ErrorRecord()
    {
        static SGraflibError record;
        return record;
    }
};

template <class Rules>
void CGraflibT<Rules>::Convert8BitToRGB()
{
    if (mBits != 8 || !CanConvert())
        return;
    const int64_t n = PixelCount();
    unsigned char *out = new unsigned char[n * 3];
    for (int64_t i = 0; i < n; ++i)
        out[i * 3] = out[i * 3 + 1] = out[i * 3 + 2] = mData[i];
    ReplaceData(out, 24);
}

template <class Rules>
void CGraflibT<Rules>::Convert8BitPalToRGB(const CPixel24 *palette)
{
    if (!CanConvert())
        return;
    const int64_t n = PixelCount();
    CPixel24 *out = new CPixel24[n];
    for (int64_t i = 0; i < n; ++i)
        out[i] = palette[mData[i]];
    ReplaceData(reinterpret_cast<unsigned char *>(out), 24);
}

template <class Rules>
void CGraflibT<Rules>::Convert4BitPalToRGB(const CPixel24 *palette)
{
    if (!CanConvert())
        return;
    CPixel24 *out = new CPixel24[PixelCount()];
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            out[int64_t(y) * mWidth + x] = palette[this->GetPixel4Bit(x, y)];
    ReplaceData(reinterpret_cast<unsigned char *>(out), 24);
}

template <class Rules>
void CGraflibT<Rules>::Convert1BitPalToRGB(const CPixel24 *palette)
{
    if (!CanConvert())
        return;
    CPixel24 *out = new CPixel24[PixelCount()];
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            out[int64_t(y) * mWidth + x] = palette[this->GetPixel1Bit(x, y)];
    ReplaceData(reinterpret_cast<unsigned char *>(out), 24);
}

template <class Rules>
void CGraflibT<Rules>::ConvertPalToRGBA(const CPixel24 *palette, const unsigned char *alpha)
{
    if (!CanConvert())
        return;
    const int64_t n = PixelCount();
    unsigned char *out = new unsigned char[n * 4];
    for (int64_t i = 0; i < n; ++i) {
        const CPixel24 &p = palette[mData[i]];
        out[i * 4] = p.r;
        out[i * 4 + 1] = p.g;
        out[i * 4 + 2] = p.b;
        out[i * 4 + 3] = alpha[mData[i]];
    }
    ReplaceData(out, 32);
}

template <class Rules>
void CGraflibT<Rules>::ConvertTransparentGreyToRGBA()
{
    if (mBits != 16 || !CanConvert())
        return;
    const int64_t n = PixelCount();
    unsigned char *out = new unsigned char[n * 4];
    for (int64_t i = 0; i < n; ++i) {
        out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = mData[i * 2];
        out[i * 4 + 3] = mData[i * 2 + 1];
    }
    ReplaceData(out, 32);
}

template <class Rules>
void CGraflibT<Rules>::Convert4bitto8bit()
{
    if (!CanConvert())
        return;
    const int64_t bytes = int64_t(mWidth / 2) * mHeight;
    unsigned char *out = new unsigned char[bytes * 2];
    for (int64_t i = 0; i < bytes; ++i) {
        out[i * 2] = mData[i] >> 4;
        out[i * 2 + 1] = mData[i] & 0x0f;
    }
    ReplaceData(out, 8);
}

template <class Rules>
void CGraflibT<Rules>::Rotate90()
{
    if ((mBits != 8 && mBits != 16 && mBits != 24 && mBits != 32) || !CanConvert())
        return;
    const int bpp = mBits / 8;
    const int newWidth = mHeight;
    const int newHeight = mWidth;
    unsigned char *out = new unsigned char[PixelCount() * bpp];
    // The pixel at column x, row y moves to column y, row mWidth - 1 - x.
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            std::memcpy(out + (int64_t(mWidth - 1 - x) * newWidth + y) * bpp,
                        mData + (int64_t(y) * mWidth + x) * bpp, bpp);
    ReplaceData(out, mBits);
    mWidth = newWidth;
    mHeight = newHeight;
}

template <class Rules>
void CGraflibT<Rules>::SwapWords()
{
    if (mBits != 16) {
        std::cout << "*****  CGraflib::SwapWords Error: mBits=" << mBits << '\n';
        return;
    }
    if (mData)
        SwapWords(mData, int(PixelCount()));
}

template <class Rules>
void CGraflibT<Rules>::SwapWords(void *words, int count)
{
    unsigned char *p = static_cast<unsigned char *>(words);
    for (int i = 0; i < count; ++i, p += 2) {
        const unsigned char t = p[0];
        p[0] = p[1];
        p[1] = t;
    }
}

template <class Rules>
void CGraflibT<Rules>::ShiftWordsSigned()
{
    if (!mData)
        return;
    // Adding 32768 modulo 65536 flips the top bit of each native 16-bit sample.
    uint16_t w;
    for (int64_t i = PixelCount() - 1; i >= 0; --i) {
        std::memcpy(&w, mData + i * 2, 2);
        w ^= 0x8000;
        std::memcpy(mData + i * 2, &w, 2);
    }
}

template <class Rules>
void CGraflibT<Rules>::ShiftWordsUnsigned()
{
    std::cout << "WordCount=" << PixelCount() << '\n';
    // Offset samples back to signed ones: flipping the top bit is its own inverse, so this
    // is the same step as ShiftWordsSigned.
    ShiftWordsSigned();
}

template <class Rules>
void CGraflibT<Rules>::SplitBitplanes(char **p0, char **p1, char **p2)
{
    if (mBits != 24 || !CanConvert())
        return;
    const int64_t n = PixelCount();
    char *planes[3] = { new char[n], new char[n], new char[n] };
    for (int64_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            planes[k][i] = char(mData[i * 3 + k]);
    *p0 = planes[0];
    *p1 = planes[1];
    *p2 = planes[2];
}

template <class Rules>
void CGraflibT<Rules>::JoinBitplanes(const char *p0, const char *p1, const char *p2)
{
    if (mBits != 24)
        return;
    const int64_t n = PixelCount();
    unsigned char *out = new unsigned char[n * 3];
    for (int64_t i = 0; i < n; ++i) {
        out[i * 3] = static_cast<unsigned char>(p0[i]);
        out[i * 3 + 1] = static_cast<unsigned char>(p1[i]);
        out[i * 3 + 2] = static_cast<unsigned char>(p2[i]);
    }
    ReplaceData(out, 24);
}

template <class Rules>
void CGraflibT<Rules>::Enhance(int w, int h)
{
    if constexpr (SImageRules<Rules>::kPictureOperations) {
        DataRect::Enhance(w, h);
    } else {
        if ((mBits != 8 && mBits != 16 && mBits != 24 && mBits != 32) || !CanConvert())
            return;
        // Shrinking the canvas would place the picture outside it.
        if (w < mWidth || h < mHeight)
            return;
        const int offX = (w - mWidth) / 2;
        const int offY = (h - mHeight) / 2;
        std::cout << "offx=" << offX << " offy=" << offY << '\n';
        this->PlaceOnCanvas(w, h, offX, offY);
    }
}

template <class Rules>
void CGraflibT<Rules>::EnhanceBlock(int bw, int bh)
{
    if (bw < 1 || bh < 1 || (mWidth % bw == 0 && mHeight % bh == 0))
        return;
    Enhance((mWidth + bw - 1) / bw * bw, (mHeight + bh - 1) / bh * bh);
}

template <class Rules>
unsigned char *CGraflibT<Rules>::AreaReduce(int newWidth, int newHeight, int heightDivisor) const
{
    const float ratio = (float(mHeight) / float(newHeight)) * (float(mWidth) / float(newWidth));
    const int S = NAreaReduce::FractionBits(ratio);
    const int bpp = mBits / 8;
    unsigned char *out = new unsigned char[int64_t(newWidth) * newHeight * bpp];
    switch (mBits) {
    case 8:
        NAreaReduce::Reduce<unsigned char, 1>(S, mData, mWidth, mHeight, out, newWidth, newHeight, heightDivisor);
        break;
    case 16:
        NAreaReduce::Reduce<int16_t, 1>(S, mData, mWidth, mHeight, out, newWidth, newHeight, heightDivisor);
        break;
    case 24:
        NAreaReduce::Reduce<unsigned char, 3>(S, mData, mWidth, mHeight, out, newWidth, newHeight, heightDivisor);
        break;
    default:
        NAreaReduce::Reduce<unsigned char, 4>(S, mData, mWidth, mHeight, out, newWidth, newHeight, heightDivisor);
        break;
    }
    return out;
}

template <class Rules>
unsigned char *CGraflibT<Rules>::DownScaleFix2(int newWidth, int newHeight)
{
    if constexpr (SImageRules<Rules>::kTileCodecs)
        return TileReduce(newWidth, newHeight, false);
    if (mBits != 8 && mBits != 16 && mBits != 24 && mBits != 32) {
        std::cout << "***** unsupported bitcount:" << mBits << '\n';
        return nullptr;
    }
    // No pixels to average, or no box to average them into.
    if (!mData || mWidth < 1 || mHeight < 1 || newWidth < 1 || newHeight < 1)
        return nullptr;
    unsigned char *out = AreaReduce(newWidth, newHeight, newHeight);
    ReplaceData(out, mBits);
    mWidth = newWidth;
    mHeight = newHeight;
    return out;
}

template <class Rules>
unsigned char *CGraflibT<Rules>::TileReduce(int newWidth, int newHeight, bool keepSource)
{
    if (mBits != 8 && mBits != 16 && mBits != 24 && mBits != 32) {
        std::cout << "***** unsupported bitcount:" << mBits << '\n';
        return nullptr;
    }
    if (mBits == 32)
        std::cout << "Scale 32 Bit" << '\n';
    if (!mData || mWidth < 1 || mHeight < 1 || newWidth < 1 || newHeight < 1)
        return nullptr;
    unsigned char *out = AreaReduce(newWidth, newHeight, newHeight + 1);
    if (keepSource)
        return out;
    ReplaceData(out, mBits);
    mWidth = newWidth;
    mHeight = newHeight;
    return out;
}

template <class Rules>
void CGraflibT<Rules>::ScalePotenz2(int minSize, int maxSize)
{
    int w = maxSize;
    int h = maxSize;
    if (maxSize >= minSize) {
        while (w > mWidth) {
            w /= 2;
            if (w < minSize)
                break;
        }
        while (h > mHeight) {
            h /= 2;
            if (h < minSize)
                break;
        }
    }
    if (w != mWidth || h != mHeight)
        DownScaleFix2(w, h);
}

template <class Rules>
void CGraflibT<Rules>::DownScaleLine2(void *src, void *dst, int rowBytes)
{
    switch (mBits) {
    case 8:
    case 16:
        DownScaleLine2(src, dst, mWidth, rowBytes, 0);
        break;
    case 24:
    case 32:
        if (mBits == 32 && !SImageRules<Rules>::kHalvesLinesOf32Bit)
            break;
        for (int k = 0; k < int(mBits / 8); ++k)
            DownScaleLine2(src, dst, mWidth, rowBytes, k);
        break;
    default:
        if (SImageRules<Rules>::kTileCodecs)
            std::cout << "***** Bitcount of " << mBits << " not supported in CGraflib::DownScaleLine2" << '\n';
        break;
    }
}

template <class Rules>
void CGraflibT<Rules>::DownScaleLine2(void *src, void *dst, int width, int rowBytes, int channel)
{
    const unsigned char *a = static_cast<const unsigned char *>(src);
    const unsigned char *b = a + rowBytes;
    unsigned char *out = static_cast<unsigned char *>(dst);
    const int half = width / 2;
    if (mBits == 16) {
        // 16-bit samples are taken as unsigned here.
        uint16_t s[4];
        for (int j = 0; j < half; ++j) {
            std::memcpy(&s[0], a + j * 4, 2);
            std::memcpy(&s[1], a + j * 4 + 2, 2);
            std::memcpy(&s[2], b + j * 4, 2);
            std::memcpy(&s[3], b + j * 4 + 2, 2);
            const uint16_t v = uint16_t((unsigned(s[0]) + s[1] + s[2] + s[3]) >> 2);
            std::memcpy(out + j * 2, &v, 2);
        }
        return;
    }
    if (mBits != 8 && mBits != 24 && mBits != 32)
        return;
    const int bpp = mBits / 8;
    for (int j = 0; j < half; ++j) {
        const int i0 = 2 * j * bpp + channel;
        const int i1 = i0 + bpp;
        out[j * bpp + channel] = (unsigned(a[i0]) + a[i1] + b[i0] + b[i1]) >> 2;
    }
}

template <class Rules>
void CGraflibT<Rules>::DownScaleLine4(void *src, void *dst, int rowBytes)
{
    if (mBits != 24)
        return;
    for (int k = 0; k < 3; ++k)
        DownScaleLine4(src, dst, mWidth, rowBytes, k);
}

template <class Rules>
void CGraflibT<Rules>::DownScaleLine4(void *src, void *dst, int width, int rowBytes, int channel)
{
    if (width < 4)
        return;
    const unsigned char *in = static_cast<const unsigned char *>(src);
    unsigned char *out = static_cast<unsigned char *>(dst);
    for (int j = 0; j < width / 4; ++j) {
        unsigned sum = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                sum += in[int64_t(r) * rowBytes + (j * 4 + c) * 3 + channel];
        out[j * 3 + channel] = sum >> 4;
    }
}

template <class Rules>
bool CGraflibT<Rules>::CopyScaled2(CGraflibT *dst, const char *srcPath, const char *dstPath)
{
    if (!OpenReadLine(srcPath))
        return false;
    if (mBits != 8 && mBits != 16 && mBits != 24 && mBits != 32) {
        CloseReadLine();
        return false;
    }
    dst->mWidth = mWidth / 2;
    dst->mHeight = mHeight / 2;
    dst->mBits = mBits;
    if (!dst->OpenWriteLine(dstPath)) {
        CloseReadLine();
        return false;
    }
    const int64_t rowBytes = RowBytes();
    unsigned char *pair = new unsigned char[rowBytes * 2];
    unsigned char *half = new unsigned char[int64_t(dst->mWidth) * (mBits / 8)];
    for (int y = 0; y < dst->mHeight; ++y) {
        ReadLine(pair);
        ReadLine(pair + rowBytes);
        DownScaleLine2(pair, half, int(rowBytes));
        dst->WriteLine(half);
    }
    delete[] pair;
    delete[] half;
    CloseReadLine();
    dst->CloseWriteLine();
    return true;
}

template <class Rules>
void CGraflibT<Rules>::ShowError(const Exception &e) const
{
    std::cout << e.GetText() << " File=" << e.mFileName << '\n';
}

template <class Rules>
void CGraflibT<Rules>::ShowInfo() const
{
    std::cout << "Width =" << mWidth << '\n'
              << "Height=" << mHeight << '\n'
              << "Bits  =" << mBits << '\n'
              << "Data  =" << reinterpret_cast<uintptr_t>(mData) << '\n';
}
