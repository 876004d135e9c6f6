/*
 * Computes great-circle distances and initial courses with the spherical law of cosines. Latitudes
 * become angles from the north pole, and longitudes enter only as a difference. The first Calc
 * scales the angle to km; the second takes the shorter difference and its direction from
 * GetDirection and returns the bare angle.
 */
#include "CCalcDistance.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding can carry a cosine a little beyond ±1, where arccos has no value.
double SafeArcCos(double c)
{
    if (c >= 1.0)
        return 0.0;
    if (c <= -1.0)
        return M_PI;
    return std::acos(c);
}

} // namespace

double CCalcDistance::Calc(double longitude1, double latitude1, double longitude2, double latitude2)
{
    const double theta1 = (90.0 - latitude1) / kDegreesPerRadian;
    const double theta2 = (90.0 - latitude2) / kDegreesPerRadian;
    const double delta = (longitude1 - longitude2) / kDegreesPerRadian;
    const double c = std::cos(delta) * std::sin(theta1) * std::sin(theta2) + std::cos(theta1) * std::cos(theta2);
    return SafeArcCos(c) * kEarthRadiusKm;
}

double CCalcDistance::Calc(double longitude1, double latitude1, double longitude2, double latitude2, double *dlon,
                           double *course)
{
    double diff = 0.0;
    const bool westwards = GetDirection(longitude1, longitude2, &diff);
    const double delta = diff / kDegreesPerRadian;
    if (dlon)
        *dlon = delta;
    const double theta1 = (90.0 - latitude1) / kDegreesPerRadian;
    const double theta2 = (90.0 - latitude2) / kDegreesPerRadian;
    const double sigma = SafeArcCos(std::cos(delta) * std::sin(theta1) * std::sin(theta2)
                                    + std::cos(theta1) * std::cos(theta2));
    if (course) {
        const double s = std::sin(sigma);
        // Coinciding points give an angle of exactly 0, which must not become the divisor below.
        if (s == 0.0) {
            *course = M_PI / 2.0;
        } else {
            // The cosine of the angle from north: due north gives 1 and course 0; due east along
            // the equator gives 0 and π/2.
            const double x = (std::sin(theta1) * std::cos(theta2) - std::cos(delta) * std::cos(theta1) * std::sin(theta2)) / s;
            *course = SafeArcCos(x);
        }
        if (westwards)
            *course = -*course;
    }
    return sigma;
}

// Longitudes must lie at most 360 degrees apart, or `around` turns negative. From 170 to -170,
// direct is 340 and around 20, so the answer is 20, eastwards.
bool CCalcDistance::GetDirection(double longitude1, double longitude2, double *diff)
{
    double shorter = 0.0;
    bool westwards = false;
    if (longitude1 > longitude2) {
        const double direct = longitude1 - longitude2;
        const double around = longitude2 + 360.0 - longitude1;
        shorter = std::min(direct, around);
        westwards = around > direct;
    } else {
        const double direct = longitude2 - longitude1;
        const double around = longitude1 + 360.0 - longitude2;
        shorter = std::min(direct, around);
        // A tie of 180 degrees counts as westwards here but as eastwards in the branch above.
        westwards = around <= direct;
    }
    if (diff)
        *diff = shorter;
    return westwards;
}
