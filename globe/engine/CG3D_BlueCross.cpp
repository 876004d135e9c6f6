/*
 * Shrinks the cross, turns it by 45 degrees and moves it to the window point.
 */
#include "CG3D_BlueCross.h"

#include "CGL_Cross.h"

#include <GL/gl.h>

void CG3D_BlueCross::Draw(const CGL_Cross *cross) const
{
    if (!cross)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(mWindowX, mWindowY, 0.0);
    glRotated(45.0, 0.0, 0.0, 1.0);
    glScaled(0.5, 0.5, 0.0);
    cross->Draw();
    glPopMatrix();
}
