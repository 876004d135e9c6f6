#pragma once

// Distances on the Earth taken as a sphere.
class CCalcDistance
{
public:
    static constexpr double kEarthRadiusKm = 6372.795491841688;

    // Great-circle distance in km between two points given in degrees.
    static double Calc(double longitude1, double latitude1, double longitude2, double latitude2);
};
