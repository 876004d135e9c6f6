#pragma once

#include "CGraflibT.h"
#include "CGraphicsJpegT.h"

// The JPEG codec: reads JPEG pictures whole or row by row, also a stream that starts at
// a position inside a larger file (SFileReadInfo::mFilePosition); writes them at
// mQuality, whole or row by row, the row writer optionally appending to an existing file
// so that several streams share one file.
//
// Sets: the globe set reads only JFIF files, expands greyscale to 24 bits, writes 24-bit
// pictures and reports through results and traces. The tile set reads any JPEG stream,
// keeps greyscale at 8 bits, also writes 8-bit grey and notes failures in the error
// record. The picture set reads like the tile set, writes 24 bits, and raises
// CGraflibException when a row mode or Write cannot open its file.
template <class Rules>
class CGraflibJpegT : public CGraflibT<Rules>
{
public:
    using Base = CGraflibT<Rules>;
    using typename Base::FileIO;
    using typename Base::SFileReadInfo;
    using Worker = CGraphicsJpegT<Rules>;

    CGraflibJpegT() = default;
    ~CGraflibJpegT() override;
    CGraflibJpegT(const CGraflibJpegT &) = delete;
    CGraflibJpegT &operator=(const CGraflibJpegT &) = delete;

    int mQuality = 80;
    // The worker of the row modes, created on first use.
    Worker *mJpeg = nullptr;

    bool Read(const char *path, SFileReadInfo *info) override;
    // Decodes a whole JPEG stream already read into memory, as Read would from a file;
    // `path` only names the source in the error record.
    bool ReadMemory(const unsigned char *bytes, int size, const char *path);
    bool OpenReadLine(const char *path) override;
    bool ReadLine(void *row) override;
    void CloseReadLine() override;
    bool OpenWriteLine(const char *path) override;
    bool WriteLine(const void *row) override;
    void CloseWriteLine() override;

    // Affects the row writer only; Write always replaces its file.
    void SetAppendMode(bool append);
    // Reads only the header at `offset` and sets width, height and depth.
    bool GetSize(const char *path, int offset, int size);

protected:
    int WriteImage(const char *path, FileIO *file) override;

private:
    bool WritableDepth() const;
    // Takes over what a decoder returned, or records the failure to read `path`.
    bool TakeDecoded(unsigned char *data, int w, int h, int components, const char *path);
    Worker *RowWorker();
};
