/*
 * Prepares the OpenGL state for a paint and turns mouse positions into motions. A paint switches
 * between StartModelView for the 3D content and StartProjectionView for flat content; both work
 * from the viewport stored by SetViewport, which therefore has to come first.
 */
#include "ZEPH_CGlutApp.h"

#include <GL/gl.h>
#include <GL/glu.h>

void ZEPH_CGlutApp::SetViewport(int x, int y, int width, int height)
{
    mViewport[0] = x;
    mViewport[1] = y;
    mViewport[2] = width;
    mViewport[3] = height;
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    mAspect = height != 0 ? float(width) / float(height) : 0.0f;
    StartModelView();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void ZEPH_CGlutApp::LeftMouseButtonDown(int x, int y)
{
    // Keeping the press position lets the first left drag be measured from it; the other button
    // changes drop the position.
    mLastMouse[0] = x;
    mLastMouse[1] = y;
    mLeftButtonHeld = true;
}

void ZEPH_CGlutApp::LeftMouseButtonUp()
{
    mLastMouse[0] = -1;
    mLeftButtonHeld = false;
}

void ZEPH_CGlutApp::RightMouseButtonDown()
{
    mLastMouse[0] = -1;
    mRightButtonHeld = true;
}

void ZEPH_CGlutApp::RightMouseButtonUp()
{
    mLastMouse[0] = -1;
    mRightButtonHeld = false;
}

void ZEPH_CGlutApp::RecordMotion(int x, int y)
{
    if (mLastMouse[0] == -1) {
        mLastMotion[0] = 0;
        mLastMotion[1] = 0;
    } else {
        // Going left or toward larger y counts as positive: from (100, 50) to (90, 60) gives (10,
        // 10).
        mLastMotion[0] = mLastMouse[0] - x;
        mLastMotion[1] = y - mLastMouse[1];
    }
    mLastMouse[0] = x;
    mLastMouse[1] = y;
}

void ZEPH_CGlutApp::MouseMotionLeft(int x, int y)
{
    RecordMotion(x, y);
}

void ZEPH_CGlutApp::MouseMotionRight(int x, int y)
{
    RecordMotion(x, y);
}

void ZEPH_CGlutApp::Keyboard(char) {}

bool ZEPH_CGlutApp::NeedsRedraw()
{
    return true;
}

void ZEPH_CGlutApp::SetUpDrawing()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    StartModelView();
}

void ZEPH_CGlutApp::StartModelView()
{
    if (mViewport[2] == 0)
        return;
    glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(mAspect), 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
}

// glViewport is not called here, so it stays as StartModelView left it. Going back through
// StartModelView restores the depth test but not texturing or blending; drawing code enables those
// itself.
void ZEPH_CGlutApp::StartProjectionView()
{
    if (mViewport[2] == 0)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(mViewport[0], mViewport[0] + mViewport[2], mViewport[1], mViewport[1] + mViewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
