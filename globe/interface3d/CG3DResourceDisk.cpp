/*
 * Draws a circle as a triangle fan for the filling and a line loop for the frame, each left out
 * when its colour for the requested state is null. Children follow after the OpenGL colour and
 * blending have been put back.
 */
#include "CG3DResourceDisk.h"

#include "CInsideObject.h"
#include "GlobalTrace.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <cmath>

void CG3DResourceDisk::SetTransparenz(float value)
{
    // Only disks keep to their fading limits.
    ClampTransp(value);
    // The disk holds pointers to its colours, so the alpha is written into the arrays themselves
    // and shows wherever else the same array is used.
    for (int i = 0; i < 3; ++i) {
        if (mFillColor[i])
            mFillColor[i][3] = value;
        if (mFrameColor[i])
            mFrameColor[i][3] = value;
    }
}

void CG3DResourceDisk::DrawDisk(int state, SG3DDrawParams *params)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // At least one segment keeps the division below from failing; 16 segments give steps of 22.5
    // degrees.
    const int segments = mSegments > 0 ? mSegments : 1;
    const float step = 360.0f / float(segments);
    // The placement gives the centre's x and the top edge's y.
    const float cx = params->x;
    // OpenGL's y grows upwards, so the centre lies one scaled radius below the turned top edge.
    const float cy = AdjustY(params->y) - mRadius * params->scaleY;
    const auto point = [&](int k) {
        const float angle = float(k) * step / 57.29577951308232f;
        return CVector2<float>(cx + std::cos(angle) * mRadius * params->scaleX,
                               cy + std::sin(angle) * mRadius * params->scaleY);
    };
    const bool valid = state >= 0 && state < 3;
    if (valid && mFillColor[state]) {
        GlobalDebugT("DrawDisk state=", state, 256);
        GlobalDebugT("mDiskColor != NULL radius=", mRadius, 256);
        glColor4fv(mFillColor[state]);
        glBegin(GL_TRIANGLE_FAN);
        glVertex2f(cx, cy);
        // The fan needs the first rim point again at k = segments to close the circle; the line
        // loop further down closes by itself.
        for (int k = 0; k <= segments; ++k) {
            const CVector2<float> p = point(k);
            glVertex2f(p.x, p.y);
        }
        glEnd();
    }
    if (valid && mFrameColor[state]) {
        glColor4fv(mFrameColor[state]);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < segments; ++k) {
            const CVector2<float> p = point(k);
            glVertex2f(p.x, p.y);
        }
        glEnd();
    }
    SetColorWhite();
    glDisable(GL_BLEND);
    CG3DResource::Draw(params);
}

bool CG3DResourceDisk::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    const float dx = float(point->x) - params->x;
    const float dy = float(point->y) - params->y;
    if (std::sqrt(dx * dx + dy * dy) < mRadius)
        throw CInsideObject{this};
    return false;
}
