#pragma once

#include "CPixel24.h"
#include "CPixel32.h"

#include <cstdint>
#include <cstring>

// Run-length coding of TGA pixel data. A packet starts with a byte h: below 128, h + 1
// pixels follow as they are; from 128 on, one pixel follows that stands for h - 127
// equal pixels. The writers never let a packet cross the end of a row and never put more
// than 127 pixels into one.
class CTgaKompbase
{
public:
    virtual ~CTgaKompbase() = default;
    // Compresses `rows` rows of `width` pixels from `src` into `dst`, passing over `skip`
    // further pixels after each row; returns the number of bytes written.
    virtual int Compress(const void *src, void *dst, int width, int rows, int skip) = 0;
};

// The coder for one pixel type: unsigned char (8 bits), unsigned short (16 bits),
// CPixel24 (24 bits) and CPixel32 (32 bits). Two pixels are equal when all their bytes are.
template <class T>
class CTgaKompressor : public CTgaKompbase
{
public:
    int Compress(const void *src, void *dst, int width, int rows, int skip) override
    {
        const unsigned char *in = static_cast<const unsigned char *>(src);
        unsigned char *out = static_cast<unsigned char *>(dst);
        if (width < 1 || rows < 1)
            return 0;
        // A run may be found by looking past the end of a row into the next one (it is
        // then cut at the row's end), but never past the last pixel handed in.
        const int64_t total = (int64_t(rows) - 1) * (int64_t(width) + skip) + width;
        auto pixel = [in](int64_t i) { return in + i * int64_t(sizeof(T)); };
        auto equalsNext = [&](int64_t i) {
            return i + 1 < total && std::memcmp(pixel(i), pixel(i + 1), sizeof(T)) == 0;
        };
        unsigned char *start = out;
        for (int r = 0; r < rows; ++r) {
            const int64_t rowStart = int64_t(r) * (int64_t(width) + skip);
            int pos = 0;
            while (pos < width) {
                const int64_t at = rowStart + pos;
                int count = 1;
                if (equalsNext(at)) {
                    count = 2;
                    while (count < 127 && at + count < total
                           && std::memcmp(pixel(at), pixel(at + count), sizeof(T)) == 0)
                        ++count;
                    const int n = count < width - pos ? count : width - pos;
                    *out++ = static_cast<unsigned char>(128 + n - 1);
                    std::memcpy(out, pixel(at), sizeof(T));
                    out += sizeof(T);
                    pos += n;
                } else {
                    while (count < 127 && at + count < total && !equalsNext(at + count))
                        ++count;
                    const int n = count < width - pos ? count : width - pos;
                    *out++ = static_cast<unsigned char>(n - 1);
                    std::memcpy(out, pixel(at), size_t(n) * sizeof(T));
                    out += size_t(n) * sizeof(T);
                    pos += n;
                }
            }
        }
        return int(out - start);
    }

    // Decodes packets from `src` (srcBytes long) until `pixels` pixels are in `dst`. False
    // when the data ends first or a packet would reach past `pixels`; nothing is read or
    // written outside the two buffers either way.
    static bool Decompress(const unsigned char *src, int64_t srcBytes, unsigned char *dst, int64_t pixels)
    {
        const unsigned char *end = src + srcBytes;
        int64_t done = 0;
        while (done < pixels) {
            if (src >= end)
                return false;
            const unsigned h = *src++;
            const int64_t n = int64_t(h & 0x7f) + 1;
            if (done + n > pixels)
                return false;
            if (h & 0x80) {
                if (end - src < int64_t(sizeof(T)))
                    return false;
                for (int64_t i = 0; i < n; ++i)
                    std::memcpy(dst + (done + i) * int64_t(sizeof(T)), src, sizeof(T));
                src += sizeof(T);
            } else {
                const int64_t bytes = n * int64_t(sizeof(T));
                if (end - src < bytes)
                    return false;
                std::memcpy(dst + done * int64_t(sizeof(T)), src, size_t(bytes));
                src += bytes;
            }
            done += n;
        }
        return true;
    }
};
