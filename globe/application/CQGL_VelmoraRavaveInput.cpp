// The main widget's mouse input: drags turn, tilt, rotate and zoom the globe by the control
// overlay's move mode or feed the drawing tools; presses pick and hold placed objects; a
// click without a drag opens a town's page or sets a measuring point.
#include "CQGL_VelmoraRavave.h"

#include "CG3DResHelper.h"
#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"
#include "CTown.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "SNetworkSettings.h"
#include "TownLinks.h"
#include "WebPages.h"

namespace {
// A press and release that moved the pointer less than this is a click.
constexpr float kClickWay = 3.0f;
// Ticks until the visible segments are chosen again after a drag or a wheel step.
constexpr int kSettleTicks = 30;

// The line tool takes two presses per line: the second one ends it.
int &LinePresses()
{
    static int presses = 0;
    return presses;
}
} // namespace

QElapsedTimer &CQGL_VelmoraRavave::ClickTimer()
{
    static QElapsedTimer timer;
    return timer;
}

bool &CQGL_VelmoraRavave::LastClickHitObject()
{
    static bool hit = false;
    return hit;
}

// --- Moves -----------------------------------------------------------------------------------

void CQGL_VelmoraRavave::MouseMove()
{
    if (GlobalGetInitStage() != EINITSTAGE_INITIALISED || !mG3DEngine || !mGuiInterface)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    CQGL_HRZ_Interface &overlay = *mGuiInterface;
    // The right button turns the globe wherever the pointer is.
    if (overlay.RightButtonDown()) {
        overlay.MouseMove(mMouseX, mMouseY, *this);
        TurnByPointer();
        return;
    }
    if (MoveHoldObject() || InDialog(mMouseX, mMouseY)) {
        // The overlay follows the pointer, so a drag that goes on starts from here.
        overlay.SetMousePos(mMouseX, mMouseY);
        return;
    }
    if (overlay.GetToolMode() != TOOLMODE_CURSOR)
        engine.SetFlag(EG3D_FLAG_REDRAW, true);
    if (overlay.MouseMove(mMouseX, mMouseY, *this)) {
        engine.ParseFlags();
        return;
    }
    if (!overlay.LeftButtonDown())
        return;
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
    DragByMoveMode();
}

void CQGL_VelmoraRavave::TurnByPointer()
{
    CG3D_Engine &engine = *mG3DEngine;
    CQGL_HRZ_Interface &overlay = *mGuiInterface;
    if (mNightView)
        engine.DrehRavaveX(overlay.TurnDeltaX());
    else
        engine.DrehRavave(overlay.TurnDeltaX(), overlay.TurnDeltaY(), 0.0, false);
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
    engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
    overlay.SetStrings();
}

void CQGL_VelmoraRavave::DragByMoveMode()
{
    CG3D_Engine &engine = *mG3DEngine;
    CQGL_HRZ_Interface &overlay = *mGuiInterface;
    switch (overlay.GetMoveMode()) {
    case 1:
        SetArrowCursor();
        TurnByPointer();
        break;
    case 2:
        engine.mRotation += overlay.MouseDeltaX();
        engine.mTilt -= overlay.MouseDeltaY();
        // Past the horizon or below the ground the view would show nothing of the globe.
        engine.ClipDollyAngle();
        engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
        break;
    case 3:
        ToolDrag();
        break;
    case 4:
        engine.SetAbstandErde((overlay.MouseDeltaY() / 100.0 + 1.0) * engine.mAbstandErde);
        engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
        SlotZoomInOut(2);
        break;
    case 5:
        engine.mTilt += overlay.MouseDeltaX() / 3.0;
        engine.ClipDollyAngle();
        engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
        break;
    case 6:
        engine.mRotation += overlay.RotationOffset();
        engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
        engine.RotationChanged();
        break;
    default:
        GlobalShowErrorBox("Unhandled switch in mGuiInterface->GetMoveMode()");
        break;
    }
}

void CQGL_VelmoraRavave::ToolDrag()
{
    CG3D_Engine &engine = *mG3DEngine;
    CQGL_HRZ_Interface &overlay = *mGuiInterface;
    if (!mPenDown) {
        // A tool that took no press (symbols, measuring) lets the drag turn the globe.
        if (!mClickConsumed) {
            engine.DrehRavave(overlay.TurnDeltaX(), overlay.TurnDeltaY(), 0.0, false);
            engine.SetFlag(EG3D_FLAG_NAVIGATING, true);
            overlay.SetStrings();
        }
        return;
    }
    if (overlay.GetPenMode() != 1)
        return;
    if (overlay.GetToolMode() == TOOLMODE_SCHNEIDEN) {
        engine.CutUserLine(mMouseX, mMouseY);
        return;
    }
    if (CursorPositionNow())
        engine.ToolPenSetVertex(mCursorPos.mLongitude, mCursorPos.mLatitude, mCursorPos.mHeight);
}

bool CQGL_VelmoraRavave::CursorPositionNow()
{
    return mLongLatiValid || CursorPositionAtPointer();
}

bool CQGL_VelmoraRavave::CursorPositionAtPointer()
{
    makeCurrent();
    mG3DEngine->StartModelView();
    mG3DEngine->StandardTransformation3D();
    mG3DEngine->GetMatrices();
    return LookUpCursorPosition();
}

bool CQGL_VelmoraRavave::MoveHoldObject()
{
    if (mHoldObject < 1 || mHoldObject > 3)
        return false;
    CG3D_Engine &engine = *mG3DEngine;
    // Right after the press the previous position is not known yet: nothing moves.
    if (!mPrevCursorStale) {
        // The last frame found the cursor where the pointer was one move ago; the held object
        // trailed the pointer by that move. Off the globe the last position stays: no move.
        CursorPositionAtPointer();
        mLastCursorDiff.mLongitude = mCursorPos.mLongitude - mPrevCursorPos.mLongitude;
        mLastCursorDiff.mLatitude = mCursorPos.mLatitude - mPrevCursorPos.mLatitude;
        const double dLon = mLastCursorDiff.mLongitude;
        const double dLat = mLastCursorDiff.mLatitude;
        if (mHoldObject == 3)
            engine.MoveSelectedLineAbsolut(dLon, dLat);
        else if (mHoldObject == 2)
            engine.MoveSelectedSymbol(dLon, dLat);
        else
            engine.MoveUserString(float(dLon), float(dLat));
        mPrevCursorPos = mCursorPos;
    }
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
    return true;
}

// --- Wheel and right button ------------------------------------------------------------------

void CQGL_VelmoraRavave::MouseWheel(float delta)
{
    if (GlobalGetInitStage() != EINITSTAGE_INITIALISED || !mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    // Turning the wheel away from the user (a positive delta) comes closer.
    engine.MouseWheel(-delta, true);
    if (mGuiInterface)
        mGuiInterface->SetZoomSlider();
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
    engine.GetLevelParams();
    engine.SetReload(kSettleTicks);
    if (mGuiInterface)
        mGuiInterface->SetStrings();
    SlotZoomInOut(2);
}

void CQGL_VelmoraRavave::RightMouseButton(bool down)
{
    if (!mGuiInterface || !mG3DEngine)
        return;
    mGuiInterface->RightMouseButton(down);
    if (mG3DEngine->GetFlag(EG3D_FLAG_NAVIGATING)) {
        mG3DEngine->SetReload(kSettleTicks);
        mG3DEngine->ClrFlag(EG3D_FLAG_NAVIGATING);
    }
}

// --- Left button -----------------------------------------------------------------------------

void CQGL_VelmoraRavave::LeftMouseButton(bool down)
{
    if (GlobalGetInitStage() == EINITSTAGE_INITIALISED && mG3DEngine && mGuiInterface) {
        if (down) {
            mLongLatiValid = false;
            mToolActive = false;
            mPrevCursorStale = true;
            // A press beside a dialog's frame belongs to the dialog.
            if (InDialog(mMouseX, mMouseY)) {
                mMouseDownInDialog = true;
                return;
            }
            mMouseDownInDialog = false;
            mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
            if (mGuiInterface->LeftMouseButtonDown(mMouseX, mMouseY, *this)) {
                // A control was pressed: the stroke being drawn ends there.
                if (mGuiInterface->GetToolMode() != TOOLMODE_FLUGPFAD) {
                    mGuiInterface->SetToolNewline();
                    mG3DEngine->ToolPenUp();
                }
                mPenDown = false;
                mClickConsumed = true;
            } else {
                PressOnGlobe();
            }
        } else {
            LeftMouseButtonUp();
        }
    }
    ClickTimer().start();
}

void CQGL_VelmoraRavave::PressOnGlobe()
{
    mSingleClickCount = 0;
    bool hit = false;
    if (TestObjectClicked(mMouseX, mMouseY)) {
        mHoldObject = mClickObject;
        mClickConsumed = true;
        hit = true;
    } else {
        DeselectAllObjects();
        hit = TestObjectClicked2(mMouseX, mMouseY);
    }
    LastClickHitObject() = hit;
    // Without Shift a press on a symbol follows its link, unless a second click comes.
    if (mHoldObject == 0 && !TestMapInfoClicked(mMouseX, mMouseY))
        TestSymbolClick(mMouseX, mMouseY);
    if (!mClickConsumed && mHoldObject == 0 && ToolLeftButtonDown()) {
        mToolActive = true;
        mClickConsumed = true;
    }
}

bool CQGL_VelmoraRavave::ToolLeftButtonDown()
{
    CQGL_HRZ_Interface &overlay = *mGuiInterface;
    CG3D_Engine &engine = *mG3DEngine;
    const int tool = overlay.GetToolMode();
    if (tool == TOOLMODE_CURSOR)
        return false;
    SToolProperty pen = overlay.GetToolProp();
    switch (overlay.GetPenMode()) {
    case 3:
        // The measuring point is set by the release, if the press was a click.
        mPenVertexPending = true;
        return false;
    case 2:
        if (overlay.GetToolNewLine()) {
            pen.mShowPoints = true;
            engine.ToolPenDown(&pen);
            mPenDown = true;
        }
        mPenVertexPending = true;
        if (tool == TOOLMODE_LINIE) {
            if (++LinePresses() % 2 == 0)
                overlay.SetToolNewline();
        } else {
            LinePresses() = 0;
        }
        return true;
    case 1:
        if (tool == TOOLMODE_SCHNEIDEN) {
            engine.CutUserLine(mMouseX, mMouseY);
        } else {
            pen.mShowPoints = false;
            engine.ToolPenDown(&pen);
        }
        mPenDown = true;
        return true;
    default:
        return false;
    }
}

void CQGL_VelmoraRavave::LeftMouseButtonUp()
{
    CG3D_Engine &engine = *mG3DEngine;
    CQGL_HRZ_Interface &overlay = *mGuiInterface;
    if (overlay.GetToolMode() == TOOLMODE_CURSOR) {
        SetArrowCursor();
        mTiltCursor = false;
        if (!mMouseDownInDialog)
            engine.SetFlag(EG3D_FLAG_REDRAW, true);
    }
    ClickWithoutDrag();
    // A held arrow of the panel turns the globe until the button comes up.
    SlotModifierButtonReleased();
    overlay.LeftMouseButtonUp(mMouseX, mMouseY);
    // A dragged zoom slider lays the labels out anew for the distance it left.
    if (overlay.ResetZoom())
        engine.StretchLayout();
    if (engine.GetFlag(EG3D_FLAG_NAVIGATING)) {
        engine.SetReload(kSettleTicks);
        engine.ClrFlag(EG3D_FLAG_NAVIGATING);
    } else {
        engine.ClrFlag(EG3D_FLAG_TILT);
        if (overlay.GetPenMode() == 0 && !mClickConsumed)
            overlay.ActivateWhiteboardControl(0);
    }
    if (overlay.GetPenMode() == 1) {
        overlay.SetToolNewline();
        engine.ToolPenUp();
        const int tool = overlay.GetToolMode();
        if (mPenDown && (tool == TOOLMODE_FREIHAND_FUELL || tool == TOOLMODE_POLY_FUELL))
            engine.ToolTessPoly();
        mPenDown = false;
        mToolActive = false;
    }
    mClickConsumed = false;
    mHoldObject = 0;
    mLongLatiValid = false;
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::ClickWithoutDrag()
{
    CQGL_HRZ_Interface &overlay = *mGuiInterface;
    if (mClickConsumed || overlay.MouseWay() >= kClickWay || TestTownClicked())
        return;
    const float f = GlobalRetinaScaleFactor();
    const bool onControl = CG3DResHelper::TestRollOver(int(float(mMouseX) * f), int(float(mMouseY) * f));
    if (!onControl && overlay.GetPenMode() == 3) {
        // A click into space beside the globe measures nothing.
        if (CursorPositionNow()) {
            mG3DEngine->AddMessPoint(mCursorPos.mLongitude, mCursorPos.mLatitude, mCursorPos.mHeight);
            mToolActive = true;
            mClickConsumed = true;
        }
    } else if (mSmartGuiMode && !LastClickHitObject()) {
        overlay.TestWhiteboardShowDialog();
    }
}

// --- Town links ------------------------------------------------------------------------------

bool CQGL_VelmoraRavave::TestTownClicked()
{
    if (!mGuiInterface->InteraktionenAktiv())
        return false;
    CTown *town = nullptr;
    if (!mG3DEngine->InTown(mMouseX, mMouseY, &town) || !town)
        return false;
    const int mode = mGuiInterface->GetLinkMode();
    const bool english = mLanguage == 1;
    const QUrl url = TownLinkUrl(mode, *town, english, GlobalNetworkSettings());
    if (url.isValid())
        OpenWebPageUrl(url, "town link");
    else
        GlobalError(std::string("***** town link: no usable ") + TownLinkKey(mode, english) + " configured");
    mClickConsumed = true;
    mGuiInterface->LeftMouseButtonUp(0, 0);
    return true;
}
