#pragma once

#include "ImageRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <type_traits>

// The library state of one JPEG worker (decoder, compressor, their error managers with
// the jump-back points, files and row buffers); defined where the codec is compiled, so
// that the JPEG library's headers stay out of everyone else's.
struct SJpegState;

// The worker behind the JPEG codec: it owns one block of JPEG library state and moves
// rows between the library and pixel buffers. It is idle, decoding (OpenJpegRead until
// CloseJpegLines) or encoding (OpenJpegWrite until CloseJpegWrite). Library errors never
// end the process: they jump back and the operation fails with its files closed.
//
// The globe set traces at TRACE_FILES and reads only files with "JFIF" behind the
// start-of-image marker; the atlas sets read any JPEG stream; the tile set also writes
// one-component greyscale.
template <class Rules>
class CGraphicsJpegT
{
public:
    CGraphicsJpegT();
    ~CGraphicsJpegT();
    CGraphicsJpegT(const CGraphicsJpegT &) = delete;
    CGraphicsJpegT &operator=(const CGraphicsJpegT &) = delete;

    // Colour components of the image last opened (for writing, in the tile set).
    int mByteProPixel = 0;
    // Row writers add to the end of an existing file instead of replacing it.
    bool mAppendMode = false;
    SJpegState *mState = nullptr;
    // Where the JPEG stream starts inside its file; the size is kept beside it.
    uint64_t mFileOffset = 0;
    int mFileSize = 0;

    // Where the next read starts, and the stream's size.
    void SetFileOffset(uint64_t offset, int size)
    {
        mFileOffset = offset;
        mFileSize = size;
    }
    // Whether the next write appends ("ab+") instead of replacing ("wb").
    void SetAppendMode(bool on) { mAppendMode = on; }

    // Reading. OpenJpegFile opens the file positioned at the stream (null on failure);
    // OpenJpegRead clears the state, opens and sets up the decoder.
    FILE *OpenJpegFile(const char *path);
    bool OpenJpegRead(const char *path, int *w, int *h, int *components);
    bool InitJpegRead(int *w, int *h, int *components);
    // The next row (components x width bytes); false with `row` untouched when none is left.
    bool ReadJpegLine(void *row);
    // Ends decoding, also before the last row, and closes the file.
    void CloseJpegLines();
    // The whole image as a new[] buffer of components x w x h bytes, or null (w = h = 0
    // when the file cannot be opened).
    unsigned char *ReadJpeg(const char *path, int *w, int *h, int *components);
    // The whole image of a JPEG stream held in memory, decoded in as few library calls as
    // it allows; the same pixels and the same refusals as ReadJpeg of those bytes. A
    // stream cut short is completed by the library as from a file that ends there.
    unsigned char *ReadJpegMemory(const unsigned char *bytes, size_t size, int *w, int *h, int *components);
    // Header only: size and the components stored in the file.
    bool GetJpegSize(const char *path, short *w, short *h, int *components);

    // Writing 24-bit RGB rows (globe and picture sets).
    template <class R = Rules, std::enable_if_t<!SImageRules<R>::kJpegWritesGrey, int> = 0>
    bool OpenJpegWrite(const char *path, int w, int h, int quality)
    {
        return OpenWrite(path, w, h, 24, quality);
    }
    template <class R = Rules, std::enable_if_t<!SImageRules<R>::kJpegWritesGrey, int> = 0>
    bool WriteJpeg(const char *path, short w, short h, unsigned char *data, int quality)
    {
        return WriteJpegImage(path, w, h, 24, data, quality);
    }
    // Writing in the tile set: bits / 8 bytes per pixel, 3 (RGB) or 1 (grey).
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kJpegWritesGrey, int> = 0>
    bool OpenJpegWrite(const char *path, int w, int h, int bits, int quality)
    {
        return OpenWrite(path, w, h, bits, quality);
    }
    template <class R = Rules, std::enable_if_t<SImageRules<R>::kJpegWritesGrey, int> = 0>
    bool WriteJpeg(const char *path, short w, short h, int bits, unsigned char *data, int quality)
    {
        return WriteJpegImage(path, w, h, bits, data, quality);
    }
    // One row of the opened size; false when the library failed (the file is then closed).
    bool WriteJpegLine(const void *row);
    void CloseJpegWrite();

    // Compresses a 24-bit image (rows w x 3 bytes apart) into an open stream at its current
    // position; returns the number of bytes written, 0 on failure.
    int WriteJpeg(FILE *stream, short w, short h, unsigned char *data, int quality);
    // The compressor run of the stream writer, over the image stored by WriteJpeg(FILE*).
    bool write_JPEG_file(FILE *stream, int quality);
    // The same into a new file; "can't open <path>" on standard error when it cannot be
    // created, and false.
    bool write_JPEG_file(const char *path, int quality);

    // The whole-image writer behind WriteJpeg and the codec's Write: false when the file
    // cannot be created or the library fails.
    bool WriteJpegImage(const char *path, int w, int h, int bits, const unsigned char *data, int quality);

private:
    bool OpenWrite(const char *path, int w, int h, int bits, int quality);
    bool FinishWrite();
    void AbortDecoder();
    void AbortCompressor();
    void ClearState();
};
