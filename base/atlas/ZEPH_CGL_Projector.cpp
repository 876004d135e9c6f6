/*
 * Copies OpenGL's matrices and viewport into members and projects points against that copy, so
 * GetMatrices must run again after the camera or the window size changes.
 */
#include "ZEPH_CGL_Projector.h"

#include <GL/gl.h>
#include <GL/glu.h>

void ZEPH_CGL_Projector::GetMatrices()
{
    glGetDoublev(GL_MODELVIEW_MATRIX, mModelview);
    glGetDoublev(GL_PROJECTION_MATRIX, mProjection);
    GetViewport();
}

void ZEPH_CGL_Projector::GetViewport()
{
    glGetIntegerv(GL_VIEWPORT, mViewport);
}

bool ZEPH_CGL_Projector::Project(const ZEPH_CVector3<float> *p, ZEPH_CVector3<double> *win) const
{
    return gluProject(p->x, p->y, p->z, mModelview, mProjection, mViewport, &win->x, &win->y, &win->z) == GL_TRUE;
}
