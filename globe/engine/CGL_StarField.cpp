/*
 * Draws random points group by group, keeping candidates inside the unit ball and pushing them out
 * to a fixed distance.
 */
#include "CGL_StarField.h"

#include "CVector3.h"
#include "GlobalMetrics.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

// A uniform number in [0, 1).
float Uniform()
{
    return float(std::rand()) / 2147483648.0f;
}

} // namespace

void CGL_StarField::MakeObject()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POINT_SMOOTH);
    const float retina = GlobalRetinaScaleFactor();
    // Integer division drops the remainder: a count of 100 gives 3 candidates per group, 96 in
    // all.
    const int candidates = mStarCount / kGroups;
    for (int group = 0; group < kGroups; ++group) {
        // At display scale 1 the size lies between 0.5 and 1.9 and the grey between about 0.2 and
        // 0.77, so larger stars are brighter. OpenGL accepts no size change between glBegin and
        // glEnd.
        const float size = retina * (Uniform() * 1.4f + 0.5f);
        const float grey = size / 1.9f / 1.3f;
        glColor3f(grey, grey, grey);
        glPointSize(size);
        glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
        glBegin(GL_POINTS);
        for (int i = 0; i < candidates; ++i) {
            const float x = 2.0f * Uniform() - 1.0f;
            const float y = 2.0f * Uniform() - 1.0f;
            const float z = 2.0f * Uniform() - 1.0f;
            CVector3<float> star(x, y, z);
            const float length = star.Betrag();
            if (length > 1.0f)
                continue; // outside the unit ball: no star, so the directions stay even
            star.Normalize();
            glVertex3f(star.x * kDistance, star.y * kDistance, star.z * kDistance);
        }
        glEnd();
    }
    glPointSize(1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
}
