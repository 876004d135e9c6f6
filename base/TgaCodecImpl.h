/*
 * Reads a TGA picture in one forward pass and writes run-length coded ones, whole or row by row.
 * Reading takes header, image ID, colour map and pixels in file order, sets the picture's members
 * after the last check, then swaps red and blue and flips bottom-up rows. Both ways of writing
 * share MakeHeader and CompressRows, so depth, size and palette must be set before the header goes
 * out. Row by row, the order is OpenWriteLine, one WriteLine for each row, CloseWriteLine, with
 * mLineFile open in between. The Rules parameter decides on tracing and 32-bit support.
 */
#pragma once

// The TGA codec's implementation; included only by the files that compile the codec for
// a library set.

#include "CGraflibTgaT.h"
#include "CTgaKompressor.h"
#include "TraceHooks.h"

#include <cstdint>
#include <cstring>
#include <ios>
#include <memory>

namespace NTgaCodec {

// Low byte first: the bytes 34 12 (hex) give 0x1234. The result lies in 0 to 65535; a caller that
// wants a signed field has to cast it.
inline int Le16(const unsigned char *p)
{
    return p[0] | p[1] << 8;
}

// Stores the low 16 bits of v; higher bits are dropped without notice.
inline void PutLe16(unsigned char *p, int v)
{
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

template <class Rules>
void Trace(const char *text, const char *text2 = nullptr)
{
    // Decided at compile time, so rules without tracing get an empty function.
    if constexpr (SImageRules<Rules>::kTraces) {
        if (text2)
            GlobalDebug(text, text2, TRACE_TGA);
        else
            GlobalDebug(text, TRACE_TGA);
    }
}

// Decodes run-length data of `bytesPerPixel`-byte pixels.
inline bool Decompress(int bytesPerPixel, const unsigned char *src, int64_t srcBytes, unsigned char *dst,
                       int64_t pixels)
{
    switch (bytesPerPixel) {
    case 1:
        return CTgaKompressor<unsigned char>::Decompress(src, srcBytes, dst, pixels);
    case 2:
        return CTgaKompressor<unsigned short>::Decompress(src, srcBytes, dst, pixels);
    case 3:
        return CTgaKompressor<CPixel24>::Decompress(src, srcBytes, dst, pixels);
    // Takes 4 and whatever else is passed; Read has limited the depth to 8, 16, 24 or 32 bits
    // before it gets here.
    default:
        return CTgaKompressor<CPixel32>::Decompress(src, srcBytes, dst, pixels);
    }
}

// One colour-map entry of 15, 16, 24 or 32 bits as three bytes in the file's order
// (blue, green, red); 5-bit channels are widened to 8 bits.
inline void MapEntry(const unsigned char *e, int entryBytes, unsigned char *out)
{
    if (entryBytes == 2) {
        const int v = Le16(e);
        // Blue sits in the lowest five bits; the top bit of the entry is ignored.
        const int channel[3] = { v & 0x1f, (v >> 5) & 0x1f, (v >> 10) & 0x1f };
        // Repeating the upper three bits at the bottom stretches 0..31 over the full 0..255: 31
        // gives 248 | 7 = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
        for (int k = 0; k < 3; ++k)
            out[k] = static_cast<unsigned char>(channel[k] << 3 | channel[k] >> 2);
    } else {
        // A four-byte entry loses its last byte here, since the palette holds three bytes an
        // entry.
        std::memcpy(out, e, 3);
    }
}

} // namespace NTgaCodec

template <class Rules>
bool CGraflibTgaT<Rules>::Writable(unsigned bits)
{
    return bits == 8 || bits == 16 || bits == 24 || (bits == 32 && SImageRules<Rules>::kTga32);
}

template <class Rules>
bool CGraflibTgaT<Rules>::Read(const char *path, SFileReadInfo *info)
{
    using NTgaCodec::Le16;
    using NTgaCodec::Trace;
    Trace<Rules>("CGraflibTga::Read START ");
    Trace<Rules>("Filename=", path ? path : "");

    // Stays unopened when the caller supplies an open file; otherwise it closes with this
    // function's scope.
    FileIO own;
    FileIO *file = &own;
    int64_t length;
    if (info) {
        Trace<Rules>(" fri != NULL");
        if (info->mFile)
            file = info->mFile;
        else if (!path || !own.OpenFileRead(path, std::ios::binary)) {
            this->RecordError(GRAFLIB_CANNOT_READ, "Read", path);
            return false;
        }
        if constexpr (SImageRules<Rules>::kTraces) {
            GlobalDebugT("mFilePosition=", info->mFilePosition, TRACE_TGA);
            GlobalDebugT("mFileSize=", info->mFileSize, TRACE_TGA);
        }
        // The picture may lie inside a larger file, so the caller's position is its start and the
        // caller's size its length. The position applies to a file opened here as well.
        file->SetReadPos(int64_t(info->mFilePosition));
        length = info->mFileSize;
    } else {
        if (!path || !own.OpenFileRead(path, std::ios::binary)) {
            this->RecordError(GRAFLIB_CANNOT_READ, "Read", path);
            return false;
        }
        length = FileIO::GetFileSize(path);
    }

    // Usable at each step below because the picture's members are assigned after the last check: a
    // failed read leaves size, depth and pixel pointer as they were.
    auto fail = [&](EGraflibError code) {
        this->RecordError(code, "Read", path);
        return false;
    };
    unsigned char header[18];
    if (!file->ReadBytes(header, 18) || file->IsEof())
        return fail(GRAFLIB_CANNOT_READ);
    const int idLength = header[0];
    const int mapType = header[1];
    const int type = header[2];
    const int mapFirst = Le16(header + 3);
    const int mapLength = Le16(header + 5);
    const int mapEntryBits = header[7];
    // The cast makes stored values from 32768 up negative (65535 becomes -1), so the lower bound
    // of the size check refuses them.
    const int width = int16_t(Le16(header + 12));
    const int height = int16_t(Le16(header + 14));
    const unsigned bits = header[16];
    const int descriptor = header[17];

    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        return fail(GRAFLIB_UNSUPPORTED_TYPE);
    if (!(bits == 8 || bits == 16 || bits == 24 || (bits == 32 && SImageRules<Rules>::kTga32)))
        return fail(GRAFLIB_UNSUPPORTED);
    // Sizes from the header are signed 16-bit; only 1 .. kMaxSide is a picture.
    if (width < 1 || height < 1 || width > Base::kMaxSide || height > Base::kMaxSide)
        return fail(GRAFLIB_UNSUPPORTED);
    // 8 bits are grey or colour-mapped (1, 3, 9, 11); 16, 24 and 32 bits true colour (2, 10).
    const bool eightBitType = type == 1 || type == 3 || type == 9 || type == 11;
    if ((bits == 8) != eightBitType)
        return fail(GRAFLIB_UNSUPPORTED_TYPE);

    // The image ID comes before the colour map.
    unsigned char skipped[255];
    // The length is a single byte, so 255 bytes hold the longest ID.
    if (idLength > 0 && !file->ReadBytes(skipped, idLength))
        return fail(GRAFLIB_CANNOT_READ);

    std::unique_ptr<unsigned char[]> palette;
    int64_t mapBytes = 0;
    if (mapType == 1) {
        // 15 needs its own case because 15 / 8 would give 1. 16, 24 and 32 give 2, 3 and 4; an
        // 8-bit entry gives 1 and is refused below.
        const int entryBytes = mapEntryBits == 15 ? 2 : mapEntryBits / 8;
        if (entryBytes < 2 || entryBytes > 4)
            return fail(GRAFLIB_UNSUPPORTED);
        mapBytes = int64_t(mapLength) * entryBytes;
        // The extra byte keeps the block from being empty when the map has no entries.
        std::unique_ptr<unsigned char[]> map(new unsigned char[size_t(mapBytes) + 1]);
        // The map is read for true-colour pictures too, although they don't use it, because the
        // pixels follow it in the file.
        if (mapBytes > 0 && (!file->ReadBytes(map.get(), int(mapBytes)) || file->IsEof()))
            return fail(GRAFLIB_CANNOT_READ);
        if (bits == 8) {
            // Zeroed, so an index the map doesn't cover is black. Entries past index 255 are
            // dropped: a map of 20 entries starting at 250 fills 250 to 255.
            palette.reset(new unsigned char[768]());
            for (int i = 0; i < mapLength && mapFirst + i < 256; ++i)
                NTgaCodec::MapEntry(map.get() + i * entryBytes, entryBytes, palette.get() + (mapFirst + i) * 3);
        }
    }

    const int bpp = int(bits / 8);
    const int64_t pixels = int64_t(width) * height;
    // What the given length leaves for the pixels. It turns negative when the length is too short
    // for header, ID and map; both branches below refuse that before they allocate.
    const int64_t dataLength = length - 18 - idLength - mapBytes;
    const bool runLength = type >= 9;
    unsigned char *target = nullptr;
    // For 100 x 100 pixels of 24 bits the cap is 10000 * (3 + 1) = 40000 bytes, however much data
    // follows in the file.
    if (runLength) {
        // Never more than the longest coding of the picture: one packet per pixel.
        const int64_t readLength = dataLength < pixels * (bpp + 1) ? dataLength : pixels * (bpp + 1);
        if (readLength <= 0)
            return fail(GRAFLIB_CANNOT_READ);
        std::unique_ptr<unsigned char[]> data(new unsigned char[size_t(readLength)]);
        if (!file->ReadBytes(data.get(), int(readLength)) || file->IsEof())
            return fail(GRAFLIB_CANNOT_READ);
        // A caller's buffer must hold width * height * bpp bytes, as its size isn't known here.
        // The data is decoded straight into it, so its contents are not reliable after a failure.
        unsigned char *callerBuffer = info ? static_cast<unsigned char *>(info->mBuffer) : nullptr;
        target = callerBuffer ? callerBuffer : new unsigned char[size_t(pixels * bpp)];
        if (!NTgaCodec::Decompress(bpp, data.get(), readLength, target, pixels)) {
            // Only a block allocated here may be freed; the caller's buffer stays with the caller.
            if (target != callerBuffer)
                delete[] target;
            return fail(GRAFLIB_CANNOT_READ);
        }
    } else {
        if (dataLength < pixels * bpp)
            return fail(GRAFLIB_CANNOT_READ);
        std::unique_ptr<unsigned char[]> data(new unsigned char[size_t(pixels * bpp)]);
        if (!file->ReadBytes(data.get(), int(pixels * bpp)) || file->IsEof())
            return fail(GRAFLIB_CANNOT_READ);
        // The block now outlives the unique_ptr and is handed to mData below.
        target = data.release();
    }

    this->mData = target;
    // Null unless an 8-bit picture came with a colour map.
    this->AdoptPalette(palette.release());
    this->mWidth = width;
    this->mHeight = height;
    this->mBits = bits;
    // The swap and the flip take no arguments and work on the members, so those must be set first.
    if (bits == 24 || bits == 32)
        this->SwapRedBlue();
    // Neither origin bit set: the rows are stored bottom-up.
    if ((descriptor & 0x30) == 0)
        this->Yflip();
    Trace<Rules>("CGraflibTga::Read OK ");
    return true;
}

// Fills the header for run-length data: type 9 with a palette, 11 for grey, 10 for true colour,
// and 0 for a depth that can't be written.
template <class Rules>
void CGraflibTgaT<Rules>::MakeHeader(unsigned char header[18]) const
{
    std::memset(header, 0, 18);
    const bool mapped = this->mBits == 8 && this->mPalette;
    header[1] = mapped ? 1 : 0;
    if (this->mBits == 8)
        header[2] = mapped ? 9 : 11;
    else if (Writable(this->mBits))
        header[2] = 10;
    if (mapped) {
        // Announces 256 entries of 24 bits, which are the 768 palette bytes the callers must write
        // right after the header when header[1] is 1.
        NTgaCodec::PutLe16(header + 5, 256);
        header[7] = 24;
    }
    NTgaCodec::PutLe16(header + 12, this->mWidth);
    NTgaCodec::PutLe16(header + 14, this->mHeight);
    header[16] = static_cast<unsigned char>(this->mBits);
    // Marks the rows as stored top-down, so Read doesn't flip a picture written here.
    header[17] = 0x20;
}

// Codes `rows` rows of mWidth pixels from src and returns the number of bytes put into dst. The
// size of dst isn't checked, so the caller must provide for the worst case.
template <class Rules>
int CGraflibTgaT<Rules>::CompressRows(const unsigned char *src, unsigned char *dst, int rows) const
{
    switch (this->mBits) {
    case 8:
        return CTgaKompressor<unsigned char>().Compress(src, dst, this->mWidth, rows, 0);
    case 16:
        return CTgaKompressor<unsigned short>().Compress(src, dst, this->mWidth, rows, 0);
    case 24:
        return CTgaKompressor<CPixel24>().Compress(src, dst, this->mWidth, rows, 0);
    default:
        return CTgaKompressor<CPixel32>().Compress(src, dst, this->mWidth, rows, 0);
    }
}

template <class Rules>
int CGraflibTgaT<Rules>::WriteImage(const char *path, FileIO *file)
{
    if (!Writable(this->mBits)) {
        this->RecordError(GRAFLIB_UNSUPPORTED, "Write", path);
        return 0;
    }
    if (!this->mData || this->mWidth < 1 || this->mHeight < 1)
        return 0;
    // A file passed in is written from its current position and left open, so a picture can be
    // placed among other data; a file opened here is closed again.
    FileIO own;
    if (!file) {
        if (!path || !own.OpenFileWrite(path, std::ios::binary)) {
            this->RecordError(GRAFLIB_CANNOT_WRITE, "Write", path);
            return 0;
        }
        file = &own;
    }
    unsigned char header[18];
    MakeHeader(header);
    // Twice the picture holds even a packet for every single pixel.
    const int64_t bytes = int64_t(this->mWidth) * this->mHeight * (this->mBits / 8);
    // The tightest case is 8 bits, where a lone pixel costs one packet byte plus one pixel byte.
    // At 24 bits it is 4 bytes against the 6 reserved.
    std::unique_ptr<unsigned char[]> packed(new unsigned char[size_t(bytes * 2)]);
    const int length = CompressRows(this->mData, packed.get(), this->mHeight);
    file->WriteBytes(header, 18);
    if (header[1] == 1)
        file->WriteBytes(this->mPalette, 768);
    file->WriteBytes(packed.get(), length);
    if (file == &own)
        own.CloseFile();
    return 18 + length;
}

// Writes the header at once, with the full mHeight in it. The caller must then deliver exactly
// that many rows, top row first, since the rows aren't counted.
template <class Rules>
bool CGraflibTgaT<Rules>::OpenWriteLine(const char *path)
{
    if (!Writable(this->mBits)) {
        this->RecordError(GRAFLIB_UNSUPPORTED, "OpenWriteLine", path);
        // The globe program has no coder for the depth and writes nothing; the tile set
        // still writes the header, with image type 0.
        if constexpr (!SImageRules<Rules>::kTileCodecs)
            return false;
    }
    if (!path || !mLineFile.OpenFileWrite(path, std::ios::binary))
        return false;
    unsigned char header[18];
    MakeHeader(header);
    mLineFile.WriteBytes(header, 18);
    if (header[1] == 1)
        mLineFile.WriteBytes(this->mPalette, 768);
    return true;
}

template <class Rules>
bool CGraflibTgaT<Rules>::WriteLine(const void *row)
{
    if (!Writable(this->mBits)) {
        this->RecordError(GRAFLIB_UNSUPPORTED, "WriteLine", nullptr);
        return false;
    }
    const int64_t rowBytes = int64_t(this->mWidth) * (this->mBits / 8);
    // Twice the row covers one packet for each pixel; the two extra bytes keep the block from
    // being empty at width 0.
    std::unique_ptr<unsigned char[]> packed(new unsigned char[size_t(rowBytes * 2 + 2)]);
    const int length = CompressRows(static_cast<const unsigned char *>(row), packed.get(), 1);
    return mLineFile.WriteBytes(packed.get(), length);
}

template <class Rules>
void CGraflibTgaT<Rules>::CloseWriteLine()
{
    mLineFile.CloseFile();
}
