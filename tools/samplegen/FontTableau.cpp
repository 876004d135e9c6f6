/*
 * Lays out glyph cells in rows, paints the glyphs into them and writes the picture with a table of
 * the cells. Both constructors run layOut first, which fills mRects and mUsedHeight, then create
 * mPicture, then call paintGlyphs, which relies on both. The two write functions store the same
 * cells in different units and row orders, so a picture belongs with the table of its own form.
 */
#include "FontTableau.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QtMath>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Free pixels between glyphs, so filtering never mixes in a neighbour.
constexpr int kGlyphGap = 2;

bool isControl(int code)
{
    return code < 32 || (code >= 127 && code < 160);
}

// Doubles from 1, so 300 gives 512 and 512 stays 512.
int powerOfTwoAtLeast(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

bool saveFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // The new file replaces the old one on commit, so a failure before that keeps the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

FontTableau::FontTableau(const QFont &font, int pictureWidth, int pictureHeight)
    : mRects(kGlyphs)
{
    layOut(font, pictureWidth, {}, {}, kGlyphGap);
    // The height can be chosen only after layOut has set mUsedHeight. The default of 0 is below
    // any used height and so leads to the power of two.
    mPicture = QImage(pictureWidth, pictureHeight >= mUsedHeight ? pictureHeight : powerOfTwoAtLeast(mUsedHeight),
                      QImage::Format_ARGB32);
    paintGlyphs(font);
}

FontTableau::FontTableau(const QFont &font, const QSize &pictureSize, const QVector<QRect> &keepFree,
                         const QVector<int> &skipped, int gap)
    : mRects(kGlyphs)
{
    // layOut knows the width but not the height, so its rows may run on below the picture. Empty
    // rectangles have bottom -1 and pass the test that follows unchanged.
    layOut(font, pictureSize.width(), keepFree, skipped, gap);
    // Glyphs that do not fit are left out rather than drawn past the picture.
    for (QRect &rect : mRects)
        if (rect.bottom() >= pictureSize.height())
            rect = QRect();
    mPicture = QImage(pictureSize, QImage::Format_ARGB32);
    paintGlyphs(font);
}

void FontTableau::layOut(const QFont &font, int pictureWidth, const QVector<QRect> &keepFree,
                         const QVector<int> &skipped, int gap)
{
    const QFontMetricsF metrics(font);
    const int lineHeight = qCeil(metrics.ascent() + metrics.descent());
    // An advance of 0 marks a character without a cell. Drawable ones get at least 1, so a glyph
    // of zero width is not taken for a skipped one.
    QVector<int> advances(kGlyphs, 0);
    for (int code = 0; code < kGlyphs; ++code)
        if (!isControl(code) && !skipped.contains(code))
            advances[code] = qMax(1, qRound(metrics.horizontalAdvance(QChar(code))));

    // Lay the cells out in rows, stepping past the areas to keep free.
    int x = gap;
    int y = gap;
    for (int code = 0; code < kGlyphs; ++code) {
        if (advances.at(code) == 0)
            continue;
        // Tries positions until one is free. A blocker moves x to the right, which may in turn
        // wrap the row, so both tests run again after each move.
        for (;;) {
            // With width 512, gap 2 and advance 10, x = 500 still fits exactly, while 501 starts a
            // new row.
            if (x + advances.at(code) + gap > pictureWidth) {
                x = gap;
                y += lineHeight + gap;
            }
            // The cell is tested with its margin, so the gap is also kept towards the areas in
            // keepFree.
            const QRect withGap(x - gap, y - gap, advances.at(code) + 2 * gap, lineHeight + 2 * gap);
            const auto blocker = std::find_if(keepFree.begin(), keepFree.end(),
                                              [&](const QRect &r) { return r.intersects(withGap); });
            if (blocker == keepFree.end())
                break;
            // The widened cell then starts right behind the blocker: with right() = 99 and gap 2,
            // x becomes 102 and the margin begins at 100.
            x = blocker->right() + 1 + gap;
        }
        mRects[code] = QRect(x, y, advances.at(code), lineHeight);
        x += advances.at(code) + gap;
    }
    // y is the top of the last row, so its height and a closing gap are added.
    mUsedHeight = y + lineHeight + gap;
}

void FontTableau::paintGlyphs(const QFont &font)
{
    const QFontMetricsF metrics(font);
    mPicture.fill(Qt::transparent);
    QPainter painter(&mPicture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int code = 0; code < kGlyphs; ++code) {
        const QRect &cell = mRects.at(code);
        if (cell.isEmpty())
            continue;
        painter.save();
        // Strokes may reach beyond the advance width; the clip keeps them out of neighbouring
        // cells.
        painter.setClipRect(cell);
        // drawText expects the baseline, which lies one ascent below the cell's top.
        painter.drawText(QPointF(cell.left(), cell.top() + metrics.ascent()), QString(QChar(code)));
        painter.restore();
    }
}

QImage FontTableau::withHalo(const QImage &picture, int radius, int alpha)
{
    // Alpha is read from this copy and written to another, so the halo does not grow from pixels
    // already given one.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result = source;
    for (int y = 0; y < source.height(); ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            int nearest = 0;
            // Searches the disc around the pixel for the highest alpha and leaves off after a row
            // that reached 255, since nothing can exceed it.
            for (int dy = -radius; dy <= radius && nearest < 255; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= source.height())
                    continue;
                const QRgb *row = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
                // With radius 2 the offset (1, 1) counts, as 2 <= 4, but (2, 1) does not, as 5 >
                // 4.
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    if (sx >= 0 && sx < source.width() && dx * dx + dy * dy <= radius * radius)
                        nearest = std::max(nearest, qAlpha(row[sx]));
                }
            }
            const int halo = nearest * alpha / 255;
            // Alpha is only ever raised and the colour stays, so transparent black pixels around a
            // glyph become a dark halo. With alpha 128, a nearest value of 255 gives 128.
            if (halo > qAlpha(out[x]))
                out[x] = qRgba(qRed(out[x]), qGreen(out[x]), qBlue(out[x]), halo);
        }
    }
    return result;
}

QByteArray FontTableau::pixelTable() const
{
    QByteArray table(kGlyphs * 16, '\0');
    uchar *out = reinterpret_cast<uchar *>(table.data());
    // right() of a QRect is the last pixel inside, so left + width is used for the exclusive edge:
    // a cell at (2, 2) of 10 by 20 pixels is stored as 2, 2, 12, 22.
    for (const QRect &rect : mRects) {
        // An empty rectangle stays (0, 0, 0, 0): left not smaller than right.
        const qint32 values[4] = {rect.isEmpty() ? 0 : rect.left(), rect.isEmpty() ? 0 : rect.top(),
                                  rect.isEmpty() ? 0 : rect.left() + rect.width(),
                                  rect.isEmpty() ? 0 : rect.top() + rect.height()};
        for (qint32 value : values) {
            qToLittleEndian(value, out);
            out += 4;
        }
    }
    return table;
}

QByteArray FontTableau::textureTable() const
{
    QByteArray table(kGlyphs * 16, '\0');
    uchar *out = reinterpret_cast<uchar *>(table.data());
    const float width = float(mPicture.width());
    const float height = float(mPicture.height());
    // In a picture of 512 by 256, a cell at (2, 2) of 10 by 20 pixels becomes 2/512, 234/256,
    // 12/512, 254/256.
    for (const QRect &rect : mRects) {
        // Rows counted from the picture's bottom: the glyph's lower edge is H - bottom.
        const float values[4] = {rect.isEmpty() ? 0.f : float(rect.left()) / width,
                                 rect.isEmpty() ? 0.f : (height - float(rect.top() + rect.height())) / height,
                                 rect.isEmpty() ? 0.f : float(rect.left() + rect.width()) / width,
                                 rect.isEmpty() ? 0.f : (height - float(rect.top())) / height};
        for (float value : values) {
            quint32 bits;
            // Copies the float's bits into an integer, so the byte order can be fixed as for the
            // pixel table.
            std::memcpy(&bits, &value, sizeof bits);
            qToLittleEndian(bits, out);
            out += 4;
        }
    }
    return table;
}

bool FontTableau::writePicture(const QImage &picture, const QString &path, QString *error) const
{
    QImageWriter writer(path, "png");
    if (!writer.write(picture)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

bool FontTableau::writeOldForm(const QString &folder, const QString &name, QString *error) const
{
    const QDir dir(folder);
    // The table is skipped when the picture fails, and `error` then holds the picture's message.
    return writePicture(mPicture, dir.filePath(name + QStringLiteral(".png")), error)
        && saveFile(dir.filePath(QStringLiteral("R_") + name + QStringLiteral(".bin")), pixelTable(), error);
}

bool FontTableau::writeNewForm(const QString &folder, const QString &name, QString *error) const
{
    const QDir dir(folder);
    // The mirrored picture is needed here because textureTable counts rows from the bottom.
    return writePicture(bottomUpPicture(), dir.filePath(name + QStringLiteral(".png")), error)
        && saveFile(dir.filePath(name + QStringLiteral(".rects")), textureTable(), error);
}
