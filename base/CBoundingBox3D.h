#pragma once

#include "CVector3.h"

#include <limits>

// An axis-parallel 3D box around points. A new box is empty: its minimum is +infinity and
// its maximum -infinity, so the first point added becomes both. Owners that need other
// start values (a fixed large number, say) set mMin and mMax themselves.
template <typename T>
class CBoundingBox3D
{
public:
    void Add(const CVector3<T> &p);
    // Includes the other box's corners.
    void Add(const CBoundingBox3D &b);
    // The twelve edges in the colour `rgb`, without texture or lighting.
    void Draw(const float *rgb) const;

    CVector3<T> mMin{Start(), Start(), Start()};
    CVector3<T> mMax{-Start(), -Start(), -Start()};
    CVector3<T> mCenter;

private:
    static constexpr T Start()
    {
        return std::numeric_limits<T>::has_infinity ? std::numeric_limits<T>::infinity()
                                                    : std::numeric_limits<T>::max();
    }
};

extern template class CBoundingBox3D<float>;
extern template class CBoundingBox3D<double>;
