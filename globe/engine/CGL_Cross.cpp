/*
 * Draws the cross in immediate mode, its size computed anew from mSize whenever MakeObject runs.
 */
#include "CGL_Cross.h"

#include "GlobalMetrics.h"

#include <GL/gl.h>

void CGL_Cross::MakeObject()
{
    const float m = mSize * GlobalRetinaScaleFactor();
    glBegin(GL_LINES);
    glVertex2f(-m, 0.0f);
    glVertex2f(m, 0.0f);
    glVertex2f(0.0f, -m);
    glVertex2f(0.0f, m);
    glEnd();
}
