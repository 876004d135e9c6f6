/*
 * Draws a small textured globe over the picture already in the window, in a viewport of its own.
 * Init builds the sphere and gives the camera its starting matrix, and Draw relies on both.
 */
#include "CQGL_HRZ_NaviRavave.h"

#include "GlobalMetrics.h"
#include "ResourcePaths.h"

#include <GL/gl.h>

bool CQGL_HRZ_NaviRavave::Init()
{
    // Init keeps an earlier list: a second Init records anew.
    mSphere.DeleteDisplayList();
    const bool textured = mSphere.CreateTexturedSphere(14.5f, 64, 64, gpa("daten/levelk.png"), nullptr);
    mSphere.Init("Small Ravave");
    // The identity is loaded only to be copied into the camera's matrix; push and pop keep the
    // caller's modelview matrix.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glGetDoublev(GL_MODELVIEW_MATRIX, mCamera.mMatrix);
    glPopMatrix();
    return textured;
}

CQGL_HRZ_NaviRavave::SViewport CQGL_HRZ_NaviRavave::Viewport(float windowWidth, float windowHeight, float aspect,
                                                              float factor)
{
    // The centre stays 177 * factor from the right edge and 76 * factor below the top, whatever
    // the aspect. A 1920 x 1080 window with factor 1 gives s = 150, w = 266.67 and the viewport
    // 1609, 929, 266, 150.
    const float s = 150.0f * factor;
    const float w = s * aspect;
    return {int(windowWidth - w / 2.0f - 177.0f * factor), int(windowHeight - (s / 2.0f + 76.0f * factor)), int(w),
            int(s)};
}

void CQGL_HRZ_NaviRavave::Draw(const CVector3<double> *angles)
{
    const float specular[4] = {1, 1, 1, 1}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1}, ambient[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialf(GL_FRONT, GL_SHININESS, 10.0f);
    const float white[4] = {1, 1, 1, 1}, half[4] = {0.5f, 0.5f, 0.5f, 1}, black[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, half);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_SPECULAR, black);

    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    mCamera.LookAt();
    const SViewport v = Viewport(GlobalWindowWidth(), GlobalWindowHeightValue(), GlobalWindowAspect(),
                                 GlobalRetinaScaleFactor());
    glViewport(v.x, v.y, v.w, v.h);
    // OpenGL applies the last rotation to the vertices first: the two fixed quarter turns below
    // orient the sphere before y, x and z turn it.
    glRotated(angles->z, 0, 0, 1);
    glRotated(angles->x, 1, 0, 0);
    glRotated(angles->y, 0, 1, 0);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glRotated(90.0, 0, 1, 0);
    glRotated(90.0, 1, 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    mSphere.Draw();
    glDisable(GL_BLEND);
    glPopMatrix();
    // These states are set to fixed values, not to what the caller had.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHT1);
}
