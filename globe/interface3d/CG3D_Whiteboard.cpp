/*
 * Runs the fade states of a touch control ring and turns presses and moves into calls on named
 * interface elements. SetMouse has to come before LeftButtonDown, whose ring tests read the stored
 * press point; the ring is asked first and the interface tree gets what it does not use. Ring
 * presses count only in ESMARTFADE_1. SmartBoardTimerAction, called once per tick, carries a
 * fade-in to that state and a fade-out begun by Close to ESMARTFADE_0. Rotation works in steps:
 * each new drag angle replaces the stored one.
 */
#include "CG3D_Whiteboard.h"

#include "CG3DResHelper.h"
#include "GlobalMetrics.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <cmath>
#include <sstream>

namespace {
constexpr float kNearCentre = 10.0f;
constexpr float kInnerRadius = 64.0f;
constexpr float kOuterRadius = 100.0f;
constexpr float kColourInner = 20.0f;
constexpr float kColourOuter = 120.0f;
constexpr int kFadeInHidden = 14;
constexpr int kMoveAway = 8;
constexpr float kPickedAlpha = 0.8f;

float Distance(float x, float y, float cx, float cy)
{
    return std::hypot(x - cx, y - cy);
}

const char *FadeName(ESMARTFADE mode)
{
    static const char *const kNames[] = {"ESMARTFADE_0",        "ESMARTFADE_1",    "ESMARTFADE_FADE_IN",
                                         "ESMARTFADE_FADE_OUT", "ESMARTFADE_WAIT", "ESMARTFADE_VOID"};
    return mode >= ESMARTFADE_0 && mode <= ESMARTFADE_VOID ? kNames[mode] : "?";
}
} // namespace

void CG3D_Whiteboard::InitSmartControlMap()
{
    for (const char *name : {"SmartMoveBox", "SmartDrawBox", "SmKippImg", "SmZoomImg"}) {
        SG3DcomData data;
        data.mName = name;
        // A name the interface lacks is not entered in the map, and SmartInterfaceInside answers
        // false for a name without an entry.
        if (CG3DResHelper::SearchChild(&data))
            mSmartControlMap[name] = data;
    }
}

void CG3D_Whiteboard::SetMouse(int x, int y)
{
    mMouseDownX = x;
    mMouseDownY = y;
    // A negative x marks a missing drag position, so the next MoveSmartControl only records its
    // point.
    mDragX = -1;
}

bool CG3D_Whiteboard::LeftButtonDown(SG3DcomData *data)
{
    SmartDebug();
    bool used = SmartBoardControlDown();
    if (!used)
        used = LeftMouseClick(data);
    SmartDebug();
    return used;
}

bool CG3D_Whiteboard::LeftMouseClick(SG3DcomData *data)
{
    return CG3DResHelper::LeftMouseClick(data);
}

void CG3D_Whiteboard::LeftButtonUp()
{
    if (mSmartKnotMode != 2) {
        mSmartKnotMode = 2;
        CG3DResHelper::InterfaceActivateKnot("SbMainKnot", true);
    }
    mSmartDragging = false;
}

bool CG3D_Whiteboard::SmartBoardMouseMove(int x, int y)
{
    if (mSmartDragging) {
        MoveSmartControl(x, y);
        return true;
    }
    if (mSmartFadeMode == ESMARTFADE_1) {
        mSmartHideCountdown = kHideCountdown;
    } else if (mSmartFadeMode == ESMARTFADE_FADE_IN) {
        // Measured from the press point on each axis: 8 pixels still count as resting, 9 hide the
        // ring and end the fade-in.
        if (std::abs(x - mMouseDownX) > kMoveAway || std::abs(y - mMouseDownY) > kMoveAway) {
            ActivateMoveBox(false);
            mSmartTicks = 0;
            mSmartFadeMode = ESMARTFADE_0;
        }
    }
    return false;
}

int CG3D_Whiteboard::MoveSmartControl(int x, int y)
{
    // After SetMouse, a move to (100, 50) returns -1 and moves nothing; the next to (103, 48)
    // shifts ring and handle by (3, -2) and returns 0.
    int result = mDragX;
    if (mDragX >= 0) {
        const int dx = x - mDragX;
        const int dy = y - mDragY;
        CG3DResHelper::InterfaceSetpos("SmartMoveKnot", dx, dy, true);
        CG3DResHelper::InterfaceSetpos("SmVerschiebeBox", dx, dy, true);
        result = 0;
    }
    mDragX = x;
    mDragY = y;
    return result;
}

bool CG3D_Whiteboard::SmartBoardControlDown()
{
    if (mSmartFadeMode != ESMARTFADE_1)
        return false;
    switch (mSmartControlMode) {
    case ESMARTCONTROLMODE_COLOR: {
        const bool picked = SmartColorSelect(mSmartColor);
        SetSmartboardTransp(1.0f);
        return picked;
    }
    case ESMARTCONTROLMODE_NONE:
        SetSmartboardTransp(1.0f);
        return false;
    case ESMARTCONTROLMODE_MOVE:
        if (SmartInterfaceInside("SmartMoveBox", float(mMouseDownX), float(mMouseDownY))) {
            // A press in the box but off the turning band restores full opacity and still goes on
            // to the interface tree.
            const bool inner = SmartInnerCircleClicked();
            SetSmartboardTransp(1.0f);
            return inner;
        }
        return false;
    default:
        return false;
    }
}

bool CG3D_Whiteboard::SmartInterfaceInside(const char *name, float x, float y)
{
    const auto found = mSmartControlMap.find(name ? name : "");
    if (found == mSmartControlMap.end())
        return false;
    // The stored record carries the point to test, so each call overwrites the last one.
    found->second.mPos = CVector2<float>(x, y);
    return CG3DResHelper::Inside(&found->second);
}

bool CG3D_Whiteboard::SmartInnerCircleClicked()
{
    if (!mMoveBoxActive)
        return false;
    const CVector2<int> c = RingCentre("SmartMoveBox");
    const float d = Distance(float(mMouseDownX), float(mMouseDownY), float(c.x), float(c.y));
    if (d < kInnerRadius || d > kOuterRadius)
        return false;
    CG3DResHelper::InterfaceSimulateClick("SmDrehBt", true);
    mSmartKnotMode = 3;
    float angle = 0.0f;
    if (DragAngle(float(mMouseDownX), float(mMouseDownY), float(c.x), float(c.y), &angle))
        mSmartInitAngle = angle;
    return true;
}

bool CG3D_Whiteboard::SmartColorSelect(float *colour)
{
    const CVector2<int> c = RingCentre("SmartColorBox");
    const float d = Distance(float(mMouseDownX), float(mMouseDownY), float(c.x), float(c.y));
    if (!colour || d < kColourInner || d > kColourOuter)
        return false;
    unsigned char rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // glReadPixels counts rows from the bottom while the press counts from the top: y 100 in a
    // window 600 high reads row 500.
    glReadPixels(mMouseDownX, int(GlobalWindowHeightValue()) - mMouseDownY, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    colour[0] = rgb[0] / 255.0f;
    colour[1] = rgb[1] / 255.0f;
    colour[2] = rgb[2] / 255.0f;
    colour[3] = kPickedAlpha;
    CG3DResHelper::InterfaceSetImageColor("SmColorSelImg", colour);
    return true;
}

void CG3D_Whiteboard::SetModeRotate()
{
    CG3DResHelper::InterfaceActivateKnot("SbDrehKnot", true);
    mSmartKnotMode = 3;
    const CVector2<int> c = RingCentre("SbDrehKnot");
    float angle = 0.0f;
    if (DragAngle(float(mMouseDownX), float(mMouseDownY), float(c.x), float(c.y), &angle))
        mSmartInitAngle = angle;
}

void CG3D_Whiteboard::SetModeZoom()
{
    mSmartKnotMode = 1;
    CG3DResHelper::InterfaceActivateKnot("SbZoomKnot", true);
}

void CG3D_Whiteboard::SetModeKipp()
{
    mSmartKnotMode = 4;
    CG3DResHelper::InterfaceActivateKnot("SbKippKnot", true);
}

void CG3D_Whiteboard::SetModeReset()
{
    mSmartKnotMode = 2;
    CG3DResHelper::InterfaceActivateKnot("SbMainKnot", true);
}

void CG3D_Whiteboard::GetSmartRotateOffset(float *offset, int x, int y)
{
    const CVector2<int> c = RingCentre("SbDrehKnot");
    float angle = 0.0f;
    if (!DragAngle(float(x), float(y), float(c.x), float(c.y), &angle)) {
        GlobalDebug("GetZRotation failed", 2);
        return;
    }
    // With 90 stored and a drag to 80 the offset is 10, and 80 becomes the start for the next
    // call, so the offsets are steps for the caller to add up.
    if (offset)
        *offset = mSmartInitAngle - angle;
    mSmartInitAngle = angle;
}

bool CG3D_Whiteboard::SmartBoardTimerAction()
{
    switch (mSmartFadeMode) {
    case ESMARTFADE_FADE_OUT:
        // Ticks 15 down to 1 set opacities from 1 down to about 0.07; the call that brings the
        // count to 0 also runs the closing steps below.
        if (mSmartTicks > 0) {
            SetSmartboardTransp(1.0f - float(kFadeOutTicks - mSmartTicks) / float(kFadeOutTicks));
            if (--mSmartTicks > 0)
                return true;
        }
        // The ring is gone: the handle stands in for it and the hand tool is back.
        ActivateMoveBox(false);
        mSmartKnotMode = 2;
        CG3DResHelper::InterfaceSimulateClick("MoveModusBt", true);
        mSmartFadeMode = ESMARTFADE_0;
        return true;
    case ESMARTFADE_FADE_IN:
        if (mSmartTicks >= mSmartFadeInTicks) {
            mSmartHideCountdown = kHideCountdown;
            mSmartFadeMode = ESMARTFADE_1;
            return true;
        }
        // The fade-in advances only while no next state is set; otherwise it holds its tick count.
        if (mSmartNextFadeMode == ESMARTFADE_VOID) {
            // Ticks 0 to 14 keep the ring invisible and report no change; tick 15 starts at 1 -
            // 35/50 = 0.3 and tick 49 reaches 0.98.
            const bool visible = mSmartTicks > kFadeInHidden;
            SetSmartboardTransp(visible ? 1.0f - float(mSmartFadeInTicks - mSmartTicks) / float(mSmartFadeInTicks)
                                        : 0.0f);
            ++mSmartTicks;
            return visible;
        }
        return false;
    case ESMARTFADE_1:
        if (mSmartHideCountdown > 0)
            --mSmartHideCountdown;
        return false;
    default:
        return false;
    }
}

void CG3D_Whiteboard::TestShowDialog(const CVector2<int> &point)
{
    // mDialogShown starts out true, so this does nothing until ShowDialog(false) has run.
    if (mDialogShown)
        return;
    CG3DResHelper::InterfaceActivateKnot("SmartBoardKnot", true);
    mDialogShown = true;
    const float f = GlobalRetinaScaleFactor();
    // With a scale factor of 2, a touch at (217, 150) places the panel at (200, 100): the offset
    // is taken off before scaling.
    CG3DResHelper::InterfaceSetpos("SmartBoardKnot", int(f * float(point.x - 117)), int(f * float(point.y - 100)),
                                   false);
}

void CG3D_Whiteboard::ShowDialog(bool show)
{
    CG3DResHelper::InterfaceActivateKnot("SmartBoardKnot", show);
    mDialogShown = show;
}

void CG3D_Whiteboard::Close()
{
    // Calling this during a fade-out starts it again from full opacity.
    mSmartFadeMode = ESMARTFADE_FADE_OUT;
    mSmartTicks = kFadeOutTicks;
}

void CG3D_Whiteboard::ActivateMoveBox(bool on)
{
    CG3DResHelper::InterfaceActivateKnot("SmartMoveKnot", on);
    CG3DResHelper::InterfaceActivate("SmVerschiebeBox", !on);
    mMoveBoxActive = on;
}

void CG3D_Whiteboard::SetSmartboardTransp(float transparency)
{
    // Despite the parameter's name, 1 is fully shown and 0 is invisible, as the fades use it.
    CG3DResHelper::InterfaceSetGroupTransp("SmartMoveKnot", transparency);
}

void CG3D_Whiteboard::SmartDebug() const
{
    std::stringstream line;
    line << "Status: FadeMode=" << FadeName(mSmartFadeMode) << " NextMode=" << FadeName(mSmartNextFadeMode)
         << " IF=" << mSmartFadeInTicks << " TI=" << mSmartTicks;
    GlobalDebug(line, 2);
}

bool CG3D_Whiteboard::DragAngle(float x, float y, float cx, float cy, float *angle)
{
    // With (dx, dy) = (50, 50) atan2 gives 45 degrees and the result is 45; (50, -50) gives 135.
    // Results run from -90 to just under 270 and jump between the two on the left side, where
    // atan2 changes sign.
    const float dx = x - cx;
    const float dy = y - cy;
    if (Distance(x, y, cx, cy) <= kNearCentre)
        return false;
    *angle = dx == 0.0f ? 0.0f : float(-std::atan2(dy, dx) * 180.0 / M_PI + 90.0);
    return true;
}

CVector2<int> CG3D_Whiteboard::RingCentre(const char *name)
{
    int x = 0;
    int y = 0;
    CG3DResHelper::InterfaceGetpos(name, &x, &y);
    return CVector2<int>(x + kRingCentre, y + kRingCentre);
}
