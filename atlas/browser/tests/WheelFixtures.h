#pragma once

#include "PictureImages.h"
#include "PngFixtures.h"
#include "ZEPH_CGraflibAlpha.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Pictures the cover-flow tests write: thumbnails with and without alpha partners, RGBA
// pictures, damaged files and a texture atlas with flat colours in its cells.
namespace WheelFixtures {

struct SRgb {
    unsigned char r, g, b;
};

using PixelFunction = std::function<SRgb(int x, int y)>;

// Rows top first.
inline bool WriteJpeg(const std::string &path, int w, int h, const PixelFunction &pixel)
{
    ZEPH_CGraflibJpeg jpeg;
    jpeg.mQuality = 100;
    jpeg.mWidth = w;
    jpeg.mHeight = h;
    jpeg.mBits = 24;
    std::vector<unsigned char> data(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SRgb p = pixel(x, y);
            unsigned char *d = &data[(size_t(y) * w + x) * 3];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
        }
    jpeg.mData = data.data();
    const bool ok = jpeg.Write(path.c_str(), false, nullptr) != 0;
    jpeg.mData = nullptr;
    return ok;
}

inline SRgb Grey(int x, int y)
{
    return {static_cast<unsigned char>(100 + x % 50), static_cast<unsigned char>(120 + y % 50), 140};
}

// An 8-bit grey PNG whose value is `grey(x, y)`.
inline bool WriteGreyPng(const std::string &path, int w, int h, const std::function<int(int, int)> &grey)
{
    PngFixtures::SPng png;
    png.width = w;
    png.height = h;
    png.colorType = PNG_COLOR_TYPE_GRAY;
    for (int y = 0; y < h; ++y) {
        std::vector<unsigned char> row(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x)
            row[size_t(x)] = static_cast<unsigned char>(grey(x, y));
        png.rows.push_back(row);
    }
    return PngFixtures::Write(path, png);
}

inline bool WriteRgbPng(const std::string &path, int w, int h, SRgb colour)
{
    PngFixtures::SPng png;
    png.width = w;
    png.height = h;
    png.colorType = PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < h; ++y) {
        std::vector<unsigned char> row;
        for (int x = 0; x < w; ++x)
            row.insert(row.end(), {colour.r, colour.g, colour.b});
        png.rows.push_back(row);
    }
    return PngFixtures::Write(path, png);
}

// An RGBA PNG filled with `fill`, with rectangles (left, top, right, bottom exclusive;
// rows from the top) painted in their own colours.
struct SCell {
    int left, top, right, bottom;
    unsigned char r, g, b, a;
};

inline bool WriteRgbaPng(const std::string &path, int w, int h, const std::vector<SCell> &cells)
{
    PngFixtures::SPng png;
    png.width = w;
    png.height = h;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < h; ++y) {
        std::vector<unsigned char> row(static_cast<size_t>(w) * 4, 0);
        for (int x = 0; x < w; ++x)
            for (const SCell &c : cells)
                if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
                    unsigned char *p = &row[size_t(x) * 4];
                    p[0] = c.r;
                    p[1] = c.g;
                    p[2] = c.b;
                    p[3] = c.a;
                }
        png.rows.push_back(row);
    }
    return PngFixtures::Write(path, png);
}

// The cover flow's atlas with flat colours: strip grey (at `stripAlpha`), left arrow red,
// pressed left arrow yellow, right arrow green, pressed right arrow cyan; everything else
// transparent.
inline bool WriteTableau(const std::string &path, unsigned char stripAlpha = 255)
{
    return WriteRgbaPng(path, 1024, 230,
                        {{0, 115, 1024, 230, 128, 128, 128, stripAlpha},
                         {0, 0, 26, 92, 255, 0, 0, 255},
                         {28, 0, 56, 92, 255, 255, 0, 255},
                         {998, 0, 1024, 92, 0, 255, 0, 255},
                         {969, 0, 996, 92, 0, 255, 255, 255}});
}

// An RGBA picture: colour by `pixel`, alpha 255.
inline bool WriteIalpha(const std::string &path, int w, int h, const PixelFunction &pixel)
{
    ZEPH_CGraflibAlpha picture;
    picture.mWidth = w;
    picture.mHeight = h;
    picture.mBits = 32;
    picture.mData = new unsigned char[size_t(w) * h * 4];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SRgb p = pixel(x, y);
            unsigned char *d = &picture.mData[(size_t(y) * w + x) * 4];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            d[3] = 255;
        }
    return picture.Write(path.c_str());
}

// The first half of a file's bytes.
inline bool Truncate(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size() / 2));
    return bool(out);
}

} // namespace WheelFixtures
