#pragma once

#include "CVector3.h"

#include <string>

// What a scene stores of a placed symbol.
struct SSymbolInitParams {
    unsigned mId = 0;
    CVector3<double> mPosition; // longitude, latitude (degrees), distance from the globe centre
    double mScale = 1.0;
    double mRotation = 0.0;
    float mLimit[2] = {0.0f, 0.0f}; // lower and upper camera distance
    std::string mLink;
    std::string mTitel;
    std::string mText;
    bool mMode3d = false;
};
