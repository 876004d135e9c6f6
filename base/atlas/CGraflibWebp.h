#pragma once

#include "TileImages.h"

#include <cstdint>
#include <string>

namespace Tile {

// Map tiles in the WebP record of "WEBP" picture containers. A record starts with "W",
// "P", a flag byte and the bits per pixel (8, 24 or 32). A picture whose pixels all have
// one value (flag bit 0) stores only width, height and that value; any other holds the
// length n and n bytes of a lossy WebP bitstream: RGBA for 32 bits, RGB for 24, and for
// 8 bits an RGB picture whose red channel carries the grey value. Numbers are 32-bit
// little-endian.
//
// Records are read whole (Read, also at an offset inside a larger file) or line by line,
// and written whole or line by line; the line writer appends to an existing file when the
// append mode is set, so that the tiles of a container can be collected in its data file.
// Failures go to the tile set's error record.
class CGraflibWebp : public CGraflib
{
public:
    // WebP's own limit for a side; a record claiming more is damaged.
    static constexpr int kMaxSide = 16383;

    CGraflibWebp() = default;
    ~CGraflibWebp() override;
    CGraflibWebp(const CGraflibWebp &) = delete;
    CGraflibWebp &operator=(const CGraflibWebp &) = delete;

    // Reads the record at info->mFilePosition (0 without info). False when the file
    // cannot be opened; a record that cannot be decoded gives true and no pixels.
    bool Read(const char *path, SFileReadInfo *info) override;

    // Decodes one record at the read offset into the line buffer and sets width, height
    // and bits; the file is closed again before it returns.
    bool OpenReadLine(const char *path) override;
    bool ReadLine(void *row) override;
    void CloseReadLine() override;

    // Collects width x height rows of the current depth and writes them as one record.
    bool OpenWriteLine(const char *path) override;
    bool WriteLine(const void *row) override;
    void CloseWriteLine() override;

    // True when the collected picture (8, 24 or 32 bits) is one pixel value repeated.
    bool TestDataEqual() const;
    // The red channel of an RGB picture of the codec's size, as a new[] buffer.
    unsigned char *Convert24BitTo8(const unsigned char *rgb) const;
    // Grey values as RGB with the value in red; null unless the codec holds 8 bits.
    unsigned char *Convert8BitTo24(const unsigned char *grey) const;

    int mQuality = 75;

protected:
    int WriteImage(const char *path, FileIO *file) override;

private:
    int64_t LineBytes() const { return int64_t(mWidth) * mBits / 8; }
    int64_t BufferBytes() const { return LineBytes() * mHeight; }
    void FreeLineBuffer();
    // Decodes the record at the file's read position into the line buffer; `left` is
    // the number of bytes the file holds from there.
    void DecodeRecord(FileIO &file, const char *path, int64_t left);
    void WriteRecord();

    FileIO mFile;
    unsigned char *mLineBuffer = nullptr;
    int64_t mNextLine = 0;
    int mReadOffset = 0;
    std::string mWritePath;
};

} // namespace Tile
