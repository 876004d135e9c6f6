#pragma once

#include "MapProjection.h"

#include <QRectF>

// Lambert conformal conic projection on a sphere of radius 6371 km, with two standard
// parallels. The picture shows a rectangle of the projected plane, given in kilometres
// around the projection's origin (x east, y north); its height follows from the picture's
// aspect so that pixels are square.
class LambertConformalConic : public MapProjection
{
public:
    struct Parameters
    {
        double standardParallel1;  // degrees
        double standardParallel2;
        double originLatitude;
        double centralMeridian;
    };

    // The conic used for maps of Germany: standard parallels 48°40' and 52°20' N,
    // origin 51° N, central meridian 10°30' E.
    static Parameters germany();

    // `frame` is in kilometres: left, top (north), width and height of the shown plane
    // (the height may be negative or positive; only its magnitude counts).
    LambertConformalConic(const Parameters &parameters, double frameLeftKm, double frameTopKm,
                          double frameWidthKm, const QSize &size);

    QPointF toPixel(double lon, double lat) const override;
    QPointF toGeographic(const QPointF &pixel) const override;
    // Projected plane coordinates in kilometres (x east, y north).
    QPointF toPlane(double lon, double lat) const;

private:
    double mN;
    double mF;
    double mRho0;
    double mLambda0;
    double mLeftKm;
    double mTopKm;
    double mPixelsPerKm;
};
