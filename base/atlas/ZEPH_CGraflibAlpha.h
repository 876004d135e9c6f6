#pragma once

#include "PictureImages.h"

#include <string>

// A 32-bit RGBA picture of the atlas program and its ".ialpha" file: a 32-byte header
// ("IALP", width, height, bits, colour length n, alpha length k, two zero words, all
// 32-bit little-endian), then the red, green, blue channels as one JPEG stream of n bytes
// and the alpha channel as one 8-bit grey PNG of k bytes. Photographic colour compresses
// well while the alpha stays exact; map thumbnails and cover-flow pictures use it.
//
// Unlike the plain rectangle it owns its pixel buffer (array new) and frees it.
class ZEPH_CGraflibAlpha : public ZEPH_CDataRect
{
public:
    // The codecs' cap on a side; the header's sizes are checked against it before any
    // pixel is allocated.
    static constexpr int kMaxSide = 16384;
    static constexpr int kHeaderSize = 32;
    static constexpr int kJpegQuality = 80;

    ZEPH_CGraflibAlpha() = default;
    ~ZEPH_CGraflibAlpha();
    ZEPH_CGraflibAlpha(const ZEPH_CGraflibAlpha &) = delete;
    ZEPH_CGraflibAlpha &operator=(const ZEPH_CGraflibAlpha &) = delete;

    // Reads a file; true only when the object then holds the file's 32-bit picture.
    // On false the object is empty (no pixels, sizes 0).
    bool Read(const char *path);
    // Writes the picture; a picture of another depth than 32 bits gives only the first
    // four header fields (16 bytes). Both parts are encoded in memory, so no other file
    // is touched; nothing needs a display. False when a part could not be encoded or
    // the file not be written completely.
    bool Write(const char *path) const;
    // The file's bytes, as Write stores them (empty on an encoder failure).
    std::string Encode() const;

    // Crops a 32-bit picture to its opaque area: width right - left and height
    // bottom - top of the opaque pixels' extreme columns and rows (the last opaque column
    // and row are not kept). Other depths and pictures without an opaque pixel stay as
    // they are.
    void RemoveAlphaBorder();

    // New arrays (delete[] by the caller) of the red, green, blue or of the alpha of
    // every pixel; null unless the picture has 32 bits.
    unsigned char *Extract24Bit() const;
    unsigned char *Extract8Bit() const;
    // A copy with its own pixels (the caller deletes it).
    ZEPH_CGraflibAlpha *Clone() const;

private:
    void Clear();
};
