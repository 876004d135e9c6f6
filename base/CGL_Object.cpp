/*
 * Records the drawing calls of a derived class into an OpenGL display list, replays the list and
 * deletes it. These steps share mList, where 0 means that there is no list. The static helpers
 * stand apart and emit one lit sphere vertex.
 */
#include "CGL_Object.h"

#include "TraceHooks.h"

#include <GL/gl.h>

CGL_Object::~CGL_Object()
{
    DeleteDisplayList();
}

void CGL_Object::Init(const char *name)
{
    mName = name;
    GlobalDebug("CGL_Object::Init START", TRACE_TGA);
    GlobalDebug("Object Name=", name ? name : "", TRACE_TGA);
    // Asked for before glNewList opens the list, because glGenLists itself is never recorded.
    mList = glGenLists(1);
    glNewList(mList, GL_COMPILE);
    MakeObject();
    glEndList();
    GlobalDebug("CGL_Object::Init OK", TRACE_TGA);
}

void CGL_Object::Draw() const
{
    if (mList != 0)
        glCallList(mList);
}

void CGL_Object::DeleteDisplayList()
{
    if (mList != 0)
        glDeleteLists(mList, 1);
    // Zero makes a second call, such as the one from the destructor, do nothing.
    mList = 0;
}

void CGL_Object::SetSphereVertex(const CVector3<double> *centre, const CVector3<double> *p)
{
    CVector3<double> normal;
    SetSphereVertex(centre, p, &normal);
}

void CGL_Object::SetSphereVertex(const CVector3<float> *centre, const CVector3<float> *p)
{
    CVector3<float> normal;
    SetSphereVertex(centre, p, &normal);
}

void CGL_Object::SetSphereVertex(const CVector3<double> *centre, const CVector3<double> *p,
                                 CVector3<double> *normal)
{
    *normal = *p - *centre;
    normal->Normalize();
    // glVertex takes the normal that is current when it is called, so the normal goes first.
    // Centre (0, 0, 0) and p (0, 3, 4) give (0, 0.6, 0.8).
    glNormal3d(normal->x, normal->y, normal->z);
    glVertex3d(p->x, p->y, p->z);
}

void CGL_Object::SetSphereVertex(const CVector3<float> *centre, const CVector3<float> *p,
                                 CVector3<float> *normal)
{
    *normal = *p - *centre;
    normal->Normalize();
    glNormal3f(normal->x, normal->y, normal->z);
    glVertex3f(p->x, p->y, p->z);
}
