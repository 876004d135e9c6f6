#pragma once

#include "CRectT.h"
#include "CVector3.h"

// Immediate-mode drawing of the basic overlay shapes: filled, outlined and textured quads,
// lines, and vertices with their sphere normals.
//
// Every drawing function issues exactly one glBegin ... glEnd block and touches nothing
// else: no texture binding, no colour, no enable or blend state. The caller sets those up
// once and draws many shapes with them. The two vertex functions issue a normal and a
// vertex into the caller's own block.
//
// Rectangles are used as the corners (left, top) and (right, bottom) in whatever
// coordinate system is current; their order is never checked, so a rectangle with
// left > right is simply drawn mirrored. Quads are triangle strips with the corners
//   (left, top), (right, top), (left, bottom), (right, bottom),
// outlines are line loops through
//   (left, top), (right, top), (right, bottom), (left, bottom).
// A texture rectangle gives the texture coordinates of the same two corners.
namespace NGLprimitives {

// Filled quad, 2D vertices.
void DrawRect(const CRectT<float> *r);
// Filled quad at depth z.
void DrawRect(const CRectT<float> *r, float z);

// Outlines.
void DrawFrame(const CRectT<float> *r);
void DrawFrame(const CRectT<double> *r);
void DrawFrame(const CRectT<int> *r);

// Textured quad: each corner of r takes the texture coordinates of the same corner of t.
void DrawRect(const CRectT<float> *r, const CRectT<float> *t);
// Textured quad with double vertices; with flip the top corners take t->bottom and the
// bottom corners t->top (a picture stored top row first drawn upright).
void DrawRect(const CRectT<double> *r, const CRectT<float> *t, bool flip);
// Textured quad showing the whole texture, texture row 0 at the rectangle's top.
void DrawTexture(const CRectT<float> *r);

// One line segment.
void DrawLine(float x0, float y0, float x1, float y1);

// Textured quad of r's size with its (left, top) corner at the origin, for callers that
// have moved the origin themselves (rotated icons, labels).
void DrawRectTranslated(const CRectT<float> *r, const CRectT<float> *t);
// The same quad with its (left, top) corner at (x, y).
void DrawRectTranslated(float x, float y, const CRectT<float> *r, const CRectT<float> *t);

// Inside the caller's glBegin block: the normal from centre towards p (unit length, or
// left as it is when p is the centre), then the vertex p.
void SetPatchVertex(const CVector3<float> *centre, const CVector3<float> *p);
void SetSphereVertex(const CVector3<double> *centre, const CVector3<double> *p);

} // namespace NGLprimitives
