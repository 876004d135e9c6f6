#pragma once

#include "CVector3.h"
#include "EToolMode.h"

#include <vector>

// One drawing of a scene as the scene reader delivers it.
struct SStdLine {
    // Black when the element has none, so whoever applies the scene always has a colour.
    float mColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float mWidth = 0.0f;
    int mDrawMode = DRAWMODE_FREIHAND;
    int mColorIndex = 0;
    unsigned mFlags = 0;
    double mScale = 1.0;
    bool mOrient = false;
    std::vector<CVector3<double>> mVertex;
    // The clicked points of polylines in the older drawing element.
    std::vector<CVector3<double>> mControl;
    // The end points of a straight line in the older drawing element.
    double mS1 = 0.0, mT1 = 0.0, mS2 = 0.0, mT2 = 0.0;
};
