/*
 * Converts between degrees, kilometres on the projected plane and pixels. The constructor derives
 * the cone's constants once and both directions use them: toPixel() goes through toPlane(), then
 * shifts and scales, while toGeographic() undoes these steps in reverse. Y is flipped between
 * plane and picture because pixel rows grow downwards.
 */
#include "LambertConformalConic.h"

#include "MapGeometry.h"

#include <cmath>

namespace {

using MapGeometry::kPi;
using MapGeometry::radians;
constexpr double kEarthRadiusKm = 6371.0;

double tanHalf(double phi)
{
    return std::tan(kPi / 4.0 + phi / 2.0);
}

} // namespace

LambertConformalConic::Parameters LambertConformalConic::germany()
{
    return Parameters{48.0 + 40.0 / 60.0, 52.0 + 20.0 / 60.0, 51.0, 10.5};
}

LambertConformalConic::LambertConformalConic(const Parameters &parameters, double frameLeftKm,
                                             double frameTopKm, double frameWidthKm,
                                             const QSize &size)
    : MapProjection(size)
    , mLambda0(radians(parameters.centralMeridian))
    , mLeftKm(frameLeftKm)
    , mTopKm(frameTopKm)
    , mPixelsPerKm(size.width() / frameWidthKm)
{
    const double phi1 = radians(parameters.standardParallel1);
    const double phi2 = radians(parameters.standardParallel2);
    const double phi0 = radians(parameters.originLatitude);
    // The parallels must differ in magnitude: equal ones give 0 / 0 here, opposite ones make mN
    // zero, and the next line divides by it.
    mN = std::log(std::cos(phi1) / std::cos(phi2)) / std::log(tanHalf(phi2) / tanHalf(phi1));
    mF = std::cos(phi1) * std::pow(tanHalf(phi1), mN) / mN;
    mRho0 = kEarthRadiusKm * mF / std::pow(tanHalf(phi0), mN);
}

QPointF LambertConformalConic::toPlane(double lon, double lat) const
{
    // Keep the poles finite: nothing near them is ever drawn on a regional map.
    const double phi = radians(std::max(-89.0, std::min(89.0, lat)));
    const double rho = kEarthRadiusKm * mF / std::pow(tanHalf(phi), mN);
    double lambda = radians(lon) - mLambda0;
    // Takes the shorter way round from the central meridian: at 10.5, longitude -175 gives -185.5
    // degrees, which becomes 174.5.
    while (lambda > kPi)
        lambda -= 2 * kPi;
    while (lambda < -kPi)
        lambda += 2 * kPi;
    const double theta = mN * lambda;
    return QPointF(rho * std::sin(theta), mRho0 - rho * std::cos(theta));
}

QPointF LambertConformalConic::toGeographic(const QPointF &pixel) const
{
    const double x = pixel.x() / mPixelsPerKm + mLeftKm;
    const double y = mTopKm - pixel.y() / mPixelsPerKm;
    const double dy = mRho0 - y;
    // Southern parallels make mN, mF and rho negative. Taking the sign out keeps theta in the
    // right quadrant and the base of the power below positive.
    const double sign = mN < 0 ? -1.0 : 1.0;
    const double rho = sign * std::sqrt(x * x + dy * dy);
    const double theta = std::atan2(sign * x, sign * dy);
    const double phi = 2.0 * std::atan(std::pow(kEarthRadiusKm * mF / rho, 1.0 / mN)) - kPi / 2.0;
    const double lambda = mLambda0 + theta / mN;
    return QPointF(lambda * 180.0 / kPi, phi * 180.0 / kPi);
}

QPointF LambertConformalConic::toPixel(double lon, double lat) const
{
    const QPointF plane = toPlane(lon, lat);
    return QPointF((plane.x() - mLeftKm) * mPixelsPerKm, (mTopKm - plane.y()) * mPixelsPerKm);
}
