#pragma once

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// PNG files written with libpng directly, for what the codecs themselves cannot write
// (palettes, transparency chunks, interlacing, sub-byte depths).
namespace PngFixtures {

struct SPng {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    // Rows as libpng takes them: packed, each ceil(width * channels * bitDepth / 8) bytes.
    std::vector<std::vector<unsigned char>> rows;
    std::vector<png_color> palette;
    std::vector<unsigned char> transparency;
    // Written as the data of one tEXt chunk after the header when not empty.
    std::vector<unsigned char> text;
};

inline bool Write(const std::string &path, const SPng &s)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    for (const auto &r : s.rows)
        rows.push_back(const_cast<png_bytep>(r.data()));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
    if (!s.transparency.empty())
        png_set_tRNS(png, info, s.transparency.data(), int(s.transparency.size()), nullptr);
    if (s.text.empty()) {
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    } else {
        // Written chunk by chunk, so that the text goes as it is, without libpng's checks.
        static const png_byte name[5] = { 't', 'E', 'X', 't', 0 };
        png_write_info(png, info);
        png_write_chunk(png, name, s.text.data(), s.text.size());
        png_write_image(png, rows.data());
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    return fclose(file) == 0;
}

// `s` with a tEXt chunk "Comment" of `bytes` bytes of text.
inline SPng WithText(SPng s, size_t bytes)
{
    static const char label[] = "Comment";
    s.text.assign(label, label + sizeof label);
    s.text.resize(s.text.size() + bytes, 'x');
    return s;
}

// Makes the first tEXt chunk of the file bytes claim `length` bytes; false without one.
inline bool ClaimTextLength(std::vector<unsigned char> &file, png_uint_32 length)
{
    static const unsigned char tag[4] = { 't', 'E', 'X', 't' };
    for (size_t i = 4; i + 4 <= file.size(); ++i) {
        if (std::equal(tag, tag + 4, file.begin() + long(i))) {
            png_save_uint_32(&file[i - 4], length);
            return true;
        }
    }
    return false;
}

// A palette of `n` entries: entry i is (i, 100 + i, 200 + i) modulo 256.
inline std::vector<png_color> Palette(int n)
{
    std::vector<png_color> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        p[size_t(i)] = { png_byte(i), png_byte(100 + i), png_byte(200 + i) };
    return p;
}

} // namespace PngFixtures
