#pragma once

#include <string>

// One text the user placed on the globe.
struct SUserText {
    std::string mText;
    double mLongitude = 0.0;
    double mLatitude = 0.0;
    double mHeight = 0.0;
    double mRotation = 0.0;
    double mScale = 1.0;
};
