#pragma once

#include <algorithm>
#include <limits>

// A 2D box in window coordinates that grows around the points added to it. A new box is
// inverted (minimum at the largest value, maximum at the lowest), so the first point
// becomes both corners; unlike CRectT it widens instead of being set by its corners.
template <typename T>
class CBoundingBox
{
public:
    void Add(T x, T y)
    {
        mMinX = std::min(mMinX, x);
        mMaxX = std::max(mMaxX, x);
        mMinY = std::min(mMinY, y);
        mMaxY = std::max(mMaxY, y);
    }

    T mMinX{std::numeric_limits<T>::max()};
    T mMinY{std::numeric_limits<T>::max()};
    T mMaxX{std::numeric_limits<T>::lowest()};
    T mMaxY{std::numeric_limits<T>::lowest()};
};
