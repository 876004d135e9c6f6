/*
 * Stores pictures as records inside a file: four header bytes with a flag and the depth, then
 * either the size and one pixel value for a uniform picture, or the length and bytes of a WebP
 * stream. Reading decodes the whole record into mLineBuffer, from which Read takes it over as
 * mData or ReadLine copies row after row. Writing collects rows in the same buffer and encodes
 * them in CloseWriteLine. Since both directions share the buffer and mNextLine, an object can do
 * one of them at a time.
 */
#include "CGraflibWebp.h"

#include "NLittleEndian.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Tile {

namespace {

// Bit 0 of the third header byte: the record holds one pixel value instead of a WebP stream.
constexpr unsigned char kUniformFlag = 1;

// Bytes of one pixel value for the depths a record can hold; 0 for any other depth.
int ValueBytes(unsigned bits)
{
    return (bits == 8 || bits == 24 || bits == 32) ? int(bits / 8) : 0;
}

} // namespace

// Rows collected without a CloseWriteLine are dropped, not encoded.
CGraflibWebp::~CGraflibWebp()
{
    FreeLineBuffer();
}

// Resets the row position too, so the next pass starts at the first row.
void CGraflibWebp::FreeLineBuffer()
{
    delete[] mLineBuffer;
    mLineBuffer = nullptr;
    mNextLine = 0;
}

// True means that the file could be opened. A damaged record also gives true, with a null mData
// and a size of 0 x 0, so callers must look at those.
bool CGraflibWebp::Read(const char *path, SFileReadInfo *info)
{
    mReadOffset = info ? int(info->mFilePosition) : 0;
    const bool opened = OpenReadLine(path);
    if (opened) {
        mData = mLineBuffer;
        // The block belongs to mData now; without this the next FreeLineBuffer would free it a
        // second time.
        mLineBuffer = nullptr;
        mNextLine = 0;
    }
    return opened;
}

bool CGraflibWebp::OpenReadLine(const char *path)
{
    FileIO file;
    if (!path || !file.OpenFileRead(path, std::ios::binary))
        return false;
    file.SetReadPos2(0, std::ios::end);
    const int64_t size = file.GetReadPos();
    file.Clear();
    FreeLineBuffer();
    // DecodeRecord sets the size again on success only, so a record that can't be decoded leaves
    // an empty picture.
    mWidth = 0;
    mHeight = 0;
    if (mReadOffset >= 0 && size >= mReadOffset && file.SetReadPos(mReadOffset))
        DecodeRecord(file, path, size - mReadOffset);
    file.CloseFile();
    return true;
}

// Everything read from the file is checked against the bytes that are there and WebP's
// own size limit before anything is allocated: a damaged record gives no pixels.
void CGraflibWebp::DecodeRecord(FileIO &file, const char *path, int64_t left)
{
    unsigned char header[4];
    if (left < 4 || !file.ReadBytes(header, 4))
        return;
    // `left` is kept in step with the reads, so each later length is compared with the bytes that
    // really remain.
    left -= 4;
    mBits = header[3];
    const int valueBytes = ValueBytes(mBits);

    if (header[2] & kUniformFlag) {
        unsigned char sizes[8];
        unsigned char value[4] = {};
        // A 24-bit uniform record needs 8 + 3 = 11 more bytes: width, height and the value.
        if (valueBytes == 0 || left < 8 + valueBytes) {
            SetError(GRAFLIB_UNSUPPORTED, "ReadEmptyData", path);
            return;
        }
        file.ReadBytes(sizes, 8);
        file.ReadBytes(value, valueBytes);
        const int32_t width = NLittleEndian::Get32(sizes);
        const int32_t height = NLittleEndian::Get32(sizes + 4);
        if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
            SetError(GRAFLIB_UNSUPPORTED, "ReadEmptyData", path);
            return;
        }
        const int64_t count = int64_t(width) * height;
        mLineBuffer = new unsigned char[count * valueBytes];
        for (int64_t i = 0; i < count; ++i)
            std::memcpy(mLineBuffer + i * valueBytes, value, valueBytes);
        mWidth = width;
        mHeight = height;
        return;
    }

    unsigned char lengthBytes[4];
    if (valueBytes == 0 || left < 4) {
        SetError(GRAFLIB_UNSUPPORTED, "OpenReadLine", nullptr);
        return;
    }
    file.ReadBytes(lengthBytes, 4);
    left -= 4;
    const int32_t n = NLittleEndian::Get32(lengthBytes);
    // Also refuses the length 0 that WriteRecord stores when the encoder gave nothing.
    if (n <= 0 || n > left) {
        SetError(GRAFLIB_UNSUPPORTED, "OpenReadLine", nullptr);
        return;
    }
    std::vector<uint8_t> stream(static_cast<size_t>(n));
    file.ReadBytes(stream.data(), n);

    int width = 0;
    int height = 0;
    // WebPGetInfo looks at the stream's header without decoding, so an oversized picture is turned
    // away before its pixels are allocated.
    if (!WebPGetInfo(stream.data(), stream.size(), &width, &height) || width < 1 || width > kMaxSide
        || height < 1 || height > kMaxSide)
        return;
    const int64_t count = int64_t(width) * height;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[count * valueBytes]);
    if (mBits == 8) {
        // Grey travels in the red channel of an RGB picture.
        std::unique_ptr<uint8_t, void (*)(void *)> rgb(WebPDecodeRGB(stream.data(), stream.size(), &width, &height), WebPFree);
        if (!rgb)
            return;
        for (int64_t i = 0; i < count; ++i)
            pixels[i] = rgb.get()[i * 3];
    } else {
        // Decoded straight into the picture's buffer: no second copy of the tile.
        const size_t bytes = size_t(count * valueBytes);
        // Rows are packed without padding, so stride * height is exactly the size of the buffer.
        // The record's depth, not the stream, decides between three and four channels.
        const int stride = width * valueBytes;
        const uint8_t *done = mBits == 32
            ? WebPDecodeRGBAInto(stream.data(), stream.size(), pixels.get(), bytes, stride)
            : WebPDecodeRGBInto(stream.data(), stream.size(), pixels.get(), bytes, stride);
        if (!done)
            return;
    }
    mLineBuffer = pixels.release();
    mWidth = width;
    mHeight = height;
}

// Returns false once the last row has been handed out, or when the record gave no pixels.
bool CGraflibWebp::ReadLine(void *row)
{
    const int64_t line = LineBytes();
    if (!mLineBuffer || !row || line <= 0 || mNextLine + line > BufferBytes())
        return false;
    std::memcpy(row, mLineBuffer + mNextLine, size_t(line));
    mNextLine += line;
    return true;
}

void CGraflibWebp::CloseReadLine()
{
    FreeLineBuffer();
}

// Size and depth must be set before, because the buffer is laid out from them here. In append mode
// the record goes behind those already in the file.
bool CGraflibWebp::OpenWriteLine(const char *path)
{
    FreeLineBuffer();
    const bool opened = path
        && (mAppendMode ? mFile.OpenFileAppend(path, std::ios::binary)
                        : mFile.OpenFileWrite(path, std::ios::binary));
    if (!opened) {
        SetError(GRAFLIB_CANNOT_WRITE, "OpenWriteLine", path);
        return false;
    }
    mWritePath = path;
    const int64_t bytes = BufferBytes();
    // Zeroed, so rows that are never delivered are written as zeros.
    mLineBuffer = new unsigned char[bytes > 0 ? bytes : 1]();
    return true;
}

// Only copies the row; nothing reaches the file before CloseWriteLine. Rows beyond the picture's
// height are refused.
bool CGraflibWebp::WriteLine(const void *row)
{
    const int64_t line = LineBytes();
    if (!mLineBuffer || !row || line <= 0 || mNextLine + line > BufferBytes())
        return false;
    std::memcpy(mLineBuffer + mNextLine, row, size_t(line));
    mNextLine += line;
    return true;
}

void CGraflibWebp::CloseWriteLine()
{
    // Makes a second call, or one after a failed open, do nothing.
    if (!mFile.IsOpenForWriting())
        return;
    // Must come first: it needs both the collected rows and the open file.
    WriteRecord();
    FreeLineBuffer();
    mFile.CloseFile();
}

void CGraflibWebp::WriteRecord()
{
    unsigned char header[16] = { 'W', 'P', 0, static_cast<unsigned char>(mBits) };
    const int valueBytes = ValueBytes(mBits);

    // A 256 x 256 picture of a single RGB colour takes 12 + 3 = 15 bytes this way. With four value
    // bytes the record fills the 16-byte header array exactly.
    if (TestDataEqual()) {
        header[2] = kUniformFlag;
        NLittleEndian::Put32(header + 4, mWidth);
        NLittleEndian::Put32(header + 8, mHeight);
        if (BufferBytes() > 0)
            std::memcpy(header + 12, mLineBuffer, valueBytes);
        mFile.WriteBytes(header, 12 + valueBytes);
        return;
    }

    uint8_t *encoded = nullptr;
    size_t n = 0;
    const float quality = float(mQuality);
    if (mBits == 32) {
        n = WebPEncodeRGBA(mLineBuffer, mWidth, mHeight, mWidth * 4, quality, &encoded);
    } else if (mBits == 24) {
        n = WebPEncodeRGB(mLineBuffer, mWidth, mHeight, mWidth * 3, quality, &encoded);
    } else if (mBits == 8) {
        std::unique_ptr<unsigned char[]> rgb(Convert8BitTo24(mLineBuffer));
        n = WebPEncodeRGB(rgb.get(), mWidth, mHeight, mWidth * 3, quality, &encoded);
    } else {
        SetError(GRAFLIB_UNSUPPORTED, "CloseWriteLine", mWritePath.c_str());
    }
    // n is still 0 if the encoder failed or the depth is unsupported; the record then consists of
    // these 8 bytes, and DecodeRecord refuses it.
    NLittleEndian::Put32(header + 4, int32_t(n));
    mFile.WriteBytes(header, 8);
    if (n > 0)
        mFile.WriteBytes(encoded, int(n));
    WebPFree(encoded);
}

bool CGraflibWebp::TestDataEqual() const
{
    const int valueBytes = ValueBytes(mBits);
    // Has to be ruled out first, since a step of 0 would keep the loop below from ever advancing.
    if (valueBytes == 0) {
        SetError(GRAFLIB_UNSUPPORTED, "TestDataEqual", nullptr);
        return false;
    }
    const int64_t bytes = BufferBytes();
    // An empty picture counts as uniform, so the encoder isn't called for it.
    if (bytes <= 0)
        return true;
    if (!mLineBuffer)
        return false;
    for (int64_t i = valueBytes; i < bytes; i += valueBytes)
        if (std::memcmp(mLineBuffer + i, mLineBuffer, valueBytes) != 0)
            return false;
    return true;
}

// Keeps the red byte of each pixel and ignores the other two. The caller must free the result with
// delete[].
unsigned char *CGraflibWebp::Convert24BitTo8(const unsigned char *rgb) const
{
    const int64_t count = int64_t(mWidth) * mHeight;
    unsigned char *grey = new unsigned char[count > 0 ? count : 1];
    for (int64_t i = 0; i < count; ++i)
        grey[i] = rgb[i * 3];
    return grey;
}

// Grey 200 becomes 200, 0, 0, matching the red channel that DecodeRecord reads back. The caller
// owns the array; other depths give null.
unsigned char *CGraflibWebp::Convert8BitTo24(const unsigned char *grey) const
{
    if (mBits != 8)
        return nullptr;
    const int64_t count = int64_t(mWidth) * mHeight;
    unsigned char *rgb = new unsigned char[count > 0 ? count * 3 : 1]();
    for (int64_t i = 0; i < count; ++i)
        rgb[i * 3] = grey[i];
    return rgb;
}

int CGraflibWebp::WriteImage(const char *path, FileIO * /*file*/)
{
    if (!OpenWriteLine(path))
        return 0;
    const int64_t line = LineBytes();
    // Without pixels the zeroed buffer is written as it is, which makes a uniform record of zeros.
    if (mData)
        for (int y = 0; y < mHeight; ++y)
            WriteLine(mData + y * line);
    CloseWriteLine();
    return 1;
}

} // namespace Tile
