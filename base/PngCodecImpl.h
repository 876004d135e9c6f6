#pragma once

// The PNG codec's implementation; included only by the files that compile the codec for
// a library set.

#include "CGraflibPngT.h"
#include "PngFile.h"
#include "TraceHooks.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace NPngCodec {

// Packed palette indices of one row, one index per byte.
inline void UnpackIndices(const unsigned char *row, int width, int depth, unsigned char *out)
{
    const int mask = (1 << depth) - 1;
    for (int x = 0; x < width; ++x) {
        const int bit = x * depth;
        out[x] = static_cast<unsigned char>((row[bit / 8] >> (8 - depth - bit % 8)) & mask);
    }
}

} // namespace NPngCodec

template <class Rules>
bool CGraflibPngT<Rules>::Read(const char *path, SFileReadInfo *info)
{
    constexpr bool traces = SImageRules<Rules>::kTraces;
    int level = 0;
    if constexpr (traces) {
        level = this->mDebugLevel;
        if (level > 0) {
            GlobalEnter("CGraflibPng::Read START", level);
            GlobalDebugT("Filename:", path, level);
        }
    }
    FILE *file = path ? fopen(path, "rb") : nullptr;
    if (!file) {
        if constexpr (traces)
            GlobalDebugT("***** fopen error:", path, level);
        return false;
    }
    if (info)
        fseeko(file, off_t(info->mFilePosition), SEEK_SET);
    const bool read = ReadStream(file);
    if constexpr (traces) {
        if (read && level > 0) {
            this->ShowDebugInfo();
            GlobalLeave("CGraflibPng::Read START", level);
        }
    }
    return read;
}

template <class Rules>
bool CGraflibPngT<Rules>::ReadMemory(const unsigned char *bytes, int size, const char *label)
{
    if (!bytes || size <= 0)
        return false;
    // A read-only stream over the bytes lets libpng decode them as it decodes a file.
    FILE *file = fmemopen(const_cast<unsigned char *>(bytes), size_t(size), "rb");
    if (!file) {
        if constexpr (SImageRules<Rules>::kTraces)
            GlobalDebugT("***** fmemopen error:", label, this->mDebugLevel);
        return false;
    }
    return ReadStream(file);
}

template <class Rules>
bool CGraflibPngT<Rules>::ReadStream(FILE *file)
{
    SPngReadState state;
    if (!read_png<Rules>(file, 0, &state)) {
        if constexpr (SImageRules<Rules>::kPngAtlasStatus)
            fclose(file);
        return false;
    }
    png_structp png = state.mRead;
    png_infop pinfo = state.mInfo;
    const int w = int(png_get_image_width(png, pinfo));
    const int h = int(png_get_image_height(png, pinfo));
    const int channels = png_get_channels(png, pinfo);
    const int depth = state.mBitDepth;
    const size_t fileRowBytes = png_get_rowbytes(png, pinfo);
    png_bytepp rows = png_get_rows(png, pinfo);

    this->mWidth = w;
    this->mHeight = h;
    if constexpr (SImageRules<Rules>::kPngConverts) {
        // Sub-byte palette pictures with a transparency table, and 1- or 4-bit ones whose
        // width does not fill their last byte, are unpacked to one index per byte here, so
        // that the palette conversion sees whole indices. Other pictures keep the file's
        // packing; 2-bit palette pictures without transparency stay as decoded.
        const bool palette = state.mColorType == PNG_COLOR_TYPE_PALETTE;
        const bool unpack = palette && depth < 8
            && (state.mAlpha || ((depth == 1 || depth == 4) && (w * depth) % 8 != 0));
        if (unpack) {
            this->mBits = 8;
            this->mData = new unsigned char[int64_t(w) * h];
            for (int y = 0; y < h; ++y)
                NPngCodec::UnpackIndices(rows[y], w, depth, this->mData + int64_t(y) * w);
        } else {
            this->mBits = unsigned(channels * depth);
            const int64_t rowBytes = int64_t(this->mBits) * w / 8;
            if (size_t(rowBytes) == fileRowBytes && state.mPixels) {
                this->mData = state.mPixels;
                state.mPixels = nullptr;
            } else {
                this->mData = new unsigned char[rowBytes * h];
                for (int y = 0; y < h; ++y)
                    std::memcpy(this->mData + y * rowBytes, rows[y], size_t(rowBytes));
            }
        }
        TestPalette(&state);
    } else {
        // The picture set is meant for 8 bits per sample: rows of w x channels bytes,
        // taken from the decoded rows as far as those reach.
        this->mBits = unsigned(8 * channels);
        const size_t rowBytes = size_t(w) * channels;
        if (rowBytes == fileRowBytes && state.mPixels) {
            this->mData = state.mPixels;
            state.mPixels = nullptr;
        } else {
            const size_t copy = rowBytes < fileRowBytes ? rowBytes : fileRowBytes;
            this->mData = new unsigned char[rowBytes * h]();
            for (int y = 0; y < h; ++y)
                std::memcpy(this->mData + y * rowBytes, rows[y], copy);
        }
    }
    finish_read(&state);
    fclose(file);
    return true;
}

template <class Rules>
void CGraflibPngT<Rules>::TestPalette(const void *statePointer)
{
    const SPngReadState *state = static_cast<const SPngReadState *>(statePointer);
    if (state->mColorType == PNG_COLOR_TYPE_PALETTE) {
        if (!state->mPalette)
            return;
        if (state->mAlpha) {
            this->ConvertPalToRGBA(state->mPalette, state->mAlpha);
            return;
        }
        switch (this->mBits) {
        case 1:
            this->Convert1BitPalToRGB(state->mPalette);
            break;
        case 4:
            this->Convert4BitPalToRGB(state->mPalette);
            break;
        case 8:
            this->Convert8BitPalToRGB(state->mPalette);
            break;
        default:
            break;
        }
    } else if (state->mBitDepth == 8 && state->mColorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        this->ConvertTransparentGreyToRGBA();
    }
}

template <class Rules>
int CGraflibPngT<Rules>::WriteImage(const char *path, FileIO *)
{
    if (!this->mData)
        return 0;
    switch (this->mBits) {
    case 8:
        return write_pngGrayscale(path, this->mWidth, this->mHeight, this->mData, 1);
    case 16:
        return write_pngGrayscale(path, this->mWidth, this->mHeight, this->mData, 2);
    case 24:
        return write_png(path, this->mWidth, this->mHeight, 3, this->mData);
    case 32:
        return write_png(path, this->mWidth, this->mHeight, 4, this->mData);
    default:
        return 0;
    }
}
