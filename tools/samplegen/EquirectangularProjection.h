#pragma once

#include "MapProjection.h"

#include <QImage>
#include <QRectF>

// Plate carrée: longitude and latitude map linearly to x and y. By default the picture
// shows the whole earth, -180..180 across the width and 90..-90 down the height; a
// regional map shows a window of it (x: west longitude, y: south latitude, in degrees),
// and a picture whose aspect follows the cosine of the window's middle latitude keeps
// distances true along that parallel and along every meridian.
class EquirectangularProjection : public MapProjection
{
public:
    explicit EquirectangularProjection(const QSize &size, const QRectF &window = wholeEarth());
    QPointF toPixel(double lon, double lat) const override;
    QPointF toGeographic(const QPointF &pixel) const override;

    static QRectF wholeEarth() { return QRectF(-180, -90, 360, 180); }
    // The picture height for `width` that makes the window's middle parallel true to scale,
    // rounded to an even number of pixels.
    static int heightFor(const QRectF &window, int width);
    // The part of a whole-earth picture that a window covers (the whole picture for the
    // whole earth).
    static QImage cut(const QImage &earth, const QRectF &window);

private:
    QRectF mWindow;
};
