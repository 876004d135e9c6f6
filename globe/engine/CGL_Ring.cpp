/*
 * Emits a ring in immediate mode, pairing an inner and an outer vertex at each angle step.
 */
#include "CGL_Ring.h"

#include <GL/gl.h>

#include <cmath>

void CGL_Ring::MakeObject()
{
    if (mSegments < 1)
        return;
    const float step = (360.0f / float(mSegments)) / 57.29577951308232f;
    glBegin(GL_TRIANGLE_STRIP);
    // The inclusive bound repeats the starting angle, which closes the ring.
    for (int k = 0; k <= mSegments; ++k) {
        const float a = float(k) * step;
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(std::cos(a) * mRadiusInner, std::sin(a) * mRadiusInner, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(std::cos(a) * mRadiusOuter, std::sin(a) * mRadiusOuter, 0.0f);
    }
    glEnd();
}
