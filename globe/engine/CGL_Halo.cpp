/*
 * Draws the inherited ring textured with front faces culled, then sets culling back to back faces.
 */
#include "CGL_Halo.h"

#include <GL/gl.h>

bool CGL_Halo::LoadTexture(const char *file)
{
    return mTexture.LoadTexture(file);
}

void CGL_Halo::MakeObject()
{
    glCullFace(GL_FRONT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture.mTexId);
    CGL_Ring::MakeObject();
    glDisable(GL_TEXTURE_2D);
    glCullFace(GL_BACK);
}
