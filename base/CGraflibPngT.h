#pragma once

#include "CGraflibT.h"

#include <cstdio>

// The PNG codec (no row mode). Reading also works from a position inside a larger file
// (SFileReadInfo::mFilePosition); writing takes blue, green, red (, alpha) memory.
//
// Sets: the globe set turns palette pictures into 24-bit RGB, or 32-bit RGBA when the
// transparency chunk has two or more entries, and 8-bit grey with alpha into RGBA; 16-bit
// samples keep the file's byte order. The picture set hands out the file's channels as
// they are (mBits = 8 x channels, a palette picture as its indices). The tile set reads
// and writes through mv_graphics_png_read and mv_graphics_png_write (base/atlas), where
// the position has no effect.
template <class Rules>
class CGraflibPngT : public CGraflibT<Rules>
{
public:
    using Base = CGraflibT<Rules>;
    using typename Base::FileIO;
    using typename Base::SFileReadInfo;

    bool Read(const char *path, SFileReadInfo *info) override;
    // Decodes a whole PNG held in memory (a tile as it arrived), like Read does from a file;
    // `label` names it in traces.
    bool ReadMemory(const unsigned char *bytes, int size, const char *label);
    // The conversion after reading; `state` is the SPngReadState of the read.
    void TestPalette(const void *state);

protected:
    // The decoding of Read and ReadMemory from an open stream at the picture's start; closes it.
    bool ReadStream(FILE *file);
    // By depth: 8 and 16 bits as grey, 24 as RGB, 32 as RGBA; other depths write nothing.
    int WriteImage(const char *path, FileIO *file) override;
};
