/*
 * Draws what lies around and over the globe: halo, stars and fog in the scene, and crosses, the
 * small frame, texture rectangles and the progress bar in window coordinates. The halo and the
 * stars each bring their own projection and put the previous one back. The other methods work in
 * whatever matrices are current. OpenGL state is shared by all of them, so lighting, blending,
 * depth test, colour and line width left by one drawing carry over into the next.
 */
#include "CG3D_Engine.h"

#include "NGLprimitives.h"

#include "CG3D_TownEngine.h"
#include "CGL_Ellipsoid.h"
#include "CGL_ProgressBar.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

float PanelHeight()
{
    return GlobalPanelHeight();
}

} // namespace

// Gives the factor by which the halo is widened: larger when near, smaller with growing tilt. At
// distance 1000 and tilt 30 it is 0.9 * 0.64 + 1 = 1.576, at distance 6400 and tilt 50 it is 0.9 *
// 2 / 12 + 1 = 1.15. The distance must not be zero.
double CG3D_Engine::HaloScale(double tilt, double distance)
{
    const bool near = distance <= 2000.0;
    const double a = near ? 300.0 : 500.0;
    const double b = near ? 20.0 : 12.0;
    return (1.0 - tilt / a) * (12800.0 / distance / b) + 1.0;
}

// Replaces both matrices between matching pushes and pops, so the caller's view is unchanged
// afterwards. Lighting is on and blending off at the end. The depth test stays off, and code that
// needs it must enable it again.
void CG3D_Engine::DrawHalo()
{
    if (!mHalo)
        return;
    glDisable(GL_DEPTH_TEST);
    ActivateClippingPlane(false, false);
    const double tilt = mTilt * M_PI / 180.0;
    const double s = std::sin(tilt), c = std::cos(tilt);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, GlobalWindowAspect(), 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_BLEND);
    glLoadMatrixd(mCameraFrame);
    const double f = HaloScale(mTilt, mAbstandErde);
    glScaled(f, f, 1.0);
    // Moves the halo along a circle of radius 26 around the point 25 units in front of the camera
    // frame. Tilt 0 gives (0, 0, 1), tilt 60 gives about (0, -22.5, -12).
    glTranslated(0.0, -26.0 * s, 26.0 * c - 25.0);
    glDisable(GL_LIGHTING);
    mHalo->Draw();
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
}

// Only the projection is replaced, with a far plane ten times that of the halo; the model view
// matrix in force on entry places the stars. Texturing and the depth test stay off afterwards.
void CG3D_Engine::DrawStars()
{
    if (!mStarField)
        return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, GlobalWindowAspect(), 1.0, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    mStarField->Draw();
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Sets fog for tilted views below a distance of 500. At distance 250 and tilt 35, k is 0.5, so the
// fog starts at 0.0025 and ends at 0.025, and the density is 0.5 * 0.5 * 0.833 = 0.208. OpenGL
// uses start and end in linear mode and the density in the exponential modes.
void CG3D_Engine::DrawFog()
{
    if (mAbstandErde >= 500.0) {
        glDisable(GL_FOG);
        return;
    }
    if (!(mTilt > 0.0))
        return;
    const double k = mAbstandErde / 500.0;
    // Fades the density from full at 200 to zero at 500, so the fog does not vanish at a step when
    // the upper limit switches it off.
    const double m = mAbstandErde > 200.0 ? 1.0 - (mAbstandErde - 200.0) / 300.0 : 1.0;
    const float colour[4] = {125.0f / 255, 170.0f / 255, 209.0f / 255, 1.0f};
    glFogf(GL_FOG_START, float(0.01 * k * k));
    glFogf(GL_FOG_END, float(0.1 * k * k));
    glFogf(GL_FOG_DENSITY, float(mTilt / 70.0 * 0.5 * m));
    glFogfv(GL_FOG_COLOR, colour);
    glEnable(GL_FOG);
}

void CG3D_Engine::DrawCenterCross()
{
    if (!GetFlag(EG3D_FLAG_CROSS) || !mCenterCrossOn || !mCross)
        return;
    glColor3f(1.0f, 0.0f, 0.0f);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(GlobalRetinaScaleFactor());
    glPushMatrix();
    // The panel covers part of the height, so the cross sits half a panel below the middle of the
    // window height, the same point that GetScreenCenter gives with the panel.
    glTranslatef(GlobalWindowWidth() / 2.0f, GlobalWindowHeightValue() / 2.0f - PanelHeight() / 2.0f, 0.0f);
    mCross->Draw();
    glPopMatrix();
    // The current colour would tint what is drawn next, so it goes back to white.
    glColor3f(1.0f, 1.0f, 1.0f);
}

void CG3D_Engine::DrawCross(float x, float y)
{
    if (!mCross)
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(GlobalRetinaScaleFactor());
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    mCross->Draw();
    glPopMatrix();
}

// DrawCross sets no colour of its own, which is why the green is chosen before the call. Colour
// and line width are put back afterwards.
void CG3D_Engine::DrawMessKreuz(float x, float y)
{
    glColor3f(0.0f, 1.0f, 0.0f);
    DrawCross(x, y);
    glColor3f(1.0f, 1.0f, 1.0f);
    glLineWidth(1.0f);
}

// Outlines the visible part of the earth on the small overview, centred 177.5 units from the right
// edge and 76.5 from the top one, both times the scale factor. At distance 3200, scale 1 and
// aspect 1.5 the frame is 27 high and 40 wide. From 6400 on nothing is drawn.
void CG3D_Engine::DrawSmallFrame()
{
    if (!(mAbstandErde < 6400.0))
        return;
    const float s = GlobalRetinaScaleFactor();
    const int h = int(mAbstandErde / 12800.0 * 1.2 * 90.0 * s);
    const int w = int(GlobalWindowAspect() * float(h));
    const float x0 = GlobalWindowWidth() - 177.5f * s - float(w / 2);
    const float y0 = GlobalWindowHeightValue() - 76.5f * s + float(h / 2);
    glColor4f(0.2f, 1.0f, 0.8f, 1.0f);
    glLineWidth(1.0f);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x0, y0);
    glVertex2f(x0 + float(w), y0);
    glVertex2f(x0 + float(w), y0 - float(h));
    glVertex2f(x0, y0 - float(h));
    glEnd();
    glDisable(GL_BLEND);
}

void CG3D_Engine::ResetColor()
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void CG3D_Engine::GetScreenCenter(float *x, float *y, bool withPanel) const
{
    *x = GlobalWindowWidth() / 2.0f;
    // Without the panel the centre is half the window height.
    *y = withPanel ? GlobalWindowHeightValue() / 2.0f - PanelHeight() / 2.0f : GlobalWindowHeightValue() / 2.0f;
}

// The town engine must exist before this call, as the pointer is used without a test. The same
// holds for DrawTownPoints.
void CG3D_Engine::DrawTowns()
{
    mTownEngine->DrawTowns(*this);
}

void CG3D_Engine::DrawTownPoints()
{
    mTownEngine->DrawTownPoints(*this);
}

void CG3D_Engine::DrawLines()
{
}

void CG3D_Engine::DrawRefRect(float x, float y, const STexRef &ref)
{
    // Texture name 0 means that there is no texture, so there is nothing to draw.
    if (ref.mTexture == 0)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glBindTexture(GL_TEXTURE_2D, ref.mTexture);
    NGLprimitives::DrawRect(&ref.mRect, &ref.mTexRect);
    glPopMatrix();
}

void CG3D_Engine::DrawGradnetz()
{
    if (!GetFlag(EG3D_FLAG_GRADNETZ))
        return;
    // The grid gets plain pointers to the level meshes for the length of the call; mErde keeps the
    // ownership.
    CGL_EllipsoidPatched *meshes[kLevels];
    for (int level = 0; level < kLevels; ++level)
        meshes[level] = mErde[level].get();
    mGradnetz->DrawGradnetz(mVisibleSegments, meshes, this);
}

void CG3D_Engine::DrawGradnetzText()
{
    if (GetFlag(EG3D_FLAG_GRADNETZ))
        mGradnetz->DrawGradnetzText(this, mLandscape == 0);
}

void CG3D_Engine::DrawGradKalibierung()
{
}

void CG3D_Engine::DrawTest()
{
    CGL_Ellipsoid sphere;
    sphere.CreateEllipsoid(16, 25.0, 16, 25.0, nullptr);
}

// Marks every second pixel row with 1 in the stencil buffer and leaves the others at 0. The test
// is set to pass on marked rows but is disabled at the end, so a drawing that wants the row
// pattern has to enable it itself.
void CG3D_Engine::CreateStencilBuffer()
{
    const float width = GlobalWindowWidth(), height = GlobalWindowHeightValue();
    StartProjectionView();
    glDrawBuffer(GL_BACK);
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // Replacing on every outcome writes the reference value 1 even where the stencil or depth test
    // fails.
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
    glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    glLineWidth(1.0f);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glBegin(GL_LINES);
    // The half puts each line on the centre of a pixel row. With a height of 5 the lines lie at
    // 1.5 and 3.5, and 5.5 is already outside.
    for (float y = 1.5f; y - 0.5f < height; y += 2.0f) {
        glVertex2f(0.0f, y);
        glVertex2f(width, y);
    }
    glEnd();
    // From here on drawing must not change the pattern, so all stencil operations keep the stored
    // value.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, 1, 1);
    glFlush();
    glDisable(GL_STENCIL_TEST);
}

// The bar is created by the first draw. Before that SetProgressBarMax has no effect and
// UpdateProgressBar returns false.
void CG3D_Engine::DrawProgressBar()
{
    if (!mProgressBar)
        mProgressBar = std::make_unique<CGL_ProgressBar>(0.0f, 50.0f, 320.0f, 16.0f);
    mProgressBar->Draw();
}

void CG3D_Engine::SetProgressBarMax(float n)
{
    if (mProgressBar)
        mProgressBar->SetMaximum(int(n));
}

bool CG3D_Engine::UpdateProgressBar(float n)
{
    if (!mProgressBar)
        return false;
    mProgressBar->SetRemaining(int(n));
    // True when the remaining count equals the maximum, both after cutting the given values to
    // whole numbers.
    return mProgressBar->Remaining() == mProgressBar->Maximum();
}
