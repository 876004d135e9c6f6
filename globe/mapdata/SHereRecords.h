#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Records of the satellite service's coverage description.

// A rectangle in degrees; after reading left <= right and top <= bottom (top is the
// smaller latitude).
struct SHereGeoRect {
    double mLeft = 0.0;
    double mTop = 0.0;
    double mRight = 0.0;
    double mBottom = 0.0;

    // Borders included.
    bool Contains(double longitude, double latitude) const
    {
        return mLeft <= longitude && longitude <= mRight && mTop <= latitude && latitude <= mBottom;
    }
};

struct SHereArea {
    std::string mName;
    std::vector<SHereGeoRect> mRects;
};

// One attribution label of a scheme, for the area it names.
struct SHereAttribution {
    std::string mLabel;
    std::string mArea;
    int32_t mZoomMin = 0;
    int32_t mZoomMax = 0;
};

struct SHereScheme {
    std::string mName;
    std::vector<SHereAttribution> mAttributions;
};
