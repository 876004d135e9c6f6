#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

// The built-in font of the relief view: 140 glyphs of the Windows-1252 code page in a
// 256 x 256 picture of white glyphs with a dark half-transparent halo of 2 pixels, in rows
// 16 pixels high whose tops lie at y = 8, 28, ... 128, and the table of their rectangles
// (left, top, right, bottom; y from the top; four zeros for codes without glyph).
class ReliefFontPicture
{
public:
    static constexpr int kSide = 256;
    static constexpr int kRowHeight = 16;
    static constexpr int kHalo = 2;

    // The codes that get a glyph, in drawing order.
    static std::vector<int> codes();

    // Draws the font; false with a message when the font cannot be had or the glyphs do
    // not fit.
    bool draw(const QString &fontFile, QString *error);

    const QImage &picture() const { return mPicture; }
    const std::array<int, 1024> &rects() const { return mRects; }

    // The picture as a run-length TGA: type 10, 32 bits, descriptor 0x08 (origin at the
    // lower left), blue-green-red-alpha pixels, closed by a TGA 2.0 footer.
    QByteArray tga() const;
    // The rectangle table as 1,024 little-endian 32-bit integers.
    QByteArray rectTable() const;
    // A C++ source that defines NMap3D::Verdana10_graf and NMap3D::Verdana10_rect.
    static QByteArray embed(const QByteArray &tga, const QByteArray &rects);

private:
    QImage mPicture;
    std::array<int, 1024> mRects{};
};
