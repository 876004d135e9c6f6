/*
 * Reads and writes TIFF pictures through libtiff, whole or row by row. Whole-picture reading is
 * built on the row reader: Read opens, pulls each row into mData and closes again, while
 * WriteImage uses a handle of its own. The row modes share mTiff and mLine, so one object serves
 * one open picture at a time, and rows pass strictly top to bottom. A picture inside a larger file
 * is read through a memory stream, which must outlive the libtiff handle using it.
 */
#include "CGraflibTiff.h"

#include "CTiffMemoryStream.h"
#include "TraceHooks.h"

#include <cstring>
#include <mutex>
#include <sstream>

namespace {

// libtiff's warnings (unknown tags, odd but readable files) are of no use to the user;
// its handler is process-wide, so it is switched off once.
void SilenceTiffWarnings()
{
    static std::once_flag once;
    std::call_once(once, [] { TIFFSetWarningHandler(nullptr); });
}

// Must run before the first scanline is written, because libtiff lays out its strips from these
// tags.
void SetWriteTags(TIFF *tiff, int width, int height, unsigned bits)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    switch (bits) {
    case 1:
    case 8:
    case 16:
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(bits));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
        break;
    // Colour depths are split into 8-bit samples: 24 bits gives 24 / 8 = 3 samples per pixel, 32
    // bits gives 4.
    case 24:
    case 32:
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(bits / 8));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
        break;
    default:
        break;
    }
    // One row per strip makes each row an LZW unit of its own.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(1));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
    TIFFSetField(tiff, TIFFTAG_FILLORDER, uint16_t(FILLORDER_LSB2MSB));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
}

bool WritableDepth(unsigned bits)
{
    return bits == 1 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

CGraflibTiff::CGraflibTiff()
{
    SilenceTiffWarnings();
}

CGraflibTiff::~CGraflibTiff()
{
    // The image buffer is the holder's; only what a row mode left open goes.
    if (mScanline)
        _TIFFfree(mScanline);
    // Closing comes before mCache is destroyed with the members, since libtiff still calls into
    // that stream while closing.
    if (mTiff)
        TIFFClose(mTiff);
}

int CGraflibTiff::TraceLevel() const
{
    return int(GlobalDebugValue);
}

// Rounds up to whole bytes without further padding: 10 pixels of 1 bit give (10 + 7) / 8 = 2
// bytes, 5 pixels of 24 bits give 127 / 8 = 15. The multiplication is done in 64 bits.
int64_t CGraflibTiff::PackedRowBytes() const
{
    return (int64_t(mWidth) * mBits + 7) / 8;
}

bool CGraflibTiff::Read(const char *path, SFileReadInfo *info)
{
    const int level = TraceLevel();
    GlobalDebug("CGraflibTiff::Read START ", path ? path : "", level);
    // The position and size must be stored before OpenReadLine, which chooses between the memory
    // stream and the plain file by mFromCache.
    if (info) {
        mCacheOffset = int64_t(info->mFilePosition);
        mCacheSize = info->mFileSize;
        mFromCache = true;
    }
    if (!OpenReadLine(path))
        return false;

    const int64_t rowBytes = PackedRowBytes();
    // The buffer starts zeroed, so after a failed row the rest of the picture is zero rather than
    // random. It stays in mData even when false is returned.
    mData = new unsigned char[size_t(rowBytes * mHeight)]();
    bool ok = true;
    for (int y = 0; y < mHeight; ++y) {
        if (!ReadLine(mData + rowBytes * y)) {
            GlobalDebugT("***** CGraflibTiff::Read failed line=", y, level);
            ok = false;
            break;
        }
    }
    CloseReadLine();
    GlobalDebugT("CGraflibTiff::Read OK r=", int(ok), level);
    return ok;
}

bool CGraflibTiff::OpenReadLine(const char *path)
{
    const int level = TraceLevel();
    // Drops whatever an earlier read left open. It also nulls mTiff, so a null path falls into the
    // failure branch below.
    CloseReadLine();
    if (path)
        mTiff = mFromCache ? GetTiffFromCache(path, mCacheOffset, mCacheSize) : TIFFOpen(path, "r");
    if (!mTiff) {
        GlobalDebug("***** CGraflibTiff::OpenReadLine FAILED File=", path ? path : "", TRACE_FILES);
        CloseReadLine();
        return false;
    }

    // TIFFGetField leaves a variable alone when it has no value for the tag; the zeros then make a
    // missing width or height fail the range check.
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample = 0;
    uint16_t compression = 0;
    uint16_t samplesPerPixel = 0;
    uint16_t photometric = 0;
    mFillOrder = 0;
    TIFFGetField(mTiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(mTiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(mTiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetField(mTiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(mTiff, TIFFTAG_FILLORDER, &mFillOrder);
    TIFFGetField(mTiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetField(mTiff, TIFFTAG_PHOTOMETRIC, &photometric);

    // The tags of a damaged or hostile file size every buffer that follows: check them
    // in 64 bits before anything is allocated. A scanline longer than the row the codec
    // announces would overrun the caller's rows.
    const int64_t bits = int64_t(samplesPerPixel) * bitsPerSample;
    const int64_t scanline = TIFFScanlineSize64(mTiff);
    // Same rounding as PackedRowBytes, computed from the file's tags because the members are not
    // set until the checks have passed.
    const int64_t rowBytes = (int64_t(width) * bits + 7) / 8;
    if (width < 1 || width > uint32_t(kMaxSide) || height < 1 || height > uint32_t(kMaxSide) || bits < 1
        || bits > kMaxBits || scanline < 1 || scanline > rowBytes) {
        std::stringstream line;
        line << "***** CGraflibTiff::OpenReadLine unusable picture W=" << width << " H=" << height
             << " Bits=" << bits << " File=" << (path ? path : "");
        GlobalDebug(line, level);
        CloseReadLine();
        return false;
    }

    // Members change only after the checks, so a refused picture leaves the previous size and
    // depth in place.
    mScanlineSize = int(scanline);
    mBits = unsigned(bits);
    mWidth = int(width);
    mHeight = int(height);
    mScanline = static_cast<unsigned char *>(_TIFFmalloc(mScanlineSize));
    mLine = 0;
    mError = 0;
    if (!mScanline) {
        CloseReadLine();
        return false;
    }
    GlobalDebugT("  tiff witdh =", mWidth, level);
    GlobalDebugT("  tiff height=", mHeight, level);
    GlobalDebugT("  tiff bits  =", mBits, level);
    GlobalDebugT("  tiff mScanlineSize  =", mScanlineSize, level);
    return true;
}

// Needs a successful OpenReadLine and a row of at least mScanlineSize bytes. mLine advances only
// on success, so a further call after a failure tries the same row again; mError stays set until
// the next successful open.
bool CGraflibTiff::ReadLine(void *row)
{
    if (!mTiff || !mScanline || !row || mLine >= mHeight
        || TIFFReadScanline(mTiff, mScanline, uint32_t(mLine), 0) < 0) {
        mError = 1;
        return false;
    }
    ++mLine;
    std::memcpy(row, mScanline, size_t(mScanlineSize));
    return true;
}

void CGraflibTiff::CloseReadLine()
{
    if (mScanline)
        _TIFFfree(mScanline);
    mScanline = nullptr;
    if (mTiff)
        TIFFClose(mTiff);
    mTiff = nullptr;
    // The stream goes last: TIFFClose calls its close procedure, so freeing it earlier would leave
    // libtiff with a dangling pointer.
    mCache.reset();
}

TIFF *CGraflibTiff::GetTiffFromCache(const char *path, int64_t offset, int size)
{
    const int level = TraceLevel();
    // Held in a member because libtiff keeps only the raw pointer passed to TIFFClientOpen. Each
    // failure below releases it again.
    mCache = std::make_unique<CTiffMemoryStream>(path, offset, size);
    // A cache file that cannot be read there leaves nothing to test: fail at once.
    if (!mCache->IsValid()) {
        GlobalDebug("***** GetTiffFromCache FAILED (read)", path ? path : "", level);
        mCache.reset();
        return nullptr;
    }
    if (!mCache->IsLittleEndianTiff()) {
        GlobalDebug("***** GetTiffFromCache FAILED (II-Test)", path ? path : "", level);
        mCache.reset();
        return nullptr;
    }
    TIFF *tiff = TIFFClientOpen(path, "rb", mCache.get(), CTiffMemoryStream::ReadProc,
                                CTiffMemoryStream::WriteProc, CTiffMemoryStream::SeekProc,
                                CTiffMemoryStream::CloseProc, CTiffMemoryStream::SizeProc,
                                CTiffMemoryStream::MapProc, CTiffMemoryStream::UnmapProc);
    if (!tiff) {
        GlobalDebug("***** TIFFClientOpen FAILED", level);
        mCache.reset();
    }
    return tiff;
}

// Returns null for a null path, an unsupported depth or an empty size before TIFFOpen, so an
// existing file is not truncated in those cases. The caller owns the handle.
TIFF *CGraflibTiff::CreateForWriting(const char *path) const
{
    if (!path || !WritableDepth(mBits) || mWidth < 1 || mHeight < 1)
        return nullptr;
    TIFF *tiff = TIFFOpen(path, "w");
    if (tiff)
        SetWriteTags(tiff, mWidth, mHeight, mBits);
    return tiff;
}

// Returns 1 or 0, not a length, and ignores the file argument. Rows are taken from mData at the
// PackedRowBytes stride, the same layout Read produces.
int CGraflibTiff::WriteImage(const char *path, FileIO * /*file*/)
{
    if (!mData)
        return false;
    TIFF *tiff = CreateForWriting(path);
    if (!tiff)
        return false;
    const int64_t rowBytes = PackedRowBytes();
    bool ok = true;
    for (int y = 0; y < mHeight && ok; ++y)
        ok = TIFFWriteScanline(tiff, mData + rowBytes * y, uint32_t(y), 0) == 1;
    // Reached after a failed row too, so the handle is released either way.
    TIFFClose(tiff);
    return ok;
}

bool CGraflibTiff::OpenWriteLine(const char *path)
{
    CloseWriteLine();
    mTiff = CreateForWriting(path);
    mLine = 0;
    return mTiff != nullptr;
}

// Expects PackedRowBytes bytes per row and refuses rows beyond mHeight.
bool CGraflibTiff::WriteLine(const void *row)
{
    if (!mTiff || !row || mLine >= mHeight)
        return false;
    // Without a predictor the LZW coder leaves the row as it is.
    const bool ok = TIFFWriteScanline(mTiff, const_cast<void *>(row), uint32_t(mLine), 0) == 1;
    // Counts failed rows as well, unlike ReadLine, so the next call writes to the following row.
    ++mLine;
    return ok;
}

void CGraflibTiff::CloseWriteLine()
{
    if (mTiff)
        TIFFClose(mTiff);
    mTiff = nullptr;
}

// Answers only for bits per sample, which is per channel: a 24-bit picture with three samples
// gives 8. Zero means another tag, a null path or a file that did not open.
int CGraflibTiff::GetTiffTag(const char *path, int tag)
{
    if (!path || tag != TIFFTAG_BITSPERSAMPLE)
        return 0;
    SilenceTiffWarnings();
    TIFF *tiff = TIFFOpen(path, "r");
    if (!tiff)
        return 0;
    uint16_t bitsPerSample = 0;
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFClose(tiff);
    return bitsPerSample;
}
