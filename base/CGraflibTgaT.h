#pragma once

#include "CGraflibT.h"

// The TGA codec: reads uncompressed and run-length pictures (image types 1, 2, 3, 9, 10,
// 11) of 8 bits (grey or colour-mapped), 16 and 24 bits, also from inside a larger file
// (SFileReadInfo: an open file or the path, position, size and an optional pixel buffer
// for run-length data), and writes them run-length compressed: whole, into an already
// open file, or row by row. Pixels arrive as red, green, blue (, alpha) and rows top
// first; the writers store the bytes as they are in memory (blue, green, red), so callers
// with red-first pixels swap them first. A colour-mapped picture keeps 8-bit indices and
// its 768-byte palette in mPalette (the file's byte order), in both directions.
//
// Sets: the globe set has no 32-bit pictures and traces its reads at TRACE_TGA; the tile
// set also reads and writes 32 bits (the "TG32" map tiles) and notes failures in the
// error record.
template <class Rules>
class CGraflibTgaT : public CGraflibT<Rules>
{
public:
    using Base = CGraflibT<Rules>;
    using typename Base::FileIO;
    using typename Base::SFileReadInfo;

    // The file of the row writer, open from OpenWriteLine until CloseWriteLine.
    FileIO mLineFile;

    bool Read(const char *path, SFileReadInfo *info) override;
    // Writes the header for the current size and depth (and the palette).
    bool OpenWriteLine(const char *path) override;
    // Compresses one row of mWidth pixels on its own and appends it.
    bool WriteLine(const void *row) override;
    void CloseWriteLine() override;

protected:
    // Returns 18 + the compressed length (the palette is written but not counted), or 0.
    // With `file` the picture goes to its current position and the file stays open.
    int WriteImage(const char *path, FileIO *file) override;

private:
    static bool Writable(unsigned bits);
    void MakeHeader(unsigned char header[18]) const;
    int CompressRows(const unsigned char *src, unsigned char *dst, int rows) const;
};
