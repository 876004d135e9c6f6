/*
 * Sends vertices with a matching normal and plain outlines to OpenGL for the globe's labels. The
 * vertex helpers emit one normal and one vertex, so they belong between glBegin and glEnd; the
 * outline helper opens its own block and changes state that later drawing inherits.
 */
#include "CGL_TextObject.h"

#include <GL/gl.h>

void CGL_TextObject::SetSphereVertex(const CVector3<double> *v)
{
    CVector3<double> normal = *v;
    normal.Normalize();
    glNormal3d(normal.x, normal.y, normal.z);
    glVertex3d(v->x, v->y, v->z);
}

void CGL_TextObject::SetSphereVertex(const CVector3<double> *from, const CVector3<double> *to)
{
    CVector3<double> normal;
    SetSphereVertex(from, to, &normal);
}

void CGL_TextObject::SetSphereVertex(const CVector3<double> *from, const CVector3<double> *to,
                                     CVector3<double> *normal)
{
    *normal = *to - *from;
    normal->Normalize();
    glNormal3d(normal->x, normal->y, normal->z);
    glVertex3d(to->x, to->y, to->z);
}

void CGL_TextObject::DrawRectBox(const CVector3<double> *const *points, int count)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    if (count > 0) {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < count; ++i)
            glVertex3d(points[i]->x, points[i]->y, points[i]->z);
        // Repeats the first point, since a line strip does not close itself.
        glVertex3d(points[0]->x, points[0]->y, points[0]->z);
        glEnd();
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
}
