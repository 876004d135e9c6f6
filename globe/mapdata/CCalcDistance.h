#pragma once

// Distances and courses on the Earth taken as a sphere; positions in degrees.
class CCalcDistance
{
public:
    static constexpr double kDegreesPerRadian = 57.29577951308232;
    static constexpr double kEarthRadiusKm = 6372.795491841688;

    // Great-circle distance in km.
    static double Calc(double longitude1, double latitude1, double longitude2, double latitude2);
    // Central angle in radians. `dlon` gets the shorter longitude difference in radians (never
    // negative); `course`, when given, the initial course in radians, negative when the
    // shorter way runs westwards.
    static double Calc(double longitude1, double latitude1, double longitude2, double latitude2, double *dlon,
                       double *course);
    // The shorter longitude difference in degrees through `diff`; true when the shorter way
    // from longitude1 to longitude2 runs westwards.
    static bool GetDirection(double longitude1, double longitude2, double *diff);
};
