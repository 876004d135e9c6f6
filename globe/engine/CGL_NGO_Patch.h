#pragma once

#include "CVector3.h"
#include "CVertexArrays.h"

// The night globe's patches: the grid of the globe patches in single precision, built into
// arrays, drawn as indexed strips and released at once.
class CGL_NGO_Patch : public CVertexArrays
{
public:
    void MakePatchDrawElements(float a0, float b0, float aStep, float bStep, int S, int T);
    // The strips of a grid whose pointers are set already.
    static void DrawArray(const CVertexArrays *grid);
    static void SetSphereVertex(CVector3<float> *centre, CVector3<float> *v);

    float mRadiusEquator = 25.0f;
    float mRadiusPolar = 25.0f;
};
