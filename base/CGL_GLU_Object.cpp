/*
 * Creates one GLU quadric with the object, hands it the drawing settings and deletes it at the
 * end; if GLU could not create one, the settings are ignored.
 */
#include "CGL_GLU_Object.h"

CGL_GLU_Object::CGL_GLU_Object() : mQuadric(gluNewQuadric())
{
}

CGL_GLU_Object::~CGL_GLU_Object()
{
    if (mQuadric)
        gluDeleteQuadric(mQuadric);
}

void CGL_GLU_Object::SetParams(int orientation, int drawStyle, int normals, bool textured)
{
    if (!mQuadric)
        return;
    gluQuadricOrientation(mQuadric, GLenum(orientation));
    gluQuadricDrawStyle(mQuadric, GLenum(drawStyle));
    gluQuadricNormals(mQuadric, GLenum(normals));
    gluQuadricTexture(mQuadric, textured ? GL_TRUE : GL_FALSE);
}
