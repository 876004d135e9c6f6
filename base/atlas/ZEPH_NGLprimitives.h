#pragma once

#include "NGLprimitives.h"
#include "ZEPH_CRectT.h"
#include "ZEPH_NColors.h"

// The cover-flow wheel's drawing primitives: the library's float forms, plus quads with
// per-corner transparency or colour and tiles of a texture atlas. Rectangles are window
// pixels; every quad is one triangle strip.
namespace ZEPH_NGLprimitives {

using NGLprimitives::DrawFrame;
using NGLprimitives::DrawLine;
using NGLprimitives::DrawRect;
using NGLprimitives::DrawRectTranslated;

// The tile's pixel rectangle of a w x h atlas as the texture rectangle
// (left / w, bottom / h, right / w, top / h), drawn with DrawRect(r, texture).
void DrawRectTableau(const ZEPH_CRectT<float> *r, int w, int h, const ZEPH_CRectT<int> *tile);

// White quad with alpha per corner; (left, top) takes (t.left, t.bottom) and alpha[0],
// (right, top) (t.right, t.bottom) and alpha[1], (left, bottom) (t.left, t.top) and
// alpha[2], (right, bottom) (t.right, t.top) and alpha[3]: the texture appears flipped
// vertically against DrawRect(r, t), as the wheel's mirrored frames need.
void DrawRect(const ZEPH_CRectT<float> *r, const ZEPH_CRectT<float> *t, const float *alpha);
// The same mapping in the corner order (right, top), (left, top), (right, bottom),
// (left, bottom); alpha[i] belongs to the i-th of these.
void DrawRect2(const ZEPH_CRectT<float> *r, const ZEPH_CRectT<float> *t, const float *alpha);
// DrawRect(r, t) with the opposite winding: (right, top), (left, top), (right, bottom),
// (left, bottom).
void DrawRect2(const ZEPH_CRectT<float> *r, const ZEPH_CRectT<float> *t);
// Untextured quad, colours[0..3] at (left, top), (right, top), (left, bottom),
// (right, bottom).
void DrawRect(const ZEPH_CRectT<float> *r, const ZEPH_SColor *colours);
// The whole texture on the quad (0, 0)-(w, h), with texturing switched on for it only.
void DrawTexture(unsigned texture, int w, int h);

} // namespace ZEPH_NGLprimitives
