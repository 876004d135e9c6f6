#include "OceanGapFill.h"

#include <cmath>

bool OceanGapFill::isGap(QRgb pixel)
{
    return qRed(pixel) <= 4 && qGreen(pixel) <= 4 && qBlue(pixel) <= 24;
}

bool OceanGapFill::isOcean(QRgb pixel)
{
    return !isGap(pixel) && qBlue(pixel) >= 40 && qBlue(pixel) >= qRed(pixel) + 30;
}

void OceanGapFill::fill(QImage *earth)
{
    if (!earth || earth->isNull())
        return;
    if (earth->format() != QImage::Format_RGB32 && earth->format() != QImage::Format_ARGB32)
        *earth = earth->convertToFormat(QImage::Format_RGB32);
    const int w = earth->width();
    const int h = earth->height();
    const int first = int(std::ceil((90.0 - kNorthernmostLatitude) / 180.0 * h));
    // Each row's gap takes the mean colour of the row's ocean with data (the previous row's
    // without any), so that the strip continues the ocean beside it at that latitude.
    QRgb ocean = 0;
    bool hasOcean = false;
    for (int y = first; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(earth->scanLine(y));
        qint64 sum[3] = {0, 0, 0};
        int count = 0;
        for (int x = 0; x < w; ++x) {
            if (isOcean(line[x])) {
                sum[0] += qRed(line[x]);
                sum[1] += qGreen(line[x]);
                sum[2] += qBlue(line[x]);
                ++count;
            }
        }
        if (count > 0) {
            ocean = qRgb(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
            hasOcean = true;
        }
        if (!hasOcean)
            continue;
        for (int x = 0; x < w; ++x) {
            if (isGap(line[x]))
                line[x] = ocean;
        }
    }
}
