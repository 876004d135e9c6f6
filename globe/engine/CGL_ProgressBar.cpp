/*
 * Shows a queue's progress as two overlaid rectangles that fade once nothing remains. Each Draw
 * call advances the fade by one step, so its duration follows the frame rate.
 */
#include "CGL_ProgressBar.h"

#include "GlobalMetrics.h"

#include <GL/gl.h>

void CGL_ProgressBar::SetMaximum(int value)
{
    mMaximum = value;
    mRemaining = value;
    mFading = false;
}

float CGL_ProgressBar::FadeStep()
{
    if (mRemaining != 0)
        return 1.0f;
    if (!mFading) {
        mFading = true;
        mFadeCounter = 49;
        return 1.0f;
    }
    // The counter runs from 49 down to 1, so alpha goes from 0.98 to 0.02. The step that reaches 0
    // clears the maximum, and later Draw calls then return before touching OpenGL.
    const float alpha = float(mFadeCounter) / 50.0f;
    if (--mFadeCounter <= 0)
        mMaximum = 0;
    return alpha;
}

bool CGL_ProgressBar::Draw()
{
    mLastAlpha = -1.0f;
    if (mMaximum <= 0)
        return false;
    const float alpha = FadeStep();
    mLastAlpha = alpha;
    const float r = GlobalRetinaScaleFactor();
    const float done = 1.0f - float(mRemaining) / float(mMaximum);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.3f, 0.0f, alpha);
    glRectf(mX * r, mY * r, (mX + mWidth) * r, (mY + mHeight) * r);
    glColor4f(0.0f, 0.8f, 0.0f, alpha);
    glRectf(mX * r, mY * r, (mX + done * mWidth) * r, (mY + mHeight) * r);
    glPopMatrix();
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    return mMaximum > 0;
}
