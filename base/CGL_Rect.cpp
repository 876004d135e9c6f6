/*
 * Sends a rectangle's corners to OpenGL in zigzag order, so that the two triangles of the strip
 * share the diagonal from (right, top) to (left, bottom). Going round the edge instead would leave
 * part of the rectangle uncovered.
 */
#include "CGL_Rect.h"

#include <GL/gl.h>

void CGL_Rect::GlDrawRect(const CRectT<float> *r, const CRectT<float> *t)
{
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(t->left, t->top);
    glVertex2f(r->left, r->top);
    glTexCoord2f(t->right, t->top);
    glVertex2f(r->right, r->top);
    glTexCoord2f(t->left, t->bottom);
    glVertex2f(r->left, r->bottom);
    glTexCoord2f(t->right, t->bottom);
    glVertex2f(r->right, r->bottom);
    glEnd();
}

void CGL_Rect::GlDrawRect(const CRectT<int> *r, const CRectT<float> *t)
{
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(t->left, t->top);
    glVertex2i(r->left, r->top);
    glTexCoord2f(t->right, t->top);
    glVertex2i(r->right, r->top);
    glTexCoord2f(t->left, t->bottom);
    glVertex2i(r->left, r->bottom);
    glTexCoord2f(t->right, t->bottom);
    glVertex2i(r->right, r->bottom);
    glEnd();
}

void CGL_Rect::GlDrawRect(const CRectT<int> *r)
{
    // With texturing enabled all four corners would use the one current texture coordinate, so a
    // plain fill needs it off.
    glBegin(GL_TRIANGLE_STRIP);
    glVertex2i(r->left, r->top);
    glVertex2i(r->right, r->top);
    glVertex2i(r->left, r->bottom);
    glVertex2i(r->right, r->bottom);
    glEnd();
}
