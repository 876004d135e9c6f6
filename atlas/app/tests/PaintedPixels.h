#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// Finds what a widget painted in a grab of it: the pixels that pass a colour test.
struct PaintedPixels
{
    using Match = std::function<bool(QRgb)>;

    static int count(const QImage &image, const Match &match)
    {
        int n = 0;
        forEach(image, match, [&n](int, int) { ++n; });
        return n;
    }

    // The smallest rectangle holding every matching pixel; null when none matches.
    static QRect bounds(const QImage &image, const Match &match)
    {
        QRect box;
        forEach(image, match, [&box](int x, int y) { box |= QRect(x, y, 1, 1); });
        return box;
    }

    static bool light(QRgb p) { return qRed(p) > 160 && qGreen(p) > 160 && qBlue(p) > 160; }
    static bool reddish(QRgb p) { return qRed(p) > 60 && qRed(p) > qGreen(p) + 30 && qRed(p) > qBlue(p) + 30; }
    static bool bluish(QRgb p) { return qBlue(p) > 60 && qBlue(p) > qRed(p) + 30 && qBlue(p) > qGreen(p) + 30; }

private:
    static void forEach(const QImage &picture, const Match &match, const std::function<void(int, int)> &hit)
    {
        const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (match(line[x]))
                    hit(x, y);
        }
    }
};
