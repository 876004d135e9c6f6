#pragma once

#include "CBoundingBox.h"
#include "CBoundingBox3D.h"
#include "CGL_TessObject.h"
#include "SColor4.h"

#include <memory>
#include <vector>

// One drawn line or area: its pen, flags, boxes for hit tests, vertices and, for an area,
// the tessellated fill.
template <class V, class T>
class CTessPolygon
{
public:
    CTessPolygon()
    {
        // Start values of the 3D box: large minima, and maxima that any point on the globe
        // exceeds.
        const T big = T(3.4028234663852886e38);
        m3DBox.mMin.Set(big, big, big);
        m3DBox.mMax.Set(T(-1000000.0), T(-1000000.0), T(-1000000.0));
    }

    bool HasBox() const { return mScreenBox.mMinX <= mScreenBox.mMaxX; }
    bool Contains(int x, int y) const
    {
        return x >= mScreenBox.mMinX && x <= mScreenBox.mMaxX && y >= mScreenBox.mMinY && y <= mScreenBox.mMaxY;
    }

    SColor4 mColor{0.0f, 0.0f, 0.0f, 1.0f};
    float mWidth = 1.0f;
    unsigned mFlags = 0;
    // Window pixels; a fresh box is inverted (2147483647 / -2147483648).
    CBoundingBox<int> mScreenBox;
    // Globe space.
    CBoundingBox3D<T> m3DBox;
    std::vector<V> mVertices;
    std::unique_ptr<CGL_TessObject> mFill;
};
