#include "CCalcDistance.h"

#include <algorithm>
#include <cmath>

double CCalcDistance::Calc(double longitude1, double latitude1, double longitude2, double latitude2)
{
    // The haversine form stays exact for the short distances of nearby towns.
    const double toRad = M_PI / 180.0;
    const double dLat = (latitude2 - latitude1) * toRad;
    const double dLon = (longitude2 - longitude1) * toRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(latitude1 * toRad) * std::cos(latitude2 * toRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2.0 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}
