#pragma once

#include "CRectT.h"

// Textured rectangles as one triangle strip through the corners (left, top),
// (right, top), (left, bottom), (right, bottom), each with the texture coordinates of the
// same corner of `t`. Draws in the current coordinate system and changes no other state.
class CGL_Rect
{
public:
    static void GlDrawRect(const CRectT<float> *r, const CRectT<float> *t);
    static void GlDrawRect(const CRectT<int> *r, const CRectT<float> *t);
    // Without texture coordinates.
    static void GlDrawRect(const CRectT<int> *r);
};
