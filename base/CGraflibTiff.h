#pragma once

#include "CGraflib.h"

#include <tiffio.h>

#include <cstdint>
#include <memory>

class CTiffMemoryStream;

// TIFF pictures through libtiff, whole or row by row, from a file of their own or from a
// TIFF stored at an offset inside a larger cache file (the globe's tile cache). Pixels
// come and go as libtiff delivers them: contiguous samples in the file's sample order,
// 1, 8, 16, 24 or 32 bits per pixel, rows of ceil(width * bits / 8) bytes.
//
// A cached picture is read with Read(cacheFile, info): info's mFilePosition and mFileSize
// say where the TIFF lies; the bytes there are copied into memory and only those are
// handed to libtiff. Cached pictures must be little-endian ("II").
//
// Pictures wider or higher than kMaxSide or deeper than kMaxBits are refused before
// anything is allocated. Failures are reported by the results and by traces at the level
// of the program's GlobalDebugValue; nothing is shown to the user. Only the globe program
// has this codec.
class CGraflibTiff : public CGraflib
{
public:
    static constexpr int kMaxSide = 16384;
    static constexpr unsigned kMaxBits = 64;

    CGraflibTiff();
    ~CGraflibTiff() override;
    CGraflibTiff(const CGraflibTiff &) = delete;
    CGraflibTiff &operator=(const CGraflibTiff &) = delete;

    // Reads the whole picture; with `info` from the cache file `path` (and every later
    // read of this object too). A row that cannot be read ends with false, the rows read
    // so far staying in the image's buffer.
    bool Read(const char *path, SFileReadInfo *info) override;

    // Row reading: OpenReadLine sets width, height and depth; each ReadLine copies the
    // next row (top row first) into `row`; CloseReadLine releases everything.
    bool OpenReadLine(const char *path) override;
    bool ReadLine(void *row) override;
    void CloseReadLine() override;

    // Row writing of a picture of the current width, height and depth, LZW compressed.
    bool OpenWriteLine(const char *path) override;
    bool WriteLine(const void *row) override;
    void CloseWriteLine() override;

    // The BitsPerSample (258) of the TIFF file `path`; 0 for any other tag and for a file
    // that cannot be opened.
    static int GetTiffTag(const char *path, int tag);

    // Opens the TIFF that lies `size` bytes long at `offset` inside the cache file `path`;
    // the copy stays in mCache until CloseReadLine. Null when the file cannot be read
    // there, the copy is no little-endian TIFF, or libtiff refuses it.
    TIFF *GetTiffFromCache(const char *path, int64_t offset, int size);

    int64_t mCacheOffset = 0;
    TIFF *mTiff = nullptr;
    unsigned char *mScanline = nullptr; // allocated with libtiff's allocator
    int mScanlineSize = 0;
    int mLine = 0;
    int mError = 0;
    int mCacheSize = -1;
    bool mFromCache = false;
    uint16_t mFillOrder = 0; // as read, for information
    std::unique_ptr<CTiffMemoryStream> mCache; // the cached picture's copy while it is open

protected:
    // Writes the whole picture to the new file `path`; `file` is not used.
    int WriteImage(const char *path, FileIO *file) override;

private:
    // Creates `path` and sets the tags for the current width, height and depth; null for
    // a depth the writer has no photometric form for, or a file it cannot create.
    TIFF *CreateForWriting(const char *path) const;
    // Bytes of one row at the current width and depth.
    int64_t PackedRowBytes() const;
    int TraceLevel() const;
};
