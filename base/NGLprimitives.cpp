/*
 * Draws rectangles, frames and lines in OpenGL's immediate mode, using the colour, texture and
 * matrices the caller has set. Filled shapes are strips of four vertices, frames are closed line
 * loops. The drawing functions open and end their own glBegin block and must not be called inside
 * another. SetPatchVertex and SetSphereVertex just emit a normal and a vertex, so they need a
 * block opened by the caller.
 */
#include "NGLprimitives.h"

#include <GL/gl.h>

namespace {

// The corners of a quad in strip order, with their texture corners.
void StripVertices(float l, float t, float r, float b)
{
    glVertex2f(l, t);
    glVertex2f(r, t);
    glVertex2f(l, b);
    glVertex2f(r, b);
}

void TexturedStrip(float l, float t, float r, float b, const CRectT<float> *tex)
{
    // The corners zigzag, so the second triangle shares the edge from right top to left bottom;
    // going round the outline would not fill the quad.
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(tex->left, tex->top);
    glVertex2f(l, t);
    glTexCoord2f(tex->right, tex->top);
    glVertex2f(r, t);
    glTexCoord2f(tex->left, tex->bottom);
    glVertex2f(l, b);
    glTexCoord2f(tex->right, tex->bottom);
    glVertex2f(r, b);
    glEnd();
}

} // namespace

namespace NGLprimitives {

void DrawRect(const CRectT<float> *r)
{
    glBegin(GL_TRIANGLE_STRIP);
    StripVertices(r->left, r->top, r->right, r->bottom);
    glEnd();
}

void DrawRect(const CRectT<float> *r, float z)
{
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(r->left, r->top, z);
    glVertex3f(r->right, r->top, z);
    glVertex3f(r->left, r->bottom, z);
    glVertex3f(r->right, r->bottom, z);
    glEnd();
}

void DrawFrame(const CRectT<float> *r)
{
    // The loop joins the last corner to the first, so the corners go round the outline here.
    glBegin(GL_LINE_LOOP);
    glVertex2f(r->left, r->top);
    glVertex2f(r->right, r->top);
    glVertex2f(r->right, r->bottom);
    glVertex2f(r->left, r->bottom);
    glEnd();
}

void DrawFrame(const CRectT<double> *r)
{
    glBegin(GL_LINE_LOOP);
    glVertex2d(r->left, r->top);
    glVertex2d(r->right, r->top);
    glVertex2d(r->right, r->bottom);
    glVertex2d(r->left, r->bottom);
    glEnd();
}

void DrawFrame(const CRectT<int> *r)
{
    glBegin(GL_LINE_LOOP);
    glVertex2i(r->left, r->top);
    glVertex2i(r->right, r->top);
    glVertex2i(r->right, r->bottom);
    glVertex2i(r->left, r->bottom);
    glEnd();
}

void DrawRect(const CRectT<float> *r, const CRectT<float> *t)
{
    TexturedStrip(r->left, r->top, r->right, r->bottom, t);
}

void DrawRect(const CRectT<double> *r, const CRectT<float> *t, bool flip)
{
    // Flipping swaps the texture's edges, not the rectangle's: with top 0 and bottom 1, the upper
    // edge gets 1.
    const float top = flip ? t->bottom : t->top;
    const float bottom = flip ? t->top : t->bottom;
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(t->left, top);
    glVertex2d(r->left, r->top);
    glTexCoord2f(t->right, top);
    glVertex2d(r->right, r->top);
    glTexCoord2f(t->left, bottom);
    glVertex2d(r->left, r->bottom);
    glTexCoord2f(t->right, bottom);
    glVertex2d(r->right, r->bottom);
    glEnd();
}

void DrawTexture(const CRectT<float> *r)
{
    const CRectT<float> whole(0.0f, 0.0f, 1.0f, 1.0f);
    TexturedStrip(r->left, r->top, r->right, r->bottom, &whole);
}

void DrawLine(float x0, float y0, float x1, float y1)
{
    glBegin(GL_LINES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
}

void DrawRectTranslated(const CRectT<float> *r, const CRectT<float> *t)
{
    DrawRectTranslated(0.0f, 0.0f, r, t);
}

// The rectangle gives just its size: one from 10 to 30 drawn at x 5 spans 5 to 25.
void DrawRectTranslated(float x, float y, const CRectT<float> *r, const CRectT<float> *t)
{
    TexturedStrip(x, y, x + r->Width(), y + r->Height(), t);
}

void SetPatchVertex(const CVector3<float> *centre, const CVector3<float> *p)
{
    CVector3<float> normal = *p - *centre;
    normal.Normalize();
    // The normal must precede the vertex, which takes the normal current at that moment.
    glNormal3f(normal.x, normal.y, normal.z);
    glVertex3f(p->x, p->y, p->z);
}

void SetSphereVertex(const CVector3<double> *centre, const CVector3<double> *p)
{
    CVector3<double> normal = *p - *centre;
    normal.Normalize();
    glNormal3d(normal.x, normal.y, normal.z);
    glVertex3d(p->x, p->y, p->z);
}

} // namespace NGLprimitives
