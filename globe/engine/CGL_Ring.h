#pragma once

#include "CGL_Object.h"

// A flat ring around the origin in the x-y plane, one triangle strip of mSegments + 1
// vertex pairs; the texture is sampled along its diagonal, (0, 0) at the inner edge and
// (1, 1) at the outer.
class CGL_Ring : public CGL_Object
{
public:
    int mSegments = 0;
    float mRadiusInner = 0.0f;
    float mRadiusOuter = 0.0f;

protected:
    void MakeObject() override;
};
