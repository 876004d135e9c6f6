#pragma once

#include "CGL_Object.h"
#include "CVector3.h"
#include "SColor4.h"

#include <memory>
#include <vector>

struct GLUtesselator;

// A closed outline of 3D points filled with triangles by the GLU tessellator (odd winding,
// GLU's normal) and kept in a display list that holds geometry only: the caller draws it
// in its current colour. Crossings get new vertices, which the object keeps until Clear.
class CGL_TessObject : public CGL_Object
{
public:
    CGL_TessObject() = default;
    ~CGL_TessObject() override;

    // Clear must precede building again. `colour` is not recorded.
    void CreateTess(std::vector<CVector3<double>> &points, const SColor4 &colour);
    void Clear();

    GLUtesselator *mTess = nullptr;
    // Vertices made at crossings, alive as long as the list may be rebuilt from them.
    std::vector<std::unique_ptr<double[]>> mCombined;

protected:
    void MakeObject() override {}
};
