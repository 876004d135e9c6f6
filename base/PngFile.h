#pragma once

#include "CPixel24.h"

#include <cstddef>
#include <cstdio>

// The plain functions that own every use of libpng for the PNG codec. read_png decodes a
// whole picture from an open file into an SPngReadState, finish_read releases it; the
// writers take blue, green, red (, alpha) memory and store red, green, blue (, alpha).

struct png_struct_def;
struct png_info_def;

struct SPngReadState {
    png_struct_def *mRead = nullptr;
    // After reading: width, height, colour type, channels and the decoded rows.
    png_info_def *mInfo = nullptr;
    // The PLTE entries of a palette picture in a table of 256 (entries beyond the file's
    // are black, so no index reads outside it), or null.
    CPixel24 *mPalette = nullptr;
    int mPaletteSize = 0;
    // Alpha of each palette index when the transparency chunk has two or more entries
    // (255 beyond them), or null.
    unsigned char *mAlpha = nullptr;
    int mAlphaCount = 0;
    int mBitDepth = 0;
    int mColorType = 0;
    int mInterlaceMethod = 0;
    int mCompressionMethod = 0;
    int mFilterMethod = 0;
    FILE *mFile = nullptr;
    // The decoded rows lie one after the other in one block (png_get_rows answers pointers
    // into it). A codec whose rows have the same length may take the block over, setting
    // mPixels to null; finish_read releases it otherwise.
    unsigned char *mPixels = nullptr;
    size_t mRowBytes = 0;
    unsigned char **mRows = nullptr;
};

// Told the outcome of every read when the program sets it (neither program does): the
// globe program's read_png passes 1 after success, the atlas program's 100 (no read
// structure), 101 (no info structure) or 102 (library error) after a failure.
extern void (*PngStatusFunction)(int status);

// Decodes the whole PNG at the file's position (sigBytes of its signature already
// consumed), with no transformations; pictures larger than 16384 on a side are refused.
// 1 on success, 0 on failure. The globe program's form closes the file on failure; the
// atlas program's form (read_png<SZephRules>, read_png<SKrvRules>) leaves that to its caller.
template <class Rules>
int read_png(FILE *file, int sigBytes, SPngReadState *state);
int read_png(FILE *file, int sigBytes, SPngReadState *state);
void finish_read(SPngReadState *state);
// The size in the header of a PNG file, without decoding it; 1 when the file starts as a
// PNG with a header, 0 otherwise.
int read_png_size(const char *path, int *w, int *h);
// Reads the header fields of an already read picture into the state again.
void png_get_info(SPngReadState *state);
// The limits of every PNG read: at most 16384 pixels on a side, at most 8 MB for one
// ancillary chunk, and libpng's benign errors (a chunk over the limit is one) taken as
// errors, so that a damaged file is refused instead of read on with a huge allocation.
void set_png_read_limits(png_struct_def *png);

// Writes w x h pixels of 3 (RGB) or 4 (RGBA) bytes; 1 on success, 0 on failure. Other
// pixel sizes fail before the file is touched.
int write_png(const char *path, int w, int h, int bytesPerPixel, void *data);
// Writes grey samples of 1 or 2 bytes (16-bit samples most significant byte first).
int write_pngGrayscale(const char *path, int w, int h, void *data, int bytesPerSample);
// By depth: 8 or 16 bits grey, 24 bits RGB, 32 bits RGBA (the colour forms from blue-first
// memory); 0 for any other depth.
int write_png_bits(const char *path, int w, int h, int bits, void *data);
