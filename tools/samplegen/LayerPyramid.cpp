/*
 * Builds smaller copies of a picture by repeated averaging, each made from the one before. Bytes
 * at equal offsets in neighbouring pixels are averaged, so the format needs one byte per channel.
 */
#include "LayerPyramid.h"

QVector<QImage> LayerPyramid::build(const QImage &level0, int levels)
{
    QVector<QImage> pyramid{level0};
    while (pyramid.size() < levels)
        pyramid.append(halve(pyramid.last()));
    return pyramid;
}

// Sizes round up: 5 × 3 becomes 3 × 2, and 1 × 1 stays 1 × 1.
QImage LayerPyramid::halve(const QImage &image)
{
    const int bytes = image.depth() / 8;
    const int w = image.width();
    const int h = image.height();
    // An odd last row or column is averaged with itself.
    QImage half((w + 1) / 2, (h + 1) / 2, image.format());
    for (int y = 0; y < half.height(); ++y) {
        const uchar *top = image.constScanLine(2 * y);
        const uchar *bottom = image.constScanLine(std::min(2 * y + 1, h - 1));
        uchar *out = half.scanLine(y);
        // Whole 2 × 2 blocks first, without edge checks; an odd last column after.
        const int whole = w / 2;
        for (int x = 0; x < whole; ++x) {
            const uchar *a = top + 2 * x * bytes;
            const uchar *c = bottom + 2 * x * bytes;
            uchar *o = out + x * bytes;
            // Adding 2 before the division rounds to the nearest value: 10, 11, 11, 11 give 45 / 4
            // = 11 instead of 10.
            for (int b = 0; b < bytes; ++b)
                o[b] = static_cast<uchar>((a[b] + a[b + bytes] + c[b] + c[b + bytes] + 2) / 4);
        }
        // Runs once for an odd width and not at all for an even one; with w = 5, x = 2 takes
        // column 4 as both left and right.
        for (int x = whole; x < half.width(); ++x) {
            const int left = 2 * x * bytes;
            const int right = std::min(2 * x + 1, w - 1) * bytes;
            for (int b = 0; b < bytes; ++b) {
                const int sum = top[left + b] + top[right + b] + bottom[left + b] + bottom[right + b];
                out[x * bytes + b] = static_cast<uchar>((sum + 2) / 4);
            }
        }
    }
    return half;
}
