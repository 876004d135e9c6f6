#pragma once

#include "CVector2.h"

#include <algorithm>
#include <cmath>

// The band around a window segment C-D: the quadrilateral C + k p, C - k p, D - k p, D + k p
// with p the unit normal of C - D, and the odd-crossing test of a point against it.
template <class T>
class CPolyRect
{
public:
    void MakeRect(T k, const CVector2<T> &c, const CVector2<T> &d)
    {
        const T vx = c.x - d.x;
        const T vy = c.y - d.y;
        const T length = std::sqrt(vx * vx + vy * vy);
        T ox = 0;
        T oy = 0;
        if (length > 0) {
            ox = static_cast<float>(-vy / length * k);
            oy = static_cast<float>(vx / length * k);
        }
        mCorner[0] = CVector2<T>(c.x + ox, c.y + oy);
        mCorner[1] = CVector2<T>(c.x - ox, c.y - oy);
        mCorner[2] = CVector2<T>(d.x - ox, d.y - oy);
        mCorner[3] = CVector2<T>(d.x + ox, d.y + oy);
    }

    // Inside when an odd number of the four edges pass below the point.
    bool Inside(T px, T py) const
    {
        int below = 0;
        for (int i = 0; i < 4; ++i) {
            const CVector2<T> &a = mCorner[i];
            const CVector2<T> &b = mCorner[(i + 1) % 4];
            if (a.x == b.x || px < std::min(a.x, b.x) || px >= std::max(a.x, b.x))
                continue;
            const T edgeY = a.y + (b.y - a.y) * (px - a.x) / (b.x - a.x);
            if (py > edgeY)
                ++below;
        }
        return below % 2 == 1;
    }

    CVector2<T> mCorner[4];
};
