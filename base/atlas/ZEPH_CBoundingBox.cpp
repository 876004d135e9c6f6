/*
 * Grows a box to take in points or other boxes and draws its edges as lines with OpenGL. The point
 * version of Add does the work and keeps the centre in step with the corners.
 */
#include "ZEPH_CBoundingBox.h"

#include <GL/gl.h>

#include <algorithm>

void ZEPH_CBoundingBox::Add(const ZEPH_CVector3<float> &p)
{
    mMin = ZEPH_CVector3<float>(std::min(mMin.x, p.x), std::min(mMin.y, p.y), std::min(mMin.z, p.z));
    mMax = ZEPH_CVector3<float>(std::max(mMax.x, p.x), std::max(mMax.y, p.y), std::max(mMax.z, p.z));
    mCenter = ZEPH_CVector3<float>((mMin.x + mMax.x) / 2, (mMin.y + mMax.y) / 2, (mMin.z + mMax.z) / 2);
}

void ZEPH_CBoundingBox::Add(const ZEPH_CBoundingBox &b)
{
    // The two extreme corners are enough, because minimum and maximum are taken for each axis
    // separately.
    Add(b.mMin);
    Add(b.mMax);
}

void ZEPH_CBoundingBox::Draw(const float *rgb) const
{
    // Texturing and lighting stay disabled after the call.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3fv(rgb);
    for (const float z : {mMin.z, mMax.z}) {
        glBegin(GL_LINE_LOOP);
        glVertex3f(mMin.x, mMin.y, z);
        glVertex3f(mMax.x, mMin.y, z);
        glVertex3f(mMax.x, mMax.y, z);
        glVertex3f(mMin.x, mMax.y, z);
        glEnd();
    }
    // The two loops gave eight edges; these four along z complete the twelve.
    glBegin(GL_LINES);
    for (const float x : {mMin.x, mMax.x}) {
        for (const float y : {mMin.y, mMax.y}) {
            glVertex3f(x, y, mMin.z);
            glVertex3f(x, y, mMax.z);
        }
    }
    glEnd();
}
