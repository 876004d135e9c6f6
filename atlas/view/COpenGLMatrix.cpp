/*
 * Switches OpenGL to a flat 2D projection and back, with one static mode value linking both calls,
 * so pairs must not nest.
 */
#include "COpenGLMatrix.h"

#include <GL/gl.h>
#include <GL/glu.h>

int COpenGLMatrix::s_savedMatrixMode = GL_MODELVIEW;

void COpenGLMatrix::StartProjectionView(int width, int height, double pixelRatio)
{
    // This pushes the stack of the caller's mode, before the mode changes; the finish pops it
    // last.
    glPushMatrix();
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    s_savedMatrixMode = mode;
    glViewport(0, 0, int(width * pixelRatio), int(pixelRatio * height));
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

void COpenGLMatrix::FinishProjectionView()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GLenum(s_savedMatrixMode));
    glPopMatrix();
}
