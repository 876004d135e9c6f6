#include "MapProjection.h"

#include <QLineF>

#include <cmath>

double MapProjection::metresPerPixelAt(const QPointF &pixel) const
{
    constexpr double kEarthRadiusM = 6371000.0;
    constexpr double kPi = 3.14159265358979323846;
    // A short step each way, so that the curvature of the parallel does not count.
    constexpr double kStepDegrees = 0.01;
    const QPointF where = toGeographic(pixel);
    const double pixels = QLineF(toPixel(where.x() - kStepDegrees, where.y()),
                                 toPixel(where.x() + kStepDegrees, where.y()))
                              .length();
    const double metres = kEarthRadiusM * std::cos(where.y() * kPi / 180.0) * (2 * kStepDegrees * kPi / 180.0);
    return metres / pixels;
}
