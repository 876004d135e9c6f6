#pragma once

#include "CVector3.h"

#include <vector>

// The globe view's record: the matrices and viewport of the last frame and the tests that
// map globe points to window positions with them.
struct SRavaveParams
{
    double mModelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double mProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int mViewport[4] = {0, 0, 0, 0};

    // A patch outline seen from the front (its second point does not project to the right
    // of its first) whose last point lies in the stored viewport, edges included. An empty
    // list is not in view.
    bool InScreenRect(const std::vector<CVector3<double>> &points) const;
};
