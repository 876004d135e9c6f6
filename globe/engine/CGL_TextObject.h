#pragma once

#include "CVector3.h"

// Drawing helpers the globe's text classes share.
class CGL_TextObject
{
public:
    // A vertex with the outward normal of its own position.
    static void SetSphereVertex(const CVector3<double> *v);
    // A vertex `to` with the normalised direction from `from` to it as normal (also handed back).
    static void SetSphereVertex(const CVector3<double> *from, const CVector3<double> *to);
    static void SetSphereVertex(const CVector3<double> *from, const CVector3<double> *to, CVector3<double> *normal);
    // A closed outline through the points without texture or lighting; afterwards the colour
    // is white and lighting, texturing and blending are on.
    static void DrawRectBox(const CVector3<double> *const *points, int count);
};
