#pragma once

#include "ZEPH_CRectT.h"

#include <limits>

// An axis-parallel 3D box around points. A new box is empty: its minimum is +infinity and
// its maximum -infinity, so the first point added becomes both.
class ZEPH_CBoundingBox
{
public:
    void Add(const ZEPH_CVector3<float> &p);
    // Includes the other box's corners.
    void Add(const ZEPH_CBoundingBox &b);
    // The twelve edges in the colour `rgb`, without texture or lighting.
    void Draw(const float *rgb) const;

    ZEPH_CVector3<float> mMin{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::infinity()};
    ZEPH_CVector3<float> mMax{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    ZEPH_CVector3<float> mCenter;
};
