/*
 * Draws a textured square twice, once in place and once lowered with fading alphas, and animates
 * its turning over. Flip and TurnBack just set flags; the angle moves in TurnStep, which Draw
 * calls once per paint, so a frame that is not drawn pauses in its turn unless TestRotate steps
 * it. Draw also captures the matrices that GetScreenPos projects with, so the positions belong to
 * the last Draw.
 */
#include "ZEPH_CFrame.h"

#include "WheelPicture.h"
#include "ZEPH_NGLprimitives.h"
#include "ZEPH_NStringTool.h"

#include <GL/gl.h>

namespace {

// The whole texture, row 0 at the rectangle's lower edge.
const ZEPH_CRectT<float> kWholeTexture(0.0f, 0.0f, 1.0f, 1.0f);
// The same with the rows the other way round, for the back, which is seen turned over.
const ZEPH_CRectT<float> kTurnedTexture(0.0f, 1.0f, 1.0f, 0.0f);
// The mirror image fades from 0.5 at its upper edge to 0.1 at its lower edge.
const float kMirrorAlphas[4] = {0.1f, 0.1f, 0.5f, 0.5f};
const float kFrontOutline[4] = {0.1f, 1.0f, 0.1f, 1.0f};
const float kBackOutline[4] = {0.0f, 0.0f, 1.0f, 1.0f};

} // namespace

ZEPH_CFrame::~ZEPH_CFrame()
{
    mTexture.DeleteTexture();
}

void ZEPH_CFrame::Init()
{
    mRect = ZEPH_CRectT<float>(-50.0f, -50.0f, 50.0f, 50.0f);
    mIsFront = false;
    mIsBack = false;
    mTurningOver = false;
    mTurningBack = false;
    mBackShown = false;
    mFrontShown = true;
    // With -1 here the next Load of a real list index cannot match, so the picture is read again
    // even for the index held before.
    mFileIndex = -1;
    mBackTexture = 0;
    mFlipAngle = 0.0f;
}

void ZEPH_CFrame::Load(const std::string &path, int index)
{
    // The index alone decides: a different path under the same index is not loaded until Init has
    // reset the frame.
    if (index == mFileIndex)
        return;
    if (ZEPH_NStringTool::CompareApp(path, ".jpg"))
        LoadJpegFrame(path);
    else if (ZEPH_NStringTool::CompareApp(path, ".ialpha"))
        LoadAlphaFrame(path);
    mPath = path;
    mFileIndex = index;
}

void ZEPH_CFrame::LoadJpegFrame(const std::string &path)
{
    WheelPicture picture;
    if (!picture.ReadJpegFrame(path))
        picture.MakeTransparentPixel();
    Upload(picture);
}

void ZEPH_CFrame::LoadAlphaFrame(const std::string &path)
{
    WheelPicture picture;
    if (!picture.ReadAlphaFrame(path))
        picture.MakeTransparentPixel();
    Upload(picture);
}

void ZEPH_CFrame::Upload(const WheelPicture &picture)
{
    // The old texture is released first, so that reloading a frame again and again does not pile
    // up textures.
    mTexture.DeleteTexture();
    mTexture.CreateTexture(&picture.Image());
}

void ZEPH_CFrame::Draw(bool outline, bool dimmed)
{
    glBindTexture(GL_TEXTURE_2D, mTexture.mTexId);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    // Captured with the ring's placement applied but before the flip rotation, so the positions
    // from GetScreenPos do not swing while the frame turns.
    mProjector.GetMatrices();
    glColor4f(1.0f, 1.0f, 1.0f, dimmed ? 0.5f : 1.0f);

    glPushMatrix();
    glRotatef(mFlipAngle, 1.0f, 0.0f, 0.0f);
    DrawFrontAndBack();
    // Stepping between the two images means that the lower one is drawn 3 degrees further on
    // during a turn.
    TurnStep();
    glPopMatrix();

    glPushMatrix();
    // 1.02 x 100 = 102 units down, which leaves a gap of 2 units below the frame at rest.
    glTranslatef(0.0f, -kMirrorGap * (mRect.bottom - mRect.top), 0.0f);
    glRotatef(-mFlipAngle, 1.0f, 0.0f, 0.0f);
    DrawFrontAndBackMirror();
    glPopMatrix();

    glPopMatrix();
    glDisable(GL_BLEND);

    // The flip rotation has been popped by now, so the outline stays upright while the picture
    // turns inside it.
    if (outline && (mIsFront || mIsBack)) {
        glDisable(GL_TEXTURE_2D);
        glLineWidth(2.0f);
        glColor4fv(mIsFront ? kFrontOutline : kBackOutline);
        ZEPH_NGLprimitives::DrawFrame(&mRect);
        glColor4fv(ZEPH_NColors::Weiss);
        glEnable(GL_TEXTURE_2D);
        glLineWidth(1.0f);
    }
}

void ZEPH_CFrame::DrawFrontAndBack()
{
    if (mFrontShown)
        ZEPH_NGLprimitives::DrawRect(&mRect, &kWholeTexture);
    if (mBackShown)
        DrawBack(nullptr);
}

void ZEPH_CFrame::DrawFrontAndBackMirror()
{
    if (mFrontShown)
        ZEPH_NGLprimitives::DrawRect(&mRect, &kWholeTexture, kMirrorAlphas);
    if (mBackShown)
        DrawBack(kMirrorAlphas);
}

// The back is the same quad seen from behind: with the front faces culled it shows only
// once the frame has turned more than half over.
void ZEPH_CFrame::DrawBack(const float *alphas)
{
    glDisable(GL_DEPTH_TEST);
    glCullFace(GL_FRONT);
    glBindTexture(GL_TEXTURE_2D, mBackTexture);
    if (alphas)
        ZEPH_NGLprimitives::DrawRect(&mRect, &kTurnedTexture, alphas);
    else
        ZEPH_NGLprimitives::DrawRect(&mRect, &kTurnedTexture);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    // The lower image is drawn after this and needs the front's texture bound again.
    glBindTexture(GL_TEXTURE_2D, mTexture.mTexId);
}

void ZEPH_CFrame::Flip()
{
    if (IsTurning())
        return;
    // Both sides count as shown during a turn, and face culling picks the one to be seen; TurnStep
    // hides the other side at the end.
    if (mFrontShown) {
        mTurningOver = true;
        mBackShown = true;
    } else {
        mTurningBack = true;
        mFrontShown = true;
    }
}

// Also reverses a turn still under way: a frame at 90 degrees goes back from there instead of
// finishing first, which Flip would not do.
void ZEPH_CFrame::TurnBack()
{
    if (!mBackShown)
        return;
    mTurningBack = true;
    mTurningOver = false;
    mFrontShown = true;
}

void ZEPH_CFrame::TurnStep()
{
    if (mTurningOver) {
        // From 0 it takes 60 steps of 3 degrees to reach 180; the 61st finds 180, ends the turn
        // and hides the front.
        if (mFlipAngle < 180.0f) {
            mFlipAngle += kFlipStep;
        } else {
            mFlipAngle = 180.0f;
            mTurningOver = false;
            mFrontShown = false;
        }
    }
    if (mTurningBack) {
        if (mFlipAngle > 0.0f) {
            mFlipAngle -= kFlipStep;
        } else {
            mFlipAngle = 0.0f;
            mTurningBack = false;
            mBackShown = false;
        }
    }
}

float ZEPH_CFrame::TestRotate()
{
    if (!IsTurning())
        return 0.0f;
    TurnStep();
    return mFlipAngle;
}

void ZEPH_CFrame::GetScreenPos(ZEPH_SPos *pos) const
{
    pos->mFileIndex = mFileIndex;
    // The rectangle's y0 is its lower edge, so mRect.top is -50 here: the points are the middle,
    // left end and right end of the lower edge.
    const ZEPH_CVector3<float> points[3] = {{(mRect.left + mRect.right) / 2.0f, mRect.top, 0.0f},
                                            {mRect.left, mRect.top, 0.0f},
                                            {mRect.right, mRect.top, 0.0f}};
    int *out[3][2] = {{&pos->mCenterX, &pos->mCenterY}, {&pos->mLeftX, &pos->mLeftY}, {&pos->mRightX, &pos->mRightY}};
    for (int i = 0; i < 3; ++i) {
        ZEPH_CVector3<double> window;
        mProjector.Project(&points[i], &window);
        *out[i][0] = int(window.x);
        *out[i][1] = int(window.y);
    }
}
