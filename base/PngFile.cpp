/*
 * Reads and writes PNG files through libpng. read_png decodes a stream into an SPngReadState,
 * which then owns the libpng handles, the pixel block, the row table and the palette and alpha
 * tables; the caller takes what it needs and ends with finish_read. The writers choose a pixel
 * format and share WriteRows. libpng reports errors by jumping back to the setjmp points, where
 * the resources are released and 0 is returned. read_png_size checks a picture's size without
 * decoding it.
 */
#include "PngFile.h"

#include "BaseVariants.h"
#include "ImageRules.h"

#include <png.h>

#include <cstring>

// Optional hook, skipped while null. Sets with kPngAtlasStatus report only failures (100 to 102),
// the others only success (1).
void (*PngStatusFunction)(int status) = nullptr;

namespace {

constexpr int kMaxSide = 16384;
// Far above the text, profile and palette chunks of real pictures.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxAncillaryChunks = 128;

// The row table points into the single pixel block. A codec that takes the pixels over sets
// mPixels to null first, and deleting null does nothing.
void ReleaseRows(SPngReadState *state)
{
    delete[] state->mPixels;
    state->mPixels = nullptr;
    delete[] state->mRows;
    state->mRows = nullptr;
}

void ReportStatus(int status)
{
    if (PngStatusFunction)
        PngStatusFunction(status);
}

// Writes rows of `rowBytes` from `data` with the given header; shared by the colour and
// grey writers.
int WriteRows(const char *path, int w, int h, int bitDepth, int colorType, int rowBytes, void *data,
              int transforms)
{
    FILE *file = path ? fopen(path, "wb") : nullptr;
    if (!file)
        return 0;
    png_bytep *rows = new png_bytep[h > 0 ? h : 1];
    // The cast keeps the offset out of int range limits: row 20000 of 120000 bytes starts at
    // 2400000000.
    for (int i = 0; i < h; ++i)
        rows[i] = static_cast<png_bytep>(data) + static_cast<size_t>(i) * rowBytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        fclose(file);
        delete[] rows;
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        delete[] rows;
        return 0;
    }
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bitDepth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_init_io(png, file);
    png_write_png(png, info, transforms, nullptr);
    png_destroy_write_struct(&png, &info);
    delete[] rows;
    // fclose writes out the buffered bytes, so a full disk may show up only here.
    return fclose(file) == 0 ? 1 : 0;
}

} // namespace

// On success the file stays open and the state must go to finish_read. On failure the file is
// closed here, except in sets with kPngAtlasStatus, whose caller closes it.
template <class Rules>
int read_png(FILE *file, int sigBytes, SPngReadState *state)
{
    constexpr bool atlas = SImageRules<Rules>::kPngAtlasStatus;
    *state = SPngReadState();
    state->mFile = file;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        if constexpr (atlas)
            ReportStatus(100);
        else
            fclose(file);
        return 0;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        if constexpr (atlas)
            ReportStatus(101);
        else
            fclose(file);
        return 0;
    }
    // file, png and info keep their values after the jump because they do not change below. The
    // rows are reached through state, so whatever was allocated by then is freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ReleaseRows(state);
        if constexpr (atlas)
            ReportStatus(102);
        else
            fclose(file);
        return 0;
    }
    set_png_read_limits(png);
    png_init_io(png, file);
    png_set_sig_bytes(png, sigBytes);
    // What png_read_png does without transformations, but into one block of rows instead of
    // one allocation per row: the codecs can then take the pixels over instead of copying them.
    png_read_info(png, info);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    state->mRowBytes = png_get_rowbytes(png, info);
    // At the limit, 16384 x 16384 with four 16-bit samples, a row has 131072 bytes and the block
    // 2147483648, one more than a 32-bit int holds.
    state->mPixels = new unsigned char[state->mRowBytes * height];
    state->mRows = new unsigned char *[height > 0 ? height : 1];
    for (png_uint_32 y = 0; y < height; ++y)
        state->mRows[y] = state->mPixels + state->mRowBytes * y;
    png_read_image(png, state->mRows);
    png_read_end(png, info);
    // Lets the codec fetch the rows with png_get_rows; they still belong to state, not to libpng.
    png_set_rows(png, info, state->mRows);

    state->mRead = png;
    state->mInfo = info;
    png_get_info(state);
    png_colorp palette = nullptr;
    int entries = 0;
    if (state->mColorType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &palette, &entries)) {
        // Always 256 entries, so that any 8-bit index stays inside the table. The colours are
        // copied because libpng's palette goes away with info.
        state->mPalette = new CPixel24[256]();
        for (int i = 0; i < entries && i < 256; ++i)
            state->mPalette[i].Set(palette[i].red, palette[i].green, palette[i].blue);
        state->mPaletteSize = entries;
    }
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p key = nullptr;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, &key)) {
        state->mAlphaCount = alphaCount;
        // One entry, and the colour key of grey and colour pictures, are not used.
        if (state->mColorType == PNG_COLOR_TYPE_PALETTE && alpha && alphaCount >= 2) {
            // Indices beyond the file's table are opaque: with three entries, 0 to 2 come from the
            // file and 3 to 255 stay 255.
            state->mAlpha = new unsigned char[256];
            std::memset(state->mAlpha, 255, 256);
            std::memcpy(state->mAlpha, alpha, size_t(alphaCount < 256 ? alphaCount : 256));
        }
    }
    if constexpr (!atlas)
        ReportStatus(1);
    return 1;
}

void set_png_read_limits(png_struct_def *png)
{
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxAncillaryChunks);
    // With 0, errors that libpng could pass over as warnings also end the read.
    png_set_benign_errors(png, 0);
}

template int read_png<SGlobeRules>(FILE *, int, SPngReadState *);
template int read_png<SZephRules>(FILE *, int, SPngReadState *);
template int read_png<SKrvRules>(FILE *, int, SPngReadState *);
template int read_png<SReliefRules>(FILE *, int, SPngReadState *);

int read_png(FILE *file, int sigBytes, SPngReadState *state)
{
    return read_png<SGlobeRules>(file, sigBytes, state);
}

void png_get_info(SPngReadState *state)
{
    png_uint_32 w = 0, h = 0;
    png_get_IHDR(state->mRead, state->mInfo, &w, &h, &state->mBitDepth, &state->mColorType,
                 &state->mInterlaceMethod, &state->mCompressionMethod, &state->mFilterMethod);
}

// w and h are written before the range check, so they count only when 1 is returned.
int read_png_size(const char *path, int *w, int *h)
{
    FILE *file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return 0;
    // The signature, then the header chunk's length and type, then width and height.
    unsigned char start[24] = {};
    const bool read = fread(start, 1, sizeof start, file) == sizeof start;
    fclose(file);
    if (!read || png_sig_cmp(start, 0, 8) != 0 || std::memcmp(start + 12, "IHDR", 4) != 0)
        return 0;
    // PNG numbers start with the highest byte: 0, 0, 1, 0 is 256. A set top bit makes the int
    // negative, which the test for > 0 rejects.
    const auto word = [](const unsigned char *b) {
        return int((unsigned(b[0]) << 24) | (unsigned(b[1]) << 16) | (unsigned(b[2]) << 8) | unsigned(b[3]));
    };
    *w = word(start + 16);
    *h = word(start + 20);
    return *w > 0 && *h > 0 && *w <= kMaxSide && *h <= kMaxSide ? 1 : 0;
}

// Pointers are reset, so a second call is harmless. The file is left to the caller.
void finish_read(SPngReadState *state)
{
    if (state->mRead)
        png_destroy_read_struct(&state->mRead, &state->mInfo, nullptr);
    state->mRead = nullptr;
    state->mInfo = nullptr;
    delete[] state->mAlpha;
    state->mAlpha = nullptr;
    delete[] state->mPalette;
    state->mPalette = nullptr;
    ReleaseRows(state);
}

// Pixels are expected as blue, green, red and then alpha, in rows without padding: 10 pixels of 3
// bytes take 30 bytes.
int write_png(const char *path, int w, int h, int bytesPerPixel, void *data)
{
    if (bytesPerPixel != 3 && bytesPerPixel != 4)
        return 0;
    return WriteRows(path, w, h, 8, bytesPerPixel == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     w * bytesPerPixel, data, PNG_TRANSFORM_BGR);
}

int write_png_bits(const char *path, int w, int h, int bits, void *data)
{
    switch (bits) {
    case 8:
    case 16:
        return write_pngGrayscale(path, w, h, data, bits / 8);
    case 24:
    case 32:
        return write_png(path, w, h, bits / 8, data);
    default:
        return 0;
    }
}

// 16-bit samples are written without a byte swap, so data must hold the high byte first, as PNG
// does.
int write_pngGrayscale(const char *path, int w, int h, void *data, int bytesPerSample)
{
    if (bytesPerSample != 1 && bytesPerSample != 2)
        return 0;
    return WriteRows(path, w, h, 8 * bytesPerSample, PNG_COLOR_TYPE_GRAY, w * bytesPerSample, data,
                     PNG_TRANSFORM_IDENTITY);
}
