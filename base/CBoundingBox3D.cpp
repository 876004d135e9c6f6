/*
 * Grows a box by componentwise minimum and maximum and draws it with immediate-mode OpenGL. The
 * template bodies are defined here, so other code links against the float and double instances at
 * the end.
 */
#include "CBoundingBox3D.h"

#include <GL/gl.h>

#include <algorithm>

template <typename T>
void CBoundingBox3D<T>::Add(const CVector3<T> &p)
{
    mMin = CVector3<T>(std::min(mMin.x, p.x), std::min(mMin.y, p.y), std::min(mMin.z, p.z));
    mMax = CVector3<T>(std::max(mMax.x, p.x), std::max(mMax.y, p.y), std::max(mMax.z, p.z));
    // Add alone updates the centre; after mMin or mMax is set directly it stays stale until the
    // next point.
    mCenter = CVector3<T>((mMin.x + mMax.x) / 2, (mMin.y + mMax.y) / 2, (mMin.z + mMax.z) / 2);
}

template <typename T>
void CBoundingBox3D<T>::Add(const CBoundingBox3D &b)
{
    Add(b.mMin);
    Add(b.mMax);
}

template <typename T>
void CBoundingBox3D<T>::Draw(const float *rgb) const
{
    // Texturing, lighting and the current colour are not restored afterwards.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3fv(rgb);
    for (const T z : {mMin.z, mMax.z}) {
        glBegin(GL_LINE_LOOP);
        glVertex3d(mMin.x, mMin.y, z);
        glVertex3d(mMax.x, mMin.y, z);
        glVertex3d(mMax.x, mMax.y, z);
        glVertex3d(mMin.x, mMax.y, z);
        glEnd();
    }
    glBegin(GL_LINES);
    for (const T x : {mMin.x, mMax.x}) {
        for (const T y : {mMin.y, mMax.y}) {
            glVertex3d(x, y, mMin.z);
            glVertex3d(x, y, mMax.z);
        }
    }
    glEnd();
}

template class CBoundingBox3D<float>;
template class CBoundingBox3D<double>;
