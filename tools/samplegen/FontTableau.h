#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// A bitmap font for drawing text with OpenGL: one picture holding the glyphs of the 256
// Latin-1 characters (white, the alpha carries the shapes) and the rectangle of each
// character in it. A rectangle is as wide as the character's advance and as tall as a
// line, so text is drawn by putting the rectangles side by side; control characters get
// empty rectangles.
class FontTableau
{
public:
    static constexpr int kGlyphs = 256;

    // The picture is `pictureWidth` wide; its height is the smallest power of two that holds
    // the glyphs, or `pictureHeight` when that is given and large enough (twins of another
    // display scale are then exactly twice the size of their model).
    explicit FontTableau(const QFont &font, int pictureWidth = 512, int pictureHeight = 0);
    // A tableau of a fixed picture size whose glyph cells stay clear of `keepFree` (picture
    // pixels, top row first) and lie `gap` free pixels apart, for programs that widen the
    // glyphs they read; the characters `skipped` get no cell.
    FontTableau(const QFont &font, const QSize &pictureSize, const QVector<QRect> &keepFree,
                const QVector<int> &skipped, int gap);

    const QImage &picture() const { return mPicture; }
    const QVector<QRect> &rects() const { return mRects; }

    // The old table form: per character four little-endian 32-bit integers, left, top,
    // right and bottom in pixels (right and bottom exclusive).
    QByteArray pixelTable() const;
    // The new table form: per character four little-endian 32-bit floats, the rectangle in
    // texture units of the picture stored bottom row first: (left / width, lower edge /
    // height, right / width, upper edge / height), rows counted from the picture's bottom.
    QByteArray textureTable() const;
    // The picture as the new form stores it: bottom row first (mirrored top to bottom).
    QImage bottomUpPicture() const { return mPicture.mirrored(false, true); }

    // The picture with a halo of `alpha` around the glyphs, `radius` pixels wide, so light
    // text stays readable on a busy ground; the glyphs themselves keep their coverage.
    static QImage withHalo(const QImage &picture, int radius, int alpha);

    // Writes "<name>.png" with "R_<name>.bin" beside it (old form), or with "<name>.rects"
    // (new form).
    bool writeOldForm(const QString &folder, const QString &name, QString *error) const;
    bool writeNewForm(const QString &folder, const QString &name, QString *error) const;

private:
    void layOut(const QFont &font, int pictureWidth, const QVector<QRect> &keepFree, const QVector<int> &skipped,
                int gap);
    bool writePicture(const QImage &picture, const QString &path, QString *error) const;

    void paintGlyphs(const QFont &font);

    QImage mPicture;
    QVector<QRect> mRects;
    int mUsedHeight = 0;
};
