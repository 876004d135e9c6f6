/*
 * Draws textured, faded and coloured quads in immediate mode, four vertices each. The faded forms
 * share AlphaStrip and differ only in their corner table, which fixes the winding and the texture
 * edge that meets each side. DrawRectTableau and DrawTexture work out a rectangle and leave the
 * drawing to NGLprimitives::DrawRect. Except in DrawTexture, the caller enables and binds the
 * texture beforehand.
 */
#include "ZEPH_NGLprimitives.h"

#include <GL/gl.h>

namespace ZEPH_NGLprimitives {

namespace {

struct SCorner {
    float x, y, s, t;
};

void AlphaStrip(const SCorner (&corners)[4], const float *alpha)
{
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) {
        // Colour and texture coordinate come before glVertex2f, which emits the corner with the
        // values current at that moment. The last corner's colour stays set afterwards.
        glColor4f(1.0f, 1.0f, 1.0f, alpha[i]);
        glTexCoord2f(corners[i].s, corners[i].t);
        glVertex2f(corners[i].x, corners[i].y);
    }
    glEnd();
}

} // namespace

void DrawRectTableau(const ZEPH_CRectT<float> *r, int w, int h, const ZEPH_CRectT<int> *tile)
{
    const float fw = float(w);
    const float fh = float(h);
    // A tile with left 64, top 32, right 128 and bottom 64 in a 256 x 128 atlas gives (0.25, 0.5,
    // 0.5, 0.25). Neither w nor h may be 0.
    const ZEPH_CRectT<float> texture(float(tile->left) / fw, float(tile->bottom) / fh, float(tile->right) / fw,
                                     float(tile->top) / fh);
    NGLprimitives::DrawRect(r, &texture);
}

void DrawRect(const ZEPH_CRectT<float> *r, const ZEPH_CRectT<float> *t, const float *alpha)
{
    AlphaStrip({{r->left, r->top, t->left, t->bottom},
                {r->right, r->top, t->right, t->bottom},
                {r->left, r->bottom, t->left, t->top},
                {r->right, r->bottom, t->right, t->top}},
               alpha);
}

void DrawRect2(const ZEPH_CRectT<float> *r, const ZEPH_CRectT<float> *t, const float *alpha)
{
    // Starting each row at the right reverses the winding, which matters when face culling is on.
    AlphaStrip({{r->right, r->top, t->right, t->bottom},
                {r->left, r->top, t->left, t->bottom},
                {r->right, r->bottom, t->right, t->top},
                {r->left, r->bottom, t->left, t->top}},
               alpha);
}

void DrawRect2(const ZEPH_CRectT<float> *r, const ZEPH_CRectT<float> *t)
{
    glBegin(GL_TRIANGLE_STRIP);
    // Unlike the form with alpha, this one puts the texture's top edge on the rectangle's top
    // edge.
    glTexCoord2f(t->right, t->top);
    glVertex2f(r->right, r->top);
    glTexCoord2f(t->left, t->top);
    glVertex2f(r->left, r->top);
    glTexCoord2f(t->right, t->bottom);
    glVertex2f(r->right, r->bottom);
    glTexCoord2f(t->left, t->bottom);
    glVertex2f(r->left, r->bottom);
    glEnd();
}

void DrawRect(const ZEPH_CRectT<float> *r, const ZEPH_SColor *colours)
{
    const float corners[4][2] = {{r->left, r->top}, {r->right, r->top}, {r->left, r->bottom}, {r->right, r->bottom}};
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) {
        glColor4f(colours[i].r, colours[i].g, colours[i].b, colours[i].a);
        glVertex2f(corners[i][0], corners[i][1]);
    }
    glEnd();
}

void DrawTexture(unsigned texture, int w, int h)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    const ZEPH_CRectT<float> r(0.0f, 0.0f, float(w), float(h));
    const ZEPH_CRectT<float> whole(0.0f, 0.0f, 1.0f, 1.0f);
    NGLprimitives::DrawRect(&r, &whole);
    glDisable(GL_TEXTURE_2D);
}

} // namespace ZEPH_NGLprimitives
