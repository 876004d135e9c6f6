/*
 * Runs each paint of the picture ring and passes input, file list and textures on to the parts
 * that handle them. Draw takes over the viewport, fills the ring if needed, draws background and
 * frames, then moves the ring one step, finds the new front frame and finishes with the strip and
 * the screen positions. The angle in mMotion is the state they share: GetFrontFrame turns it into
 * the front slot, from which loading, visibility and drawing order follow. mRedrawCounter carries
 * the wish for further paints from input and motion to NeedsRedraw.
 */
#include "ZEPH_CImageWheel.h"

#include "WheelPicture.h"
#include "WheelTableauLayout.h"
#include "ZEPH_NColors.h"
#include "ZEPH_NGLprimitives.h"

#include <GL/gl.h>

#include <string>

int ZEPH_CImageWheel::FrameSlots::FileIndex(int slot) const
{
    return mFrames[size_t(slot)].mFileIndex;
}

void ZEPH_CImageWheel::FrameSlots::Load(int slot, int index, const std::string &path, const std::string &id)
{
    ZEPH_CFrame &frame = mFrames[size_t(slot)];
    // The id is set even when the frame already holds this index and its Load returns early.
    frame.mId = id;
    frame.Load(path, index);
}

// Both helpers are built from members declared before them, so the declaration order matters.
// mFrameSlots refers to the vector itself, not to its elements, and so stays valid when Init
// resizes it.
ZEPH_CImageWheel::ZEPH_CImageWheel()
    : mPlan(mSlots, mResourcePath), mFrameSlots(mFrames)
{
}

// The frames delete their own textures when mFrames is destroyed after this body, so the OpenGL
// context has to be current until the whole object is gone.
ZEPH_CImageWheel::~ZEPH_CImageWheel()
{
    mTableau.DeleteTexture();
    if (mFont)
        mFont->DeleteTexture();
}

void ZEPH_CImageWheel::Init()
{
    if (mFrames.empty()) {
        mFrames.resize(size_t(mSlots.Count()));
        CreateFont();
        LoadTableau();
        mCenter[2] = kCenterDepth;
    }
    // Resetting each frame to index -1 makes LoadAll read the pictures anew, even where a slot
    // gets the index it held before.
    for (int slot = 0; slot < mSlots.Count(); ++slot) {
        mFrames[size_t(slot)].Init();
        mFrames[size_t(slot)].mWheelAngle = WheelSlots::kSlotAngle * float(slot);
    }
    mPlan.LoadAll(mFrameSlots);
    mInitialized = true;
    // The first paint then already knows which frames to draw.
    GetFrontFrame();
}

void ZEPH_CImageWheel::CreateFont()
{
    mFont = std::make_unique<ZEPH_CGL_FontTableau>();
    const std::string picture = mFontPath + "/fonts/Verdana10.png";
    const std::string table = mFontPath + "/fonts/R_Verdana10.bin";
    mFontLoaded = mFont->LoadPngAlpha(picture.c_str(), table.c_str(), mViewport[3]);
    if (mFontLoaded)
        mFont->TrimRects(-2, -2, 2, 2);
}

void ZEPH_CImageWheel::LoadTableau()
{
    mTableau.DeleteTexture();
    mTableau.LoadTexturePng((mResourcePath + "/tableau.png").c_str());
}

// The frames keep their pictures and indices; the next Init resets and refills them.
void ZEPH_CImageWheel::Clear()
{
    mPlan.Clear();
    mMotion.Reset();
    mFrontSlot = 0;
}

// Extends the list without touching the ring: the plan is handed no frame slots here, so no frame
// is loaded.
int ZEPH_CImageWheel::AddFile(const char *path, const char *id)
{
    return mPlan.AddFile(path ? path : "", id ? id : "");
}

bool ZEPH_CImageWheel::AddFileList(const char *path)
{
    return mPlan.AddFileList(path);
}

void ZEPH_CImageWheel::InitApp()
{
    AddFileList((mResourcePath + "/files.txt").c_str());
}

void ZEPH_CImageWheel::SetResourcePath(const char *path)
{
    mResourcePath = path ? path : "";
    // Before the first Init the path is just stored, and Init loads the atlas from it. Afterwards
    // the atlas is replaced at once, which needs the OpenGL context current.
    if (mInitialized)
        LoadTableau();
}

void ZEPH_CImageWheel::SetBackgroundColor(const unsigned char *top, const unsigned char *bottom)
{
    // Bytes become fractions, such as 51 / 255 = 0.2; the fourth component, alpha, keeps its
    // value.
    for (int i = 0; i < 3; ++i) {
        mTopColor[i] = float(top[i]) / 255.0f;
        mBottomColor[i] = float(bottom[i]) / 255.0f;
    }
    mRedrawCounter = 2;
}

void ZEPH_CImageWheel::JumpToId(int index)
{
    // The new pictures are loaded around the present front slot, so the ring keeps its place.
    // Before the first Init there are no frames to fill and the index is not remembered.
    if (!mFrames.empty())
        mPlan.JumpTo(mFrameSlots, mFrontSlot, index);
    mMotion.Stop();
    mRedrawCounter = 2;
}

int ZEPH_CImageWheel::GetFrontFrameId() const
{
    return mFrames.empty() ? -1 : mFrames[size_t(mFrontSlot)].mFileIndex;
}

void ZEPH_CImageWheel::LoadFrame(int slot, int index)
{
    if (!mFrames.empty())
        mPlan.LoadFrame(mFrameSlots, slot, index);
}

int ZEPH_CImageWheel::GetFilelistName(int index, std::string *path, std::string *id) const
{
    return mPlan.GetFilelistName(index, path, id);
}

void ZEPH_CImageWheel::GetFrontFrame()
{
    if (mFrames.empty())
        return;
    mMotion.EndBounce();
    // The old marks go while the slot numbers still point at them; otherwise a former front or
    // back frame would keep its outline.
    mFrames[size_t(mFrontSlot)].mIsFront = false;
    mFrames[size_t(mBackSlot)].mIsBack = false;

    mFrontSlot = mSlots.FrontSlot(mMotion.mAngle);
    // The back is half a ring away: front slot 12 gives 12 + 9 = 21, which wraps to 3.
    mBackSlot = mSlots.BackSlot(mFrontSlot);
    mFrames[size_t(mFrontSlot)].mIsFront = true;
    mFrames[size_t(mBackSlot)].mIsBack = true;

    const int r = mFrames[size_t(mFrontSlot)].mFileIndex;
    // A placeholder in front means that the ring has run past the list's entries. With an empty
    // list there is no entry to bounce back to, so the ring is left alone.
    if (r == WheelLoadPlan::kPlaceholder) {
        if (mPlan.FileCount() > 0)
            mMotion.StartBounce();
    } else if (mSlots.Count() >= 2) {
        mPlan.LoadAhead(mFrameSlots, mFrontSlot, r, mMotion.mDirection);
    }

    mVisibleSlots = mSlots.VisibleSlots(mFrontSlot);
    mLabelledSlots = mSlots.LabelledSlots(mFrontSlot);
    mDrawingOrder = mSlots.DrawingOrder(mFrontSlot);
}

// Asked for each frame drawn in each paint, so the check should be quick. Without an id or a check
// nothing counts as missing.
bool ZEPH_CImageWheel::disabled(const std::string &id) const
{
    if (id.empty() || !mIsMissing)
        return false;
    return mIsMissing(QString::fromUtf8(id.c_str(), int(id.size())));
}

void ZEPH_CImageWheel::SetViewport(int x, int y, int width, int height)
{
    ZEPH_CGlutApp::SetViewport(x, y, width, height);
    // The font took the window height when it was made and has to follow every later resize.
    if (mFont)
        mFont->mWindowHeight = height;
}

void ZEPH_CImageWheel::Draw()
{
    // The viewport is taken from OpenGL as the owner set it. A view of 800 x 600 gives a scale of
    // 400 / 600 / 1.2 = 0.56, while one at least twice as wide as high leaves mScale alone.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2];
    const int h = viewport[3];
    // A tall view shrinks the ring to its width. A view without width keeps the scale:
    // a scale of 0 would hide the ring until the view grew narrow again.
    if (w > 0 && h > w / 2)
        mScale = float(w / 2) / float(h) / 1.2f;

    // Has to precede Init, which passes the stored viewport height to the label font.
    SetViewport(0, 0, w, h);
    if (!mInitialized)
        Init();
    // Counted down before any drawing, so that a request for more paints made during this one is
    // not eaten up by it.
    --mRedrawCounter;

    SetUpDrawing();
    StartProjectionView();
    DrawBackground();

    StartModelView();
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glScalef(mScale, mScale, 1.0f);
    DrawFrames();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);

    // The ring moves only after its frames are drawn, so they appear at the angle for which the
    // last GetFrontFrame chose the visible slots and their order.
    const WheelMotion::SStep step = mMotion.Step(mFrontSlot, mLeftButtonHeld);
    // Dropping the last position keeps a drag that goes on from starting with a jump.
    if (step.freeRun)
        mLastMouse[0] = -1;
    if (step.moved)
        mRedrawCounter = 2;
    GetFrontFrame();

    StartProjectionView();
    DrawTableau(mMotion.mPreviousHeld, mMotion.mNextHeld);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Uses the matrices captured in DrawFrames. The slots are already those of the new front, but
    // five labelled within seven drawn leaves room for a shift of one slot.
    TakeScreenPositions();
    glColor4fv(ZEPH_NColors::Weiss);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    TestTurnBack();
}

void ZEPH_CImageWheel::DrawFrames()
{
    for (int slot : mDrawingOrder) {
        if (!FrameIsVisible(slot))
            continue;
        ZEPH_CFrame &frame = mFrames[size_t(slot)];
        glPushMatrix();
        RotateFrame(&frame);
        frame.Draw(mShowOutline, disabled(frame.mId));
        glPopMatrix();
        // A turn advances only by being drawn, so paints have to keep coming until it ends.
        if (frame.IsTurning())
            mRedrawCounter = 2;
    }
}

void ZEPH_CImageWheel::RotateFrame(const ZEPH_CFrame *frame)
{
    // Read from the last call up: push the frame out to the radius, turn it to its place, then
    // move the ring away. At depth factor 1 the front frame stands at -500 + 300 = -200 and the
    // back one at -800, inside the far plane of 1000.
    glTranslatef(mCenter[0], mCenter[1], mCenter[2] * mDepthFactor);
    glRotatef(mMotion.mAngle + frame->mWheelAngle, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, mDepthFactor * kRadius);
}

void ZEPH_CImageWheel::TakeScreenPositions()
{
    int k = 0;
    // The set runs by slot number, not from left to right: front slot 5 gives 3 to 7, but front
    // slot 0 gives 0, 1, 2, 16, 17. Readers have to go by mFileIndex, not by the place in
    // mScreenPos.
    for (int slot : mLabelledSlots) {
        if (k >= kLabelledCount)
            break;
        const ZEPH_CFrame &frame = mFrames[size_t(slot)];
        ZEPH_SPos &pos = mScreenPos[k++];
        // Taken before the label test, so that hit tests work with labels off or without a font.
        frame.GetScreenPos(&pos);
        if (!mShowLabels || !mFontLoaded)
            continue;
        glColor4fv(ZEPH_NColors::Weiss);
        const std::string text = frame.mBackShown ? frame.mPath : std::to_string(frame.mFileIndex);
        mFont->DrawStringRawCenter(text.c_str(), pos.mCenterX, pos.mCenterY - 40);
    }
}

void ZEPH_CImageWheel::DrawBackground()
{
    const ZEPH_CRectT<float> whole(0.0f, 0.0f, float(mViewport[2]), float(mViewport[3]));
    const ZEPH_SColor bottom{mBottomColor[0], mBottomColor[1], mBottomColor[2], mBottomColor[3]};
    const ZEPH_SColor top{mTopColor[0], mTopColor[1], mTopColor[2], mTopColor[3]};
    // Corners run lower left, lower right, upper left, upper right, so the colour changes only
    // from bottom to top.
    const ZEPH_SColor corners[4] = {bottom, bottom, top, top};
    ZEPH_NGLprimitives::DrawRect(&whole, corners);
    glColor4fv(ZEPH_NColors::Weiss);
}

void ZEPH_CImageWheel::DrawTableau(bool leftAlternative, bool rightAlternative)
{
    const WheelTableauLayout layout(mViewport[2], mViewport[3], mScale, leftAlternative, rightAlternative);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, mTableau.mTexId);
    // The atlas's own alpha decides what is translucent, not the colour the last frame's
    // mirror left behind.
    glColor4fv(ZEPH_NColors::Weiss);
    // Without its picture the atlas still has its size, so the cells stay where they are.
    const int atlasWidth = mTableau.mWidth > 0 ? mTableau.mWidth : WheelTableauLayout::kAtlasWidth;
    const int atlasHeight = mTableau.mHeight > 0 ? mTableau.mHeight : WheelTableauLayout::kAtlasHeight;
    ZEPH_NGLprimitives::DrawRectTableau(&layout.mStrip, atlasWidth, atlasHeight, &WheelTableauLayout::kStripCell);
    ZEPH_NGLprimitives::DrawRectTableau(&layout.mLeftArrow, atlasWidth, atlasHeight, layout.mLeftCell);
    ZEPH_NGLprimitives::DrawRectTableau(&layout.mRightArrow, atlasWidth, atlasHeight, layout.mRightCell);
    // Kept for LeftMouseButtonDown, so a press is tested against the arrows as they were last
    // painted.
    mLeftArrow = layout.mLeftArrow;
    mRightArrow = layout.mRightArrow;
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

// A frame that has left the front turns back to its picture; for frames whose back is not shown,
// TurnBack does nothing.
void ZEPH_CImageWheel::TestTurnBack()
{
    for (int slot = 0; slot < int(mFrames.size()); ++slot)
        if (slot != mFrontSlot)
            mFrames[size_t(slot)].TurnBack();
}

void ZEPH_CImageWheel::LeftMouseButtonDown(int x, int y)
{
    ZEPH_CGlutApp::LeftMouseButtonDown(x, y);
    // Released before the test, so that a press beside the arrows leaves neither of them held.
    mMotion.ReleaseArrows();
    const float fx = float(x);
    const float fy = float(y);
    if (mLeftArrow.InRect(fx, fy))
        mMotion.PressArrow(+1, mFrontSlot);
    else if (mRightArrow.InRect(fx, fy))
        mMotion.PressArrow(-1, mFrontSlot);
    mRedrawCounter = 2;
}

void ZEPH_CImageWheel::LeftMouseButtonUp()
{
    ZEPH_CGlutApp::LeftMouseButtonUp();
    mMotion.ReleaseArrows();
    mRedrawCounter = 2;
}

void ZEPH_CImageWheel::MouseMotionLeft(int x, int y)
{
    // The base class has to run first, since it works out the motion handed to Drag: from x = 300
    // to 290 gives 10.
    ZEPH_CGlutApp::MouseMotionLeft(x, y);
    if (mMotion.Drag(mLastMotion[0], mPlan.FileCount()))
        mRedrawCounter = 2;
}

void ZEPH_CImageWheel::Keyboard(char key)
{
    switch (key) {
    case '1':
        mTopColor[0] = 1.0f;
        mTopColor[1] = 0.0f;
        mTopColor[2] = 0.0f;
        mBottomColor[0] = 0.0f;
        mBottomColor[1] = 0.0f;
        mBottomColor[2] = 1.0f;
        mRedrawCounter = 2;
        break;
    // Jumps load textures, so these keys need the OpenGL context current.
    case 'a':
        JumpToId(0);
        break;
    case 'b':
        JumpToId(30);
        break;
    case 'c':
        JumpToId(60);
        break;
    default:
        break;
    }
}

// The old texture is deleted only once the new picture has been read, so an unreadable file leaves
// it in place.
bool ZEPH_CImageWheel::LoadJpeg(ZEPH_CGL_Texture *texture, const std::string &path)
{
    WheelPicture picture;
    if (!picture.ReadJpeg(path))
        return false;
    texture->DeleteTexture();
    return texture->CreateTexture(&picture.Image()) != 0;
}

bool ZEPH_CImageWheel::LoadPng(ZEPH_CGL_Texture *texture, const std::string &path)
{
    WheelPicture picture;
    if (!picture.ReadPng(path))
        return false;
    texture->DeleteTexture();
    return texture->CreateTexture(&picture.Image()) != 0;
}

bool ZEPH_CImageWheel::LoadAlphaGraf(ZEPH_CGL_Texture *texture, const std::string &path)
{
    WheelPicture picture;
    if (!picture.ReadAlphaGraf(path))
        return false;
    texture->DeleteTexture();
    // Here the answer tells only that the file was read; the result of CreateTexture does not
    // enter into it.
    texture->CreateTexture(&picture.Image());
    return true;
}
