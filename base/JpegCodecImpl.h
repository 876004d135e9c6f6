/*
 * Decodes and encodes JPEG pictures through libjpeg, whole or row by row, from files, memory or
 * open streams. CGraphicsJpegT drives the library and keeps its objects, files and row sizes in
 * one SJpegState; CGraflibJpegT turns the results into an image's pixels, size and depth and
 * records failures. Row access runs open, lines, close on a worker kept between calls, while
 * whole-picture calls use a local worker. Library errors leave through ErrorExit, which jumps to
 * the point last armed with setjmp, so the methods that decode or encode arm their own point
 * first.
 */
#pragma once

// The JPEG codec's implementation over libjpeg (6b interface). Only the files that
// instantiate the codec for a library set include this: base/CGraflibJpeg.cpp for the
// globe set, base/atlas for the atlas sets.

#include "CGraflibJpegT.h"
#include "TraceHooks.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <jpeglib.h>

// A library error manager whose error exit jumps back to the operation that called the
// library instead of ending the process.
struct SJpegErrorManager {
    // Must stay the first member: ErrorExit gets a pointer to it from the library and casts that
    // to the whole struct.
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// Everything one worker holds between calls. It is cleared with memset, so its members must stay
// plain data. The library objects point at the error managers in here, so the struct must not be
// moved or copied while one of them exists.
struct SJpegState {
    jpeg_decompress_struct decoder;
    jpeg_compress_struct compressor;
    SJpegErrorManager decoderErrors;
    SJpegErrorManager compressorErrors;
    // Both files belong to the state and are closed by the abort methods or FinishWrite. The input
    // stays null when decoding from memory.
    FILE *input;
    FILE *output;
    // One decoded row, from the decoder's image pool.
    JSAMPARRAY rowBuffer;
    // The image of the stream writer.
    const unsigned char *imageToWrite;
    // Bytes in one decoded row, known once decompression has started; callers' row buffers must
    // hold at least this many.
    int decoderRowBytes;
    int destinationRowBytes;
    int writeHeight;
    int writeWidth;
    unsigned char *destination;
    unsigned char *spare;
    // Whether the decoder or the compressor object exists.
    bool decoding;
    bool encoding;
};

namespace NJpegCodec {

// Library sets without kTraces compile the body away. A null second text is traced as an empty
// one.
template <class Rules>
void Trace(const char *text, const char *text2)
{
    if constexpr (SImageRules<Rules>::kTraces)
        GlobalDebug(text, text2 ? text2 : "", TRACE_FILES);
}

template <class Rules>
void Trace(const char *text)
{
    if constexpr (SImageRules<Rules>::kTraces)
        GlobalDebug(text, TRACE_FILES);
}

// The library has already formatted its message; let it print it as it does by default,
// trace it, and jump back to the calling operation.
template <class Rules>
void ErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    if constexpr (SImageRules<Rules>::kTraces) {
        char message[JMSG_LENGTH_MAX];
        (*cinfo->err->format_message)(cinfo, message);
        Trace<Rules>("***** CGraphicsJpeg: my_error_exit", message);
    }
    // The jump skips the frames in between without running destructors, and setjmp then returns 1
    // in the calling operation. That operation must still be running, since a jump into a method
    // that has returned is undefined.
    longjmp(reinterpret_cast<SJpegErrorManager *>(cinfo->err)->jump, 1);
}

inline bool Seek(FILE *file, uint64_t position)
{
    return fseeko(file, off_t(position), SEEK_SET) == 0;
}

} // namespace NJpegCodec

template <class Rules>
CGraphicsJpegT<Rules>::CGraphicsJpegT()
    : mState(new SJpegState)
{
    // Null files and false flags make the abort methods harmless before anything has been opened.
    std::memset(mState, 0, sizeof *mState);
}

template <class Rules>
CGraphicsJpegT<Rules>::~CGraphicsJpegT()
{
    AbortDecoder();
    AbortCompressor();
    delete mState;
}

// Starts the worker afresh. Both aborts must come before the memset, which would otherwise wipe
// the only pointers to open files and library memory. Opening a picture for reading therefore also
// ends a write in progress. The file offset and append mode lie outside the state and survive.
template <class Rules>
void CGraphicsJpegT<Rules>::ClearState()
{
    // A worker that is still decoding lets go of its decoder and file first.
    AbortDecoder();
    AbortCompressor();
    std::memset(mState, 0, sizeof *mState);
}

// Releases everything the decoder holds and resets each pointer and flag, so it may be called
// repeatedly and from any error path.
template <class Rules>
void CGraphicsJpegT<Rules>::AbortDecoder()
{
    SJpegState &s = *mState;
    delete[] s.spare;
    s.spare = nullptr;
    if (s.decoding)
        jpeg_destroy_decompress(&s.decoder);
    s.decoding = false;
    // The row lived in the decoder's image pool and went with it, so it is not freed separately.
    s.rowBuffer = nullptr;
    if (s.input)
        fclose(s.input);
    s.input = nullptr;
}

// Drops the compressor without finishing the picture. Rows already written stay in the file, but
// no end of image is added; FinishWrite is the way to complete one.
template <class Rules>
void CGraphicsJpegT<Rules>::AbortCompressor()
{
    SJpegState &s = *mState;
    if (s.encoding)
        jpeg_destroy_compress(&s.compressor);
    s.encoding = false;
    if (s.output)
        fclose(s.output);
    s.output = nullptr;
}

// Returns a file positioned at the start of the picture, which may lie inside a larger file at
// mFileOffset, or null. The caller owns the file.
template <class Rules>
FILE *CGraphicsJpegT<Rules>::OpenJpegFile(const char *path)
{
    using namespace NJpegCodec;
    Trace<Rules>("CGraphicsJpeg::OpenJpegFile open file:", path);
    FILE *file = path ? fopen(path, "rb") : nullptr;
    if (!file) {
        Trace<Rules>("***** CGraphicsJpeg::OpenJpegFile cant open file:", path);
        return nullptr;
    }
    if constexpr (SImageRules<Rules>::kJpegNeedsJfif) {
        // The identifier of the JFIF segment that follows the start-of-image marker.
        char id[4] = {};
        // The marker takes two bytes, the segment's own marker two and its length two, so the
        // identifier starts at byte 6. For a picture at offset 100 bytes 106 to 109 are compared,
        // then the file goes back to 100 because the library must see the picture from its first
        // byte.
        if (!Seek(file, mFileOffset + 6) || fread(id, 1, 4, file) != 4 || std::memcmp(id, "JFIF", 4) != 0
            || !Seek(file, mFileOffset)) {
            Trace<Rules>("***** CGraphicsJpeg::OpenJpegFile wrong header:", path);
            fclose(file);
            return nullptr;
        }
    } else if (mFileOffset != 0 && !Seek(file, mFileOffset)) {
        fclose(file);
        return nullptr;
    }
    return file;
}

template <class Rules>
bool CGraphicsJpegT<Rules>::OpenJpegRead(const char *path, int *w, int *h, int *components)
{
    ClearState();
    mState->input = OpenJpegFile(path);
    if (!mState->input) {
        *w = 0;
        *h = 0;
        return false;
    }
    return InitJpegRead(w, h, components);
}

// Needs an open file in the state. Reads the header, starts decompression and allocates the row
// buffer; on failure the decoder and the file are already released.
template <class Rules>
bool CGraphicsJpegT<Rules>::InitJpegRead(int *w, int *h, int *components)
{
    SJpegState &s = *mState;
    jpeg_decompress_struct &d = s.decoder;
    // The error manager must be in place before the decoder is created, because creation can
    // already report an error through it.
    d.err = jpeg_std_error(&s.decoderErrors.pub);
    s.decoderErrors.pub.error_exit = NJpegCodec::ErrorExit<Rules>;
    if (setjmp(s.decoderErrors.jump)) {
        NJpegCodec::Trace<Rules>("***** CGraphicsJpeg: setjmp");
        AbortDecoder();
        return false;
    }
    jpeg_create_decompress(&d);
    // Set only once the object exists, so that AbortDecoder does not destroy one that was never
    // created.
    s.decoding = true;
    jpeg_stdio_src(&d, s.input);
    jpeg_read_header(&d, TRUE);
    constexpr unsigned kMaxSide = CGraflibT<Rules>::kMaxSide;
    // Checked between the header and the start of decompression, before the library allocates its
    // working buffers for the picture.
    if (d.image_width == 0 || d.image_height == 0 || d.image_width > kMaxSide || d.image_height > kMaxSide) {
        AbortDecoder();
        return false;
    }
    jpeg_start_decompress(&d);
    // Output values are valid only after the start. A picture 100 pixels wide with 3 components
    // gives 300 bytes per row.
    s.decoderRowBytes = int(d.output_components * d.output_width);
    s.rowBuffer = (*d.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE,
                                         JDIMENSION(s.decoderRowBytes), 1);
    *w = int(d.output_width);
    *h = int(d.output_height);
    *components = d.output_components;
    mByteProPixel = d.output_components;
    return true;
}

// Copies the next row to the caller. Returns false after the last row, without a decoder, and
// after an error, which has then closed the decoder so that later calls fail as well.
template <class Rules>
bool CGraphicsJpegT<Rules>::ReadJpegLine(void *row)
{
    SJpegState &s = *mState;
    if (!s.decoding || s.decoder.output_scanline >= s.decoder.output_height)
        return false;
    // The point armed while opening ended with that method, so it is armed again for each row.
    if (setjmp(s.decoderErrors.jump)) {
        NJpegCodec::Trace<Rules>("***** CGraphicsJpeg: setjmp");
        AbortDecoder();
        return false;
    }
    jpeg_read_scanlines(&s.decoder, s.rowBuffer, 1);
    std::memcpy(row, s.rowBuffer[0], size_t(s.decoderRowBytes));
    return true;
}

// Ends a row-by-row read at any row; it may also be called when nothing is open.
template <class Rules>
void CGraphicsJpegT<Rules>::CloseJpegLines()
{
    SJpegState &s = *mState;
    if (s.decoding) {
        // Finishing can read on to the end of the image and fail there; the decoder is then
        // released just the same.
        if (setjmp(s.decoderErrors.jump)) {
            AbortDecoder();
            return;
        }
        // Rows left unread are discarded without an error.
        if (s.decoder.output_scanline < s.decoder.output_height)
            jpeg_abort_decompress(&s.decoder);
        else
            jpeg_finish_decompress(&s.decoder);
    }
    AbortDecoder();
    NJpegCodec::Trace<Rules>("CGraphicsJpeg::CloseJpeg close");
}

// Decodes the whole file into one new[] buffer without padding between rows, top row first. The
// caller owns it and frees it with delete[].
template <class Rules>
unsigned char *CGraphicsJpegT<Rules>::ReadJpeg(const char *path, int *w, int *h, int *components)
{
    if (!OpenJpegRead(path, w, h, components))
        return nullptr;
    SJpegState &s = *mState;
    // The product is formed in 64 bits: 30000 by 30000 pixels with 3 bytes would need
    // 2,700,000,000, more than a 32-bit int holds. The pointer is set before the jump point and
    // not changed later, so the error branch can free it.
    unsigned char *const buffer = new unsigned char[int64_t(s.decoderRowBytes) * *h];
    if (setjmp(s.decoderErrors.jump)) {
        NJpegCodec::Trace<Rules>("***** CGraphicsJpeg: setjmp");
        delete[] buffer;
        AbortDecoder();
        return nullptr;
    }
    while (s.decoder.output_scanline < s.decoder.output_height) {
        // Rows go straight into their final place, without the copy through rowBuffer that
        // ReadJpegLine makes.
        JSAMPROW row = buffer + int64_t(s.decoder.output_scanline) * s.decoderRowBytes;
        jpeg_read_scanlines(&s.decoder, &row, 1);
    }
    // This arms a jump point of its own, so an error while finishing does not discard the rows
    // already decoded.
    CloseJpegLines();
    return buffer;
}

// Like ReadJpeg, but from a memory block, which the library reads in place and which must
// therefore stay valid until the return. Here an error while finishing does discard the pixels.
// The size is reported as 0 by 0 whenever null is returned.
template <class Rules>
unsigned char *CGraphicsJpegT<Rules>::ReadJpegMemory(const unsigned char *bytes, size_t size, int *w, int *h,
                                                     int *components)
{
    using namespace NJpegCodec;
    ClearState();
    *w = 0;
    *h = 0;
    if constexpr (SImageRules<Rules>::kJpegNeedsJfif) {
        // Ten bytes are the least that hold the identifier at bytes 6 to 9.
        if (!bytes || size < 10 || std::memcmp(bytes + 6, "JFIF", 4) != 0) {
            Trace<Rules>("***** CGraphicsJpeg::ReadJpegMemory wrong header");
            return nullptr;
        }
    }
    if (!bytes || size == 0)
        return nullptr;
    SJpegState &s = *mState;
    jpeg_decompress_struct &d = s.decoder;
    d.err = jpeg_std_error(&s.decoderErrors.pub);
    s.decoderErrors.pub.error_exit = ErrorExit<Rules>;
    // Set before the jump point and only freed after it, so it survives the jump back.
    unsigned char *volatile buffer = nullptr;
    if (setjmp(s.decoderErrors.jump)) {
        Trace<Rules>("***** CGraphicsJpeg: setjmp");
        delete[] buffer;
        AbortDecoder();
        *w = 0;
        *h = 0;
        return nullptr;
    }
    jpeg_create_decompress(&d);
    s.decoding = true;
    jpeg_mem_src(&d, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&d, TRUE);
    constexpr unsigned kMaxSide = CGraflibT<Rules>::kMaxSide;
    if (d.image_width == 0 || d.image_height == 0 || d.image_width > kMaxSide || d.image_height > kMaxSide) {
        AbortDecoder();
        return nullptr;
    }
    jpeg_start_decompress(&d);
    const int64_t rowBytes = int64_t(d.output_components) * d.output_width;
    const JDIMENSION height = d.output_height;
    unsigned char *const pixels = new unsigned char[rowBytes * height];
    buffer = pixels;
    // Many rows per call, so that the library hands over as many as its output stage holds.
    constexpr JDIMENSION kRowsPerCall = 64;
    JSAMPROW rows[kRowsPerCall];
    while (d.output_scanline < height) {
        // The library may deliver fewer rows than asked, so each round starts from its own
        // counter. With 150 rows and full delivery the calls ask for 64, 64 and 22; if the first
        // gave just 8, the next would start at row 8.
        const JDIMENSION first = d.output_scanline;
        const JDIMENSION count = height - first < kRowsPerCall ? height - first : kRowsPerCall;
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = pixels + int64_t(first + i) * rowBytes;
        jpeg_read_scanlines(&d, rows, count);
    }
    jpeg_finish_decompress(&d);
    *w = int(d.output_width);
    *h = int(height);
    *components = d.output_components;
    mByteProPixel = d.output_components;
    // The pixels are a separate allocation and outlive the decoder.
    AbortDecoder();
    return pixels;
}

// Reads no further than the header, so no pixels are decoded. The component count is that of the
// stored picture, and its pointer may be null. The outputs stay untouched on failure.
template <class Rules>
bool CGraphicsJpegT<Rules>::GetJpegSize(const char *path, short *w, short *h, int *components)
{
    ClearState();
    SJpegState &s = *mState;
    s.input = OpenJpegFile(path);
    if (!s.input)
        return false;
    jpeg_decompress_struct &d = s.decoder;
    d.err = jpeg_std_error(&s.decoderErrors.pub);
    s.decoderErrors.pub.error_exit = NJpegCodec::ErrorExit<Rules>;
    if (setjmp(s.decoderErrors.jump)) {
        AbortDecoder();
        return false;
    }
    jpeg_create_decompress(&d);
    s.decoding = true;
    jpeg_stdio_src(&d, s.input);
    jpeg_read_header(&d, TRUE);
    *w = short(d.image_width);
    *h = short(d.image_height);
    if (components)
        *components = d.num_components;
    AbortDecoder();
    return true;
}

// Opens the file and writes the header; rows then follow through WriteJpegLine and FinishWrite
// completes the picture. On failure the compressor and the file are already released.
template <class Rules>
bool CGraphicsJpegT<Rules>::OpenWrite(const char *path, int w, int h, int bits, int quality)
{
    AbortCompressor();
    SJpegState &s = *mState;
    s.writeWidth = w;
    s.writeHeight = h;
    jpeg_compress_struct &c = s.compressor;
    c.err = jpeg_std_error(&s.compressorErrors.pub);
    s.compressorErrors.pub.error_exit = NJpegCodec::ErrorExit<Rules>;
    if (setjmp(s.compressorErrors.jump)) {
        AbortCompressor();
        return false;
    }
    jpeg_create_compress(&c);
    s.encoding = true;
    // Append mode adds the picture behind what the file already holds; otherwise an existing file
    // is emptied.
    s.output = path ? fopen(path, mAppendMode ? "ab+" : "wb") : nullptr;
    if (!s.output) {
        AbortCompressor();
        return false;
    }
    jpeg_stdio_dest(&c, s.output);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    // 24 bits give 3 bytes for RGB, 8 bits give 1 for grey.
    const int bytes = bits / 8;
    if constexpr (SImageRules<Rules>::kJpegWritesGrey) {
        mByteProPixel = bytes;
        if (bytes != 3 && bytes != 1) {
            std::cout << "***** CGraphicsJpeg::OpenJpegWrite ByteProPixel not set:" << bytes << '\n';
            AbortCompressor();
            return false;
        }
    }
    c.input_components = bytes;
    c.in_color_space = bytes == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. They also load standard
    // quantization tables, so the quality must follow them or it would be overwritten.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    s.destinationRowBytes = w * bytes;
    return true;
}

// Rows must come top first, each holding the width times the bytes per pixel given to OpenWrite.
// An error closes the file, and later calls return false.
template <class Rules>
bool CGraphicsJpegT<Rules>::WriteJpegLine(const void *row)
{
    SJpegState &s = *mState;
    if (!s.encoding)
        return false;
    if (setjmp(s.compressorErrors.jump)) {
        AbortCompressor();
        return false;
    }
    // The library's interface takes non-const rows although it just reads them.
    JSAMPROW p = const_cast<JSAMPROW>(static_cast<const JSAMPLE *>(row));
    jpeg_write_scanlines(&s.compressor, &p, 1);
    return true;
}

// Completes the picture and closes the file. Writing fewer rows than the announced height is an
// error to the library, so the result is then false.
template <class Rules>
bool CGraphicsJpegT<Rules>::FinishWrite()
{
    SJpegState &s = *mState;
    if (!s.encoding)
        return false;
    if (setjmp(s.compressorErrors.jump)) {
        AbortCompressor();
        return false;
    }
    jpeg_finish_compress(&s.compressor);
    jpeg_destroy_compress(&s.compressor);
    s.encoding = false;
    // Buffered bytes may reach the disk only at closing, so a full disk can show up here and
    // counts as failure.
    const bool closed = fclose(s.output) == 0;
    s.output = nullptr;
    return closed;
}

template <class Rules>
void CGraphicsJpegT<Rules>::CloseJpegWrite()
{
    FinishWrite();
}

// Writes a picture whose rows lie without padding: at 24 bits and width 5, row 2 starts at byte
// 30. A failed row has already closed the file, so no clean-up is needed here.
template <class Rules>
bool CGraphicsJpegT<Rules>::WriteJpegImage(const char *path, int w, int h, int bits,
                                           const unsigned char *data, int quality)
{
    if (!OpenWrite(path, w, h, bits, quality))
        return false;
    const int64_t rowBytes = int64_t(w) * (bits / 8);
    for (int y = 0; y < h; ++y)
        if (!WriteJpegLine(data + y * rowBytes))
            return false;
    return FinishWrite();
}

// Writes imageToWrite as RGB with the size held in the state, which WriteJpeg sets beforehand. The
// stream stays open and belongs to the caller.
template <class Rules>
bool CGraphicsJpegT<Rules>::write_JPEG_file(FILE *stream, int quality)
{
    // A compressor of its own, so that a worker in the middle of a row write is not
    // disturbed; errors jump back like everywhere else.
    SJpegState &s = *mState;
    jpeg_compress_struct c;
    SJpegErrorManager errors;
    // Zeroed first, so that the error branch can destroy the object even if its creation failed.
    std::memset(&c, 0, sizeof c);
    c.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = NJpegCodec::ErrorExit<Rules>;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, stream);
    c.image_width = JDIMENSION(s.writeWidth);
    c.image_height = JDIMENSION(s.writeHeight);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // The library counts the rows itself. At width 100 row 2 starts at byte 600.
        JSAMPROW row = const_cast<JSAMPROW>(s.imageToWrite + int64_t(c.next_scanline) * s.writeWidth * 3);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

template <class Rules>
bool CGraphicsJpegT<Rules>::write_JPEG_file(const char *path, int quality)
{
    FILE *file = path ? fopen(path, "wb") : nullptr;
    if (!file) {
        std::fprintf(stderr, "can't open %s\n", path ? path : "");
        return false;
    }
    const bool ok = write_JPEG_file(file, quality);
    // The close stands first in the condition so that it also happens after a failed write.
    return fclose(file) == 0 && ok;
}

// Writes 3-byte pixels to the stream's current position and returns the bytes added, or 0 on
// failure. A picture written from position 1000 to 5000 gives 4000. Only the pointer to the data
// is stored.
template <class Rules>
int CGraphicsJpegT<Rules>::WriteJpeg(FILE *stream, short w, short h, unsigned char *data, int quality)
{
    mState->imageToWrite = data;
    mState->writeWidth = w;
    mState->writeHeight = h;
    const long before = ftell(stream);
    if (!write_JPEG_file(stream, quality))
        return 0;
    fflush(stream);
    return int(ftell(stream) - before);
}

template <class Rules>
CGraflibJpegT<Rules>::~CGraflibJpegT()
{
    delete mJpeg;
}

// Made on first use, so that append mode can be set before any file is opened.
template <class Rules>
typename CGraflibJpegT<Rules>::Worker *CGraflibJpegT<Rules>::RowWorker()
{
    if (!mJpeg)
        mJpeg = new Worker;
    return mJpeg;
}

template <class Rules>
bool CGraflibJpegT<Rules>::WritableDepth() const
{
    if constexpr (SImageRules<Rules>::kJpegWritesGrey)
        return true; // the tile writer reports other depths itself
    else
        return this->mBits == 24;
}

// The local worker leaves a row-by-row read or write on mJpeg undisturbed. The info, when given,
// places the picture inside a larger file.
template <class Rules>
bool CGraflibJpegT<Rules>::Read(const char *path, SFileReadInfo *info)
{
    Worker worker;
    if (info) {
        worker.mFileOffset = info->mFilePosition;
        worker.mFileSize = info->mFileSize;
    }
    int w = 0, h = 0, components = 0;
    unsigned char *data = worker.ReadJpeg(path, &w, &h, &components);
    return TakeDecoded(data, w, h, components, path);
}

template <class Rules>
bool CGraflibJpegT<Rules>::ReadMemory(const unsigned char *bytes, int size, const char *path)
{
    Worker worker;
    int w = 0, h = 0, components = 0;
    // A negative size would turn into a huge unsigned one, so it is handled like an empty block
    // and reported as a failed read.
    unsigned char *data = size > 0 ? worker.ReadJpegMemory(bytes, size_t(size), &w, &h, &components) : nullptr;
    return TakeDecoded(data, w, h, components, path);
}

// Common end of both whole-picture reads. Null data records the error and leaves the picture's
// fields alone; otherwise the buffer is adopted without a copy, and 3 components become 24 bits, 1
// becomes 8.
template <class Rules>
bool CGraflibJpegT<Rules>::TakeDecoded(unsigned char *data, int w, int h, int components, const char *path)
{
    if (!data) {
        this->RecordError(GRAFLIB_CANNOT_READ, "Read", path);
        if constexpr (SImageRules<Rules>::kPathWrite)
            this->mErrorText = std::string("CGraflibJpeg::Read failed:") + (path ? path : "");
        return false;
    }
    this->mData = data;
    this->mWidth = w;
    this->mHeight = h;
    this->mBits = unsigned(8 * components);
    // Comes last because the conversion takes no arguments and works on the fields just set.
    if constexpr (SImageRules<Rules>::kJpegGreyToRgb)
        this->Convert8BitToRGB();
    return true;
}

// Returns 1 on success and 0 otherwise. Sets with kThrowsCodecErrors throw when the write itself
// fails, after the error has been recorded.
template <class Rules>
int CGraflibJpegT<Rules>::WriteImage(const char *path, FileIO *)
{
    // Rows are read at the depth the writer encodes; other depths would be read past
    // the end of the buffer, so they write nothing.
    if (!this->mData || !WritableDepth())
        return 0;
    Worker worker;
    if (worker.WriteJpegImage(path, this->mWidth, this->mHeight, int(this->mBits), this->mData, mQuality))
        return 1;
    this->RecordError(GRAFLIB_CANNOT_WRITE, "Write", path);
    if constexpr (SImageRules<Rules>::kPathWrite)
        this->mErrorText = std::string("CGraflibJpeg::Write failed:") + (path ? path : "");
    if constexpr (SImageRules<Rules>::kThrowsCodecErrors)
        throw typename Base::Exception(Base::Exception::OPENWRITE_ERROR, path);
    return 0;
}

// Sets size and depth from the header so that the caller can size its row buffer before ReadLine.
// Deleting the old worker also ends a row write still open on it, and its append mode must be read
// before that.
template <class Rules>
bool CGraflibJpegT<Rules>::OpenReadLine(const char *path)
{
    // A fresh worker for every picture; the writer's append mode carries over.
    const bool append = mJpeg && mJpeg->mAppendMode;
    delete mJpeg;
    mJpeg = new Worker;
    mJpeg->mAppendMode = append;
    int w = 0, h = 0, components = 0;
    if (!mJpeg->OpenJpegRead(path, &w, &h, &components)) {
        this->RecordError(GRAFLIB_CANNOT_READ, "OpenReadLine", path);
        if constexpr (SImageRules<Rules>::kThrowsCodecErrors)
            throw typename Base::Exception(Base::Exception::OPENREAD_ERROR, path);
        return false;
    }
    this->mWidth = w;
    this->mHeight = h;
    this->mBits = unsigned(8 * components);
    return true;
}

template <class Rules>
bool CGraflibJpegT<Rules>::ReadLine(void *row)
{
    return mJpeg && mJpeg->ReadJpegLine(row);
}

template <class Rules>
void CGraflibJpegT<Rules>::CloseReadLine()
{
    if (mJpeg)
        mJpeg->CloseJpegLines();
}

// Width, height and depth must be set before the call, as they go into the header. An unsuitable
// depth returns false without recording an error or throwing.
template <class Rules>
bool CGraflibJpegT<Rules>::OpenWriteLine(const char *path)
{
    if (!WritableDepth())
        return false;
    bool opened;
    if constexpr (SImageRules<Rules>::kJpegWritesGrey)
        opened = RowWorker()->OpenJpegWrite(path, this->mWidth, this->mHeight, int(this->mBits), mQuality);
    else
        opened = RowWorker()->OpenJpegWrite(path, this->mWidth, this->mHeight, mQuality);
    if (!opened) {
        this->RecordError(GRAFLIB_CANNOT_WRITE, "OpenWriteLine", path);
        if constexpr (SImageRules<Rules>::kThrowsCodecErrors)
            throw typename Base::Exception(Base::Exception::OPENWRITE_ERROR, path);
    }
    return opened;
}

template <class Rules>
bool CGraflibJpegT<Rules>::WriteLine(const void *row)
{
    return mJpeg && mJpeg->WriteJpegLine(row);
}

template <class Rules>
void CGraflibJpegT<Rules>::CloseWriteLine()
{
    if (mJpeg)
        mJpeg->CloseJpegWrite();
}

// Takes effect at the next opening for writing, since the mode is looked at when the file is
// opened.
template <class Rules>
void CGraflibJpegT<Rules>::SetAppendMode(bool append)
{
    RowWorker()->mAppendMode = append;
}

template <class Rules>
bool CGraflibJpegT<Rules>::GetSize(const char *path, int offset, int size)
{
    Worker worker;
    // Going through unsigned keeps offsets from 2 GB up to 4 GB that arrive as negative ints:
    // -1294967296 becomes 3000000000 instead of being sign-extended to 64 bits.
    worker.mFileOffset = uint64_t(unsigned(offset));
    worker.mFileSize = size;
    short w = 0, h = 0;
    int components = 0;
    if (!worker.GetJpegSize(path, &w, &h, &components))
        return false;
    this->mWidth = w;
    this->mHeight = h;
    this->mBits = unsigned(8 * components);
    return true;
}
