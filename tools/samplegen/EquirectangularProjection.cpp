/*
 * Converts between degrees and pixels by linear scaling against a window in degrees. toPixel and
 * toGeographic are inverses of each other and must change together.
 */
#include "EquirectangularProjection.h"

#include <cmath>

EquirectangularProjection::EquirectangularProjection(const QSize &size, const QRectF &window)
    : MapProjection(size)
    , mWindow(window)
{
}

// The window's bottom() is its north edge, so latitude is measured down from there: in a window
// from 47 to 55 degrees, 51 lands at half height.
QPointF EquirectangularProjection::toPixel(double lon, double lat) const
{
    return QPointF((lon - mWindow.left()) / mWindow.width() * size().width(),
                   (mWindow.bottom() - lat) / mWindow.height() * size().height());
}

QPointF EquirectangularProjection::toGeographic(const QPointF &pixel) const
{
    return QPointF(mWindow.left() + pixel.x() / size().width() * mWindow.width(),
                   mWindow.bottom() - pixel.y() / size().height() * mWindow.height());
}

QImage EquirectangularProjection::cut(const QImage &earth, const QRectF &window)
{
    if (window == wholeEarth())
        return earth;
    const double perDegreeX = earth.width() / 360.0;
    const double perDegreeY = earth.height() / 180.0;
    // Rounded outwards to keep partly covered pixels, then clipped, because QImage::copy pads
    // areas outside the picture.
    const QRect part = QRectF((window.left() + 180) * perDegreeX, (90 - window.bottom()) * perDegreeY,
                              window.width() * perDegreeX, window.height() * perDegreeY)
                           .toAlignedRect()
                           .intersected(earth.rect());
    return earth.copy(part);
}

// A window 10 by 8 degrees around latitude 60 with width 1000 gives 1600.
int EquirectangularProjection::heightFor(const QRectF &window, int width)
{
    const double middle = (window.top() + window.bottom()) / 2 * M_PI / 180;
    // Even, so that the half-size reference drawing of the map has whole units.
    return 2 * int(std::lround(width * window.height() / (window.width() * std::cos(middle)) / 2));
}
