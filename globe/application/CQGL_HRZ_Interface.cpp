/*
 * Connects the toolkit's control overlay with the globe engine and the main widget. Init has to
 * come first: before it, presses, text input and drawing do nothing. A press goes to the normal or
 * the whiteboard face, which finds the control's name and answers with a signal, an engine change
 * or the start of a slider drag; moves feed that slider until the release. In the other direction,
 * engine values are written into the strings, the sliders and the ring. SetToolMode keeps pen
 * mode, move mode and the tool buttons in step.
 */
#include "CQGL_HRZ_Interface.h"

#include "CG3DResourceSlider.h"

#include "CConfig.h"
#include "CG3DResHelper.h"
#include "CG3D_Engine.h"
#include "CG3D_Vars.h"
#include "CG3D_Whiteboard.h"
#include "CStr.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "SG3DcomData.h"
#include "SHRZ_Context.h"
#include "SNetworkSettings.h"
#include "WebPages.h"

#include <GL/gl.h>

#include <QMetaMethod>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Height before scaling: SetSmartMode multiplies it by the Retina factor, so a factor of 2 gives
// 124.
constexpr float kPanelHeight = 62.0f;
// Pointer positions nearer than this to a ring's centre give no angle.
constexpr float kRingDeadZone = 10.0f;
// One pixel of pointer travel counts 0.25 at a camera distance of 8000 km and proportionally less
// nearer the ground, for example 0.025 at 800 km.
constexpr float kZoomToTurn = 0.25f / 8000.0f;
constexpr double kMaxTilt = 75.0;
constexpr double kTiltPerSliderUnit = 80.0;
constexpr int kFlashTicks = 30;
constexpr int kSliderSettleTicks = 30;

// The whiteboard's colour buttons and the pens they choose.
struct SColourButton {
    const char *name;
    float rgba[4];
};
// The colour signal passes a pointer into this table, which stays valid because the table lives as
// long as the program.
const SColourButton kColourButtons[] = {
    {"SbCRotBt", {1.0f, 0.0f, 0.0f, 1.0f}},     {"SbCOrangeBt", {1.0f, 0.5f, 0.0f, 1.0f}},
    {"SbCGelbBt", {1.0f, 1.0f, 0.0f, 1.0f}},    {"SbCGruenBt", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"SbCSchwarzBt", {0.0f, 0.0f, 0.0f, 1.0f}}, {"SbCGrauBt", {0.5f, 0.5f, 0.5f, 1.0f}},
    {"SbCMagentaBt", {1.0f, 0.0f, 1.0f, 1.0f}}, {"SbCViolettBt", {0.5f, 0.0f, 1.0f, 1.0f}},
    {"SbCBlauBt", {0.0f, 0.0f, 1.0f, 1.0f}},    {"SbCTurkisBt", {0.5f, 0.5f, 1.0f, 1.0f}},
    {"SbCCyanBt", {0.0f, 1.0f, 1.0f, 1.0f}},    {"SbCWeissBt", {1.0f, 1.0f, 1.0f, 1.0f}},
};

struct SNamedValue {
    const char *name;
    float value;
};
const SNamedValue kLineWidthButtons[] = {
    {"SbStrich0Bt", 1.0f}, {"SbStrich1Bt", 2.0f}, {"SbStrich2Bt", 2.5f}, {"SbStrich3Bt", 3.0f}};

struct SNamedTool {
    const char *name;
    int tool;
};
// The numbers are those SetToolMode takes. Tool 3 has no button here; SetToolMode gives it the
// same pen and move mode as the hand, tool 7.
const SNamedTool kDrawToolButtons[] = {{"SbToolPenBt", 0},     {"SbToolLineBt", 1},   {"SbToolPolyBt", 2},
                                       {"SbToolPenFillBt", 4}, {"SbToolLinFillBt", 5}};

struct SNamedArrow {
    const char *name;
    EModifyMode mode;
};
const SNamedArrow kArrowButtons[] = {{"PfeilLinksBt", EMODIFY_MOVE_LEFT},
                                     {"PfeilRechtsBt", EMODIFY_MOVE_RIGHT},
                                     {"PfeilObenBt", EMODIFY_MOVE_UP},
                                     {"PfeilUntenBt", EMODIFY_MOVE_DOWN}};

// The signals and the main widget's slots they reach (the same name, but for the material
// button). A slot the widget does not offer is left unconnected.
struct SConnection {
    const char *signal;
    const char *slot;
};
// The texts have to match the declared signatures. A slot name the widget does not know is passed
// over without a message in ConnectMainWidget.
const SConnection kConnections[] = {
    {"SignalJaNeinButton(bool)", "SlotJaNeinButton(bool)"},
    {"SignalSucheButton()", "SlotSucheButton()"},
    {"SignalZoomInOut(int)", "SlotZoomInOut(int)"},
    {"SignalSwitchProfiles()", "SlotSwitchProfiles()"},
    {"SignalQuit()", "SlotQuit()"},
    {"SignalShowFlypathDialog()", "SlotShowFlypathDialog()"},
    {"SignalTrafficSignsClicked()", "SlotTrafficSignsClicked()"},
    {"SignalMaterialButtonClicked()", "SlotMaterialLinksClicked()"},
    {"SignalSwitchAutoRotate()", "SlotSwitchAutoRotate()"},
    {"SignalSetToolColor(const float*,bool)", "SlotSetToolColor(const float*,bool)"},
    {"SignalSetToolLineWidth(float)", "SlotSetToolLineWidth(float)"},
    {"SignalSetToolTransparency(float)", "SlotSetToolTransparency(float)"},
    {"SignalActivateToolPage(ETabToolPage)", "SlotActivateToolPage(ETabToolPage)"},
    {"SignalDeleteLast()", "SlotDeleteLast()"},
    {"SignalCloseFlugDialog()", "SlotCloseFlugDialog()"},
    {"SignalStartHoldAction(EModifyMode)", "SlotStartHoldAction(EModifyMode)"},
    {"SignalScreenCaptureToMeeting()", "SlotScreenCaptureToMeeting()"},
    {"SignalShowMainMenu()", "SlotShowMainMenu()"},
    {"SignalShowToolMenu()", "SlotShowToolMenu()"},
    {"SignalSucheOkButton()", "SlotSucheOkButton()"},
};

} // namespace

// The engine is used without a null test, so it has to stay valid while the overlay receives
// calls. The main widget may be null; then nothing is connected.
CQGL_HRZ_Interface::CQGL_HRZ_Interface(CG3D_Engine *engine, QObject *mainWidget)
    : mEngine(engine), mMainWidget(mainWidget)
{
    // Blue and width 2 belong to SbCBlauBt and SbStrich1Bt, the two buttons Init shows pressed.
    // Change them together.
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    std::copy(blue, blue + 4, mToolProperty.mColor);
    mToolProperty.mWidth = 2.0f;
}

// The toolkit keeps pointers to the command object and the globals; a later overlay sets
// its own.
CQGL_HRZ_Interface::~CQGL_HRZ_Interface()
{
    if (gReslistInterface == &mCommands)
        gReslistInterface = nullptr;
    if (gGlobals == &mGlobals)
        gGlobals = nullptr;
}

void CQGL_HRZ_Interface::Init(float width, float height, int language)
{
    mLanguage = language;
    // The toolkit receives these globals in the Init call below, so size and language are filled
    // in before it.
    mGlobals.mWindowWidth = int(width);
    mGlobals.mWindowHeight = int(height);
    mGlobals.mTooltippTime = 100;
    mGlobals.mLanguage = language;
    const char *path =
        GlobalRetinaScaleFactor() > 1.0f ? "Resource2x/RavaveResource.r3d" : "Resource1x/RavaveResource.r3d";
    mCommands.Init(path, &mGlobals);
    // Set before the cut-outs and sliders are prepared, since GetResTexture and FindControl refuse
    // to work without it.
    mLoaded = true;
    CG3DResHelper::SetInterface(&mCommands);
    mCommands.SendCommand(EG3DcomAdjust, nullptr);
    mWhiteboard = std::make_unique<CG3D_Whiteboard>();
    mWhiteboard->InitSmartControlMap();

    // The cut-outs: pen, measuring and fly-path pen from the controls' tableau, the two start
    // pictures from the start tableau of the edition.
    const char *start = StartTableau(mPrimarySchool, language);
    // Cut-outs 3 and 5 take their texture from this tableau, so it is loaded before they are
    // built.
    mCommands.SendCommandConst(EG3DcomLoadTableau, start);
    // The corners are pixels of the single-size resource, and BuildCutout scales them. The last
    // two values are the hotspot, the point of the picture that lands on the drawing position.
    BuildCutout(1, "Tab1", 734, 284, 787, 322, 0.0f, 0.0f);
    BuildCutout(2, "Tab1", 880, 275, 928, 321, 23.0f, 22.0f);
    BuildCutout(3, start, 0, 0, 642, 482, 0.0f, 0.0f);
    BuildCutout(4, "Tab1", 960, 270, 1013, 322, 30.0f, 24.0f);
    BuildCutout(5, start, 668, 20, 850, 199, 0.0f, 0.0f);

    mRingAngle = 0.0f;
    mKippSliderValue = 0.0f;
    SetSliderPos("KippSlider", 0.0f);
    mActiveSlider.clear();
    ConnectMainWidget();
    CG3DResHelper::SetButton("ProfileButton", true);
    // The whiteboard face in the middle of the window, with its default colour and width. The
    // pen is the drawing tool that the pen button turns to, but the start tool is the hand:
    // no drawing tool is shown pressed until one is taken.
    int w = 0;
    int h = 0;
    // The knot is centred by the size of FaecherImg: a window 1000 wide and an image 300 wide give
    // x = 500 - 150 = 350. If the image has no size to report, the knot stays where the
    // description puts it.
    if (CG3DResHelper::InterfaceGetSize("FaecherImg", &w, &h))
        CG3DResHelper::InterfaceSetpos("SmartBoardKnot", int(width) / 2 - w / 2, int(height) / 2 - h / 2, false);
    for (const char *button : {"SbCBlauBt", "SbStrich1Bt"})
        CG3DResHelper::SetButton(button, true);
    ShowDrawToolButtons();
    // The description shows the German logo and whiteboard buttons; a start in another
    // language shows that language's.
    ShowLanguageTwins();
    mLastDrawTool = 0;
}

void CQGL_HRZ_Interface::ConnectMainWidget()
{
    if (mConnected || !mMainWidget)
        return;
    // Set before the loop, so the table is worked through once. The later call from Resize returns
    // at once and does not look for slots again.
    mConnected = true;
    const QMetaObject *receiver = mMainWidget->metaObject();
    for (const SConnection &c : kConnections) {
        // The widget gains its slots step by step; a press on a control whose slot is not
        // there yet does nothing beyond the overlay's own part.
        if (receiver->indexOfSlot(QMetaObject::normalizedSignature(c.slot).constData()) < 0)
            continue;
        // String-based connect expects the code digit that the SIGNAL and SLOT macros put in front
        // of a signature. The names come from a table here, so the digit is added by hand.
        const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + c.signal;
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + c.slot;
        connect(this, signal.constData(), mMainWidget, slot.constData(), Qt::UniqueConnection);
    }
}

// Converts window coordinates into the toolkit's pixels; at a factor of 2, (10, 7) becomes (20,
// 14). Fractions are cut off.
CVector2<int> CQGL_HRZ_Interface::Scaled(int x, int y) const
{
    const float f = GlobalRetinaScaleFactor();
    return CVector2<int>(int(float(x) * f), int(float(y) * f));
}

// --- Pointer and keys --------------------------------------------------------------------

void CQGL_HRZ_Interface::SetMousePos(int x, int y)
{
    mPrevMouseX = mMouseX;
    mPrevMouseY = mMouseY;
    mMouseX = x;
    mMouseY = y;
    if (!mMouseSeen) {
        // The first move of the run has no earlier position to move from.
        mMouseSeen = true;
        return;
    }
    // Window y grows downwards, so the y difference is turned round and an upward move counts as
    // positive. From (100, 100) to (103, 96) gives 3 and 4, and adds 5 to the way.
    mDeltaX = float(x - mPrevMouseX);
    mDeltaY = float(mPrevMouseY - y);
    // Sums the whole path since the press, not the distance from it: moving out and back still
    // counts as movement.
    mMouseWay += std::hypot(mDeltaX, mDeltaY);
    const float perPixel = kZoomToTurn * float(mEngine->mAbstandErde);
    mTurnDeltaX = mDeltaX * perPixel;
    mTurnDeltaY = mDeltaY * perPixel;
}

bool CQGL_HRZ_Interface::LeftMouseButtonDown(int x, int y, const SHRZ_Context &context)
{
    // Written directly, not through SetMousePos, so a press leaves the deltas alone. The next move
    // then takes the press point as its previous position.
    mMouseX = mPressX = x;
    mMouseY = mPressY = y;
    mMouseWay = 0.0f;
    mButtonDown = true;
    mActiveSlider.clear();
    if (!mLoaded)
        return false;
    const CVector2<int> point = Scaled(x, y);
    return GetSmartStatus() ? WhiteboardFaceDown(point, context) : NormalFaceDown(point, context);
}

bool CQGL_HRZ_Interface::NormalFaceDown(const CVector2<int> &point, const SHRZ_Context &context)
{
    CVector2<int> hit = point;
    // The hover test also answers when the pointer has just left a control (a press without
    // a move before it); asked again it answers only for a control under the pointer.
    if (!mCommands.SendCommand(EG3DcomRollover, &hit) || !mCommands.SendCommand(EG3DcomRollover, &hit))
        return false;
    // A "no" closes the end question and brings the panel back under the pointer: the
    // second click must not act as the running globe's.
    const int appMode = context.mAppMode;
    // A press sends two clicks. The first serves the yes and no buttons, the second the controls
    // of the running globe, judged by the mode read before a signal could change it. Controls with
    // bit 4 in mFlags are treated as sliders, in either click.
    SG3DcomData first;
    if (mCommands.SendCommand(EG3DcomLeftMouseClick, &first) && !first.mChild.IsNull()) {
        if (first.mFlags & 4)
            StartSliderDrag(first, point);
        if (first.mName == "JaButton")
            emit SignalJaNeinButton(true);
        else if (first.mName == "NeinButton")
            emit SignalJaNeinButton(false);
    }
    SG3DcomData second;
    if (mCommands.SendCommand(EG3DcomLeftMouseClick, &second) && !second.mChild.IsNull()) {
        if (second.mFlags & 4)
            StartSliderDrag(second, point);
        else if (appMode == EAPPMODE_RUN)
            DispatchNormalControl(second.mName, context);
    }
    // The hover test found a control, so the press counts as taken even when neither click led to
    // an action.
    return true;
}

void CQGL_HRZ_Interface::DispatchNormalControl(const std::string &name, const SHRZ_Context &context)
{
    for (const SNamedArrow &arrow : kArrowButtons)
        if (name == arrow.name) {
            // The arrows only start a hold action here.
            emit SignalStartHoldAction(arrow.mode);
            return;
        }
    if (name == "ResetNorthBt") {
        // In the night view the resets of north and tilt are ignored, here and on the whiteboard.
        if (!context.mNightView)
            ResetNorth();
    } else if (name == "ResetAngleBt") {
        if (!context.mNightView) {
            mEngine->mTilt = 0.0;
            SetKippSlider(0.0f);
        }
    } else if (name == "MenuButton") {
        emit SignalShowMainMenu();
    } else if (name == "ToolsButton") {
        emit SignalShowToolMenu();
    } else if (name == "ProfileButton") {
        emit SignalSwitchProfiles();
    } else if (name == "FlypathBt") {
        emit SignalShowFlypathDialog();
    } else if (name == "AutoRotateBt") {
        emit SignalSwitchAutoRotate();
    } else if (name == "SchulsuchButton") {
        OpenSchoolSearch();
    } else if (name == "HilfeButton") {
        OnlineHilfe();
    } else if (name == "SucheOkButton") {
        emit SignalSucheOkButton();
    } else if (name == "VerkehrsZeichBt") {
        // The tool is changed before the signal, so a directly connected slot already finds tool
        // 8.
        SetToolMode(8);
        emit SignalTrafficSignsClicked();
    } else if (name == "MaterialButton") {
        emit SignalMaterialButtonClicked();
    }
}

bool CQGL_HRZ_Interface::WhiteboardFaceDown(const CVector2<int> &point, const SHRZ_Context &context)
{
    CVector2<int> hit = point;
    mCommands.SendCommand(EG3DcomRollover, &hit);
    mWhiteboard->SetMouse(point.x, point.y);
    SG3DcomData pressed;
    // The whiteboard sees the press before the toolkit's click is sent. Its answer becomes the
    // result if that click reaches no control.
    const bool taken = mWhiteboard->LeftButtonDown(&pressed);
    SG3DcomData data;
    if (!CG3DResHelper::LeftMouseClick(&data) || data.mChild.IsNull())
        return taken;
    // A press on a control blocks moving for as long as the button is held. Controls that begin a
    // drag of the view, such as SmMoveBt or SbZoomBt, lift the block again in
    // DispatchWhiteboardControl.
    mMoveBlocked = true;
    if (data.mFlags & 4)
        StartSliderDrag(data, point);
    DispatchWhiteboardControl(data.mName, context);
    return true;
}

void CQGL_HRZ_Interface::DispatchWhiteboardControl(const std::string &name, const SHRZ_Context &context)
{
    for (const SColourButton &colour : kColourButtons)
        if (name == colour.name) {
            emit SignalSetToolColor(colour.rgba, true);
            return;
        }
    for (const SNamedValue &width : kLineWidthButtons)
        if (name == width.name) {
            emit SignalSetToolLineWidth(width.value);
            return;
        }
    for (const SNamedTool &tool : kDrawToolButtons)
        if (name == tool.name) {
            // Remembered so that the pen button can return to this tool after the hand was used.
            mLastDrawTool = tool.tool;
            SetToolMode(tool.tool);
            return;
        }
    if (name == "SmMoveBt") {
        // Holds for this press only: LeftMouseButtonUp puts mSavedMoveMode back.
        mMoveMode = 1;
        mMoveBlocked = false;
    } else if (name == "SmCloseMenuBt") {
        mWhiteboard->Close();
        mMoveMode = 1;
        mMoveBlocked = false;
        SetToolMode(7);
    } else if (name == "SbZoomBt") {
        // The current mode is saved so that the release can restore it; zooming lasts as long as
        // the button is held. SbKippBt works the same way.
        mSavedMoveMode = mMoveMode;
        mMoveMode = 4;
        mMoveBlocked = false;
        mWhiteboard->SetModeZoom();
    } else if (name == "SbKippBt") {
        if (!context.mNightView) {
            mSavedMoveMode = mMoveMode;
            mMoveMode = 5;
            mMoveBlocked = false;
            mWhiteboard->SetModeKipp();
        }
    } else if (name == "MoveModusBt") {
        mMoveMode = 1;
    } else if (name == "SbDreh1Bt" || name == "SbDreh2Bt") {
        mWhiteboard->SetModeRotate();
        mMoveMode = 6;
        mMoveBlocked = false;
    } else if (name == "SbNordBt") {
        if (!context.mNightView)
            ResetNorth();
    } else if (name == "SbWeltBt") {
        emit SignalZoomInOut(0);
    } else if (name == "SbFlightBt") {
        emit SignalShowFlypathDialog();
        StartButtonFader(name, PENIMAGE_SHOW);
        SetToolMode(9);
    } else if (name == "SbMessBt") {
        SetToolMode(6);
        emit SignalActivateToolPage(ETABTOOLPAGE_MEASURE);
        StartButtonFader(name, PENIMAGE_SHOW);
        // The first call lets a directly connected slot find tool 6; the second makes sure that
        // tool 6 holds even if a slot changed the mode.
        SetToolMode(6);
    } else if (name == "SbTextBt") {
        emit SignalActivateToolPage(ETABTOOLPAGE_TEXT);
        StartButtonFader(name, PENIMAGE_SHOW);
        CloseWhiteboardControl();
    } else if (name == "SbObjectsBt") {
        emit SignalActivateToolPage(ETABTOOLPAGE_OBJECTS);
        StartButtonFader(name, PENIMAGE_SHOW);
        // Has to come before the closing call: CloseWhiteboardControl sends tools up to 6 back to
        // the hand, while tool 8 is kept.
        SetToolMode(8);
        CloseWhiteboardControl();
    } else if (name == "SbUndoBt") {
        emit SignalDeleteLast();
        StartButtonFader(name, PENIMAGE_KEEP);
    } else if (name == "SbTrashBt") {
        // Only the pen mode is cleared. mToolMode keeps its value, so the tool in use is still
        // known.
        mPenMode = 0;
        emit SignalActivateToolPage(ETABTOOLPAGE_DELETE);
        StartButtonFader(name, PENIMAGE_SHOW);
    } else if (name == "SbMenuBt" || name == "SbMenuEngBt") {
        emit SignalShowMainMenu();
    } else if (name == "SbSucheBt" || name == "SbSucheEngBt") {
        emit SignalSucheButton();
        StartButtonFader(name, PENIMAGE_SHOW);
    } else if (name == "SbHelpBt") {
        OnlineHilfe();
        StartButtonFader(name, PENIMAGE_SHOW);
    } else if (name == "SbQuitBt") {
        emit SignalQuit();
        StartButtonFader(name, PENIMAGE_SHOW);
    } else if (name == "SbCopyNoteBt") {
        emit SignalScreenCaptureToMeeting();
        StartButtonFader(name, PENIMAGE_SHOW);
    } else if (name == "SbStiftBt") {
        // The pen button toggles between the hand and the drawing tool used last.
        if (mToolMode > 5 || mToolMode == 3) {
            // Tools 0, 1, 2, 4 and 5 draw. Any other mode leads into this branch, so the first
            // press after Init with the hand in use takes tool 0.
            emit SignalCloseFlugDialog();
            mMoveBlocked = false;
            SetToolMode(mLastDrawTool);
            StartButtonFader(name, PENIMAGE_HIDE);
        } else {
            SetToolMode(7);
            // ShowDrawToolButtons only ever releases the hand button; showing it pressed is left
            // to this simulated click.
            InterfaceSimulateClick("SbHandBt");
        }
    } else if (name == "SbHandBt") {
        mMoveBlocked = false;
        SetToolMode(7);
        StartButtonFader(name, PENIMAGE_SHOW);
    } else if (name == "SbCloseBt") {
        CloseWhiteboardControl();
        StartButtonFader(name, PENIMAGE_SHOW);
    }
}

void CQGL_HRZ_Interface::StartSliderDrag(SG3DcomData &slider, const CVector2<int> &point)
{
    mActiveSlider = slider.mName;
    // The distance between pointer and control at the press is kept and taken off every later
    // position, so the knob does not jump to the pointer. Grabbed at 120 with the control at 112,
    // a move to 130 counts as 122.
    if (mCommands.SendCommand(EG3DcomGetChildPos, &slider))
        mGrab = CVector2<float>(float(point.x) - slider.mPos.x, float(point.y) - slider.mPos.y);
    if (mActiveSlider == "TurnSlider") {
        float angle = 0.0f;
        // The offset lets the ring turn on from where it stands. With the pointer at 50 degrees
        // and the ring at 20 it is 30; moving the pointer to 60 then puts the ring at 30.
        if (RingPointerAngle(point, &angle))
            mRotationOffset = angle - mRingAngle;
        mEngine->mReloadCount = kSliderSettleTicks;
    }
}

bool CQGL_HRZ_Interface::PointerAngle(float ex, float ey, float *angle)
{
    // Near the centre a tiny movement would swing the angle widely, so positions up to and
    // including 10 pixels give none. Outside it, (20, 0) gives 90 degrees, (20, 20) gives 45 and
    // (-20, 0) gives -90.
    if (std::hypot(ex, ey) <= kRingDeadZone)
        return false;
    *angle = ex == 0.0f ? 0.0f : float(90.0 - std::atan2(double(ey), double(ex)) * 180.0 / M_PI);
    return true;
}

bool CQGL_HRZ_Interface::RingPointerAngle(const CVector2<int> &point, float *angle)
{
    SG3DcomData ring;
    if (!FindControl("RavaveRing", ring))
        return false;
    CRectT<float> rect;
    // The toolkit writes the image's rectangle through this pointer. The point compared with its
    // centre has to be in toolkit pixels, as Scaled returns it.
    ring.mData = &rect;
    if (!mCommands.SendCommand(EG3DcomGetImageKoors, &ring))
        return false;
    const float cx = (rect.left + rect.right) * 0.5f;
    const float cy = (rect.top + rect.bottom) * 0.5f;
    return PointerAngle(float(point.x) - cx, float(point.y) - cy, angle);
}

void CQGL_HRZ_Interface::DragRing(const CVector2<int> &point)
{
    float angle = 0.0f;
    // Inside the dead zone the ring keeps its last angle.
    if (!RingPointerAngle(point, &angle))
        return;
    mRingAngle = angle - mRotationOffset;
    CG3DResHelper::RotateImage("RavaveRing", mRingAngle);
}

float CQGL_HRZ_Interface::DragSlider(const std::string &name, float position)
{
    SG3DcomData data;
    if (!FindControl(name.c_str(), data))
        return 0.0f;
    SSliderParams params;
    data.mData = &params;
    // The start of the track is not reported, so it is worked out from the knob. A knob at 150
    // with value 0.25 and length 200 puts the start at 100; position 180 then gives 0.4. Positions
    // beyond the ends are held at 0 or 1, and a track without length gives 0 instead of a division
    // by zero.
    if (!mCommands.SendCommand(EG3DcomGetSliderParams, &data))
        return 0.0f;
    // The knob stands at start + value x length along its track.
    const float start = params.knobPosition - params.value * params.length;
    const float value = params.length > 0.0f ? std::clamp((position - start) / params.length, 0.0f, 1.0f) : 0.0f;
    // The value travels in mPos.x for vertical sliders too.
    data.mPos.x = value;
    mCommands.SendCommand(EG3DcomSetSliderPos, &data);
    return value;
}

void CQGL_HRZ_Interface::DragTransparency(float position)
{
    const float f = GlobalRetinaScaleFactor();
    // The resting height is read once, at the first drag. The lines below move the knob, so a
    // later reading would add the sag on top of itself; a negative value means not read yet.
    if (mTranspSliderY0 < 0) {
        int x = 0;
        int y = 0;
        CG3DResHelper::InterfaceGetRelpos("SbTranspSlider", &x, &y);
        mTranspSliderY0 = y;
    }
    const float v = DragSlider("SbTranspSlider", position);
    CG3DResHelper::RotateImage("SbTranspSlider", -37.0f * v);
    // The knob runs along an arc below its track.
    const float l = 184.0f * f;
    // The term is zero or negative, so subtracting it adds to y. At scale 1 and v = 1 it is (184 -
    // 260.2) x 0.39, about -29.7, and the knob is set 29 pixels from its resting height.
    const float sag = (l - std::sqrt((v * l) * (v * l) + l * l)) * 0.39f;
    CG3DResHelper::InterfaceSetposY("SbTranspSlider", mTranspSliderY0 - int(sag));
    emit SignalSetToolTransparency(v);
}

bool CQGL_HRZ_Interface::MouseMove(int x, int y, const SHRZ_Context &context)
{
    SetMousePos(x, y);
    if (!mButtonDown) {
        // Hovering: a control or a town label under the pointer lights up (not while measuring).
        if (!mLoaded || mPenMode == 3)
            return false;
        CVector2<int> point = Scaled(x, y);
        // The town labels are tested only when the toolkit reports no change, because the second
        // test is skipped once the first succeeds.
        const bool changed = mCommands.SendCommand(EG3DcomRollover, &point) || mEngine->TestTownRollover(x, y);
        if (changed)
            mEngine->SetFlag(EG3D_FLAG_REDRAW, true);
        return changed;
    }
    if (mActiveSlider.empty())
        return false;
    const CVector2<int> point = Scaled(x, y);
    if (mActiveSlider == "ZoomSlider") {
        // The zoom slider runs vertically and takes y; the tilt and transparency sliders take x.
        mZoomSliderPos = DragSlider(mActiveSlider, float(point.y) - mGrab.y);
        ZoomSlider(float(mZoomSliderPos), context);
        mEngine->SetFlag(EG3D_FLAG_DISTANCE, true);
        mEngine->SetFlag(EG3D_FLAG_NAVIGATING, true);
        // The detail level follows the distance at once, as it does for the wheel.
        mEngine->GetLevelParams();
        SetStrings();
    } else if (mActiveSlider == "TurnSlider") {
        DragRing(point);
        // Ring and globe carry opposite signs: a ring angle of 30 means a rotation of -30.
        mEngine->mRotation = -mRingAngle;
        mEngine->RotationChanged();
    } else if (mActiveSlider == "KippSlider") {
        mKippSliderValue = DragSlider(mActiveSlider, float(point.x) - mGrab.x);
        KippSlider();
    } else if (mActiveSlider == "SbTranspSlider") {
        DragTransparency(float(point.x) - mGrab.x);
    } else {
        // An unknown slider leaves before the redraw flag is set.
        return false;
    }
    mEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    return true;
}

void CQGL_HRZ_Interface::LeftMouseButtonUp(int, int)
{
    mButtonDown = false;
    mMoveBlocked = false;
    if (GetSmartStatus()) {
        // Ends the zoom, tilt or rotate mode a whiteboard button set for the length of the press.
        mMoveMode = mSavedMoveMode;
        if (mWhiteboard)
            mWhiteboard->LeftButtonUp();
    }
    mActiveSlider.clear();
}

bool CQGL_HRZ_Interface::TextfieldCharCode(int key, bool shift, unsigned char *character)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        // A modifier key alone is no character; the output is left untouched and TextfieldChar
        // sends nothing.
        return false;
    case Qt::Key_Backspace:
        *character = 8;
        return true;
    case Qt::Key_Left:
        *character = 17;
        return true;
    case Qt::Key_Right:
        *character = 18;
        return true;
    case Qt::Key_Home:
        *character = 19;
        return true;
    case Qt::Key_End:
        *character = 20;
        return true;
    case 228:
        // The toolkit's font has the small letter at 228 and the capital at 132.
        *character = shift ? 132 : 228;
        return true;
    default:
        break;
    }
    // Qt's letter keys carry the code of the capital, whatever the shift state. Key_A is 65, so
    // without shift 32 is added and 97 is sent.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        *character = shift ? (unsigned char)key : (unsigned char)(key + ('a' - 'A'));
    else
        *character = (unsigned char)(key & 0xFF);
    return true;
}

bool CQGL_HRZ_Interface::TextfieldChar(int key, bool shift)
{
    unsigned char character = 0;
    if (!mLoaded || !TextfieldCharCode(key, shift, &character))
        return false;
    return mCommands.SendCommand(EG3DcomSendChar, &character) != 0;
}

float CQGL_HRZ_Interface::RotationOffset()
{
    float offset = 0.0f;
    if (mWhiteboard) {
        const CVector2<int> point = Scaled(mMouseX, mMouseY);
        mWhiteboard->GetSmartRotateOffset(&offset, point.x, point.y);
    }
    return offset;
}

void CQGL_HRZ_Interface::TestWhiteboardShowDialog()
{
    if (mWhiteboard)
        mWhiteboard->TestShowDialog(CVector2<int>(mMouseX + mPendingXOffset, mMouseY));
    // The offset serves a single call and is dropped even when there is no whiteboard to use it.
    mPendingXOffset = 0;
}

// --- View controls ---------------------------------------------------------------------------

void CQGL_HRZ_Interface::ZoomSlider(float s, const SHRZ_Context &context)
{
    // The night view does not go below 5000 km; otherwise the engine sets the limit.
    const double minimum = context.mNightView ? 5000.0 : mEngine->GetAbstandMin();
    // The labels are stretched once at the release, by the change since the drag began.
    if (!mZoomStarted)
        mEngine->mAbstandErdeZoom = mEngine->mAbstandErde;
    // Stays set until ResetZoom, so mAbstandErdeZoom keeps the distance from before the first step
    // of the drag.
    mZoomStarted = true;
    mEngine->SetAbstandErde(ZoomDistanceFor(s, minimum, mEngine->mLandscape, mEngine->mInHighResBox));
}

// Tells whether the slider zoomed since the last call and makes the next ZoomSlider call record a
// new starting distance.
bool CQGL_HRZ_Interface::ResetZoom()
{
    const bool zoomed = mZoomStarted;
    mZoomStarted = false;
    return zoomed;
}

double CQGL_HRZ_Interface::ZoomDistanceFor(double s, double minimumKm, int landscape, bool fine)
{
    // A higher power spends more of the slider's travel near the ground. At s = 0.5 and a minimum
    // of 0.5 km, power 1.5 gives about 4526 km, power 2 about 3200 km and power 5 about 400 km.
    const double power = landscape == ELANDSCAPE_SATELLITE ? (fine ? 5.0 : 2.0) : 1.5;
    const double b = s <= 0.0 ? 0.0 : std::pow(s, power) * (12800.0 - minimumKm) + minimumKm;
    // For s at or below zero the term above is 0, and this lifts it to the minimum.
    return std::min(12800.0, std::max(minimumKm, b));
}

void CQGL_HRZ_Interface::KippSlider()
{
    // As long as the pointer is in the column of the press, the tilt is left alone, so a plain
    // click on the knob does not change the view.
    if (mMouseX == mPressX)
        return;
    // A slider value of 0.5 tilts by 40 degrees; from 0.9375 upwards the limit of 75 holds.
    mEngine->mTilt = std::clamp(kTiltPerSliderUnit * mKippSliderValue, 0.0, kMaxTilt);
    mEngine->mReloadCount = kSliderSettleTicks;
}

void CQGL_HRZ_Interface::SetRavaveRingRotation(float angle)
{
    if (mLoaded)
        CG3DResHelper::RotateImage("RavaveRing", angle);
    // Kept even before the overlay is loaded, unlike the picture, which turns only when there is
    // one.
    mRingAngle = mRotationOffset = angle;
}

// --- Faces, language and tool state ------------------------------------------------------------

void CQGL_HRZ_Interface::ChangeLanguage(int language)
{
    mLanguage = language;
    mGlobals.mLanguage = language;
    if (!mLoaded)
        return;
    mCommands.SendCommand(EG3DcomAdjust, nullptr);
    ShowLanguageTwins();
}

void CQGL_HRZ_Interface::ShowLanguageTwins()
{
    // Language 0 is German; any other number shows the English buttons. One button of each pair is
    // switched on and its twin off, so both lists have to be kept in step.
    const bool german = mLanguage == 0;
    for (const char *name : {"VelmoraImgBt", "SbMenuBt", "SbSucheBt"})
        CG3DResHelper::InterfaceActivate(name, german);
    for (const char *name : {"SbMenuEngBt", "SbSucheEngBt", "VelmoraImgBtEn"})
        CG3DResHelper::InterfaceActivate(name, !german);
}

bool CQGL_HRZ_Interface::InteraktionenAktiv() const
{
    return mEngine->GetFlag(EG3D_FLAG_INTERACTIONS);
}

// The setters for colour, width and transparency call this after storing their value, so a change
// while drawing raises mNewLine. Tools 7 and 9 are left out, as in SetToolMode.
int CQGL_HRZ_Interface::SetToolNewline()
{
    if (mToolMode != 7 && mToolMode != 9)
        mNewLine = true;
    return mToolMode;
}

void CQGL_HRZ_Interface::SetToolColor(const float *rgba)
{
    // A null pointer keeps the colour but still goes on to SetToolNewline.
    if (rgba)
        std::copy(rgba, rgba + 4, mToolProperty.mColor);
    SetToolNewline();
}

void CQGL_HRZ_Interface::SetToolLineWidth(float width)
{
    mToolProperty.mWidth = width;
    SetToolNewline();
}

void CQGL_HRZ_Interface::SetTransparenz(float transparency)
{
    mToolProperty.mTransparency = transparency;
    SetToolNewline();
}

void CQGL_HRZ_Interface::ResetWhiteboardToolmode()
{
    SetToolMode(7);
    InterfaceSimulateClick("SbHandBt");
}

void CQGL_HRZ_Interface::CloseWhiteboardControl()
{
    if (!mWhiteboard)
        return;
    mWhiteboard->ShowDialog(false);
    // Tools 0 to 6 fall back to the hand when the whiteboard's dialog closes; higher numbers, such
    // as the objects tool 8, stay in use.
    if (mToolMode <= 6) {
        SetToolMode(7);
        InterfaceSimulateClick("SbHandBt");
    }
}

// --- Per tick ------------------------------------------------------------------------------------

bool CQGL_HRZ_Interface::TimerAction()
{
    if (!mLoaded)
        return false;
    const bool changed = mCommands.SendCommand(EG3DcomTimer, nullptr) != 0;
    // The toolkit's timer runs on every tick of a loaded overlay, but on the whiteboard face its
    // result gives way to the whiteboard's own.
    if (GetSmartStatus() && mWhiteboard)
        return mWhiteboard->SmartBoardTimerAction();
    return changed;
}

void CQGL_HRZ_Interface::StartButtonFader(const std::string &button, EPenImage pen)
{
    // The glow starts at full strength, and RunButtonFader takes it down tick by tick. The pen
    // picture changes at once, except with PENIMAGE_KEEP.
    CG3DResHelper::InterfaceSetImageTransp("HellImg", 1.0f);
    mFaderCounter = kFlashTicks;
    if (pen != PENIMAGE_KEEP)
        CG3DResHelper::InterfaceSetVisible("SbStiftImg", pen == PENIMAGE_SHOW);
    mFaderButton = button;
}

bool CQGL_HRZ_Interface::RunButtonFader()
{
    if (mFaderCounter <= 0)
        return false;
    // Starting from 30, the first tick shows 29/30 of the glow and the thirtieth shows none. That
    // last tick also releases the button and still returns true; the one after it returns false.
    --mFaderCounter;
    if (mLoaded)
        CG3DResHelper::InterfaceSetImageTransp("HellImg", float(mFaderCounter) / float(kFlashTicks));
    if (mFaderCounter == 0 && mLoaded)
        CG3DResHelper::SetButton(mFaderButton.c_str(), false);
    return true;
}

void CQGL_HRZ_Interface::InterfaceSimulateClick(const std::string &name)
{
    if (!mLoaded)
        return;
    SG3DcomData data;
    data.mName = name;
    mCommands.SendCommand(EG3DcomSimulateClick, &data);
}

// --- Web pages -----------------------------------------------------------------------------------

QUrl CQGL_HRZ_Interface::HelpUrl(const std::string &globeServer, int language)
{
    return WebPageOnHost(globeServer, language == 0 ? "/hrz4/hilfe" : "/hrz4/hilfe3-en");
}

void CQGL_HRZ_Interface::OnlineHilfe()
{
    const QUrl url = HelpUrl(GlobalNetworkSettings().mGlobeServer, mLanguage);
    // An unusable host ends in the error log and no page is opened.
    if (!url.isValid()) {
        GlobalError("***** help page: the globe server's host is not usable: " + GlobalNetworkSettings().mGlobeServer);
        return;
    }
    OpenWebPageUrl(url, "help page");
}

QUrl CQGL_HRZ_Interface::SchoolSearchUrl(const std::string &siteBase)
{
    return WebPageUnderBase(siteBase, "/schulsuche.php");
}

void CQGL_HRZ_Interface::OpenSchoolSearch()
{
    const std::string &base = GlobalNetworkSettings().mSchoolSearchHost;
    const QUrl url = SchoolSearchUrl(base);
    // The configured base is repeated in the message, so a wrong setting can be recognised from
    // the log.
    if (!url.isValid()) {
        GlobalError("***** school search: no usable SCHOOLSEARCHHOST configured (" + base + ")");
        return;
    }
    OpenWebPageUrl(url, "school search");
}

// The primary school edition wins over the language. Only language 1 gets the English start
// tableau; the other numbers get the German one, unlike in ShowLanguageTwins.
const char *CQGL_HRZ_Interface::StartTableau(bool primarySchool, int language)
{
    if (primarySchool)
        return "TabStartGrundschule";
    return language == 1 ? "TabStartEng" : "TabStart";
}

void CQGL_HRZ_Interface::BuildCutout(int index, const char *tableau, int left, int top, int right, int bottom,
                                     float hotX, float hotY)
{
    SCutout &cut = mCutouts[index - 1];
    // Emptied first, so a failed texture lookup leaves no size or hotspot of an earlier cut-out.
    // The index counts from 1 and is not tested here: callers pass 1 to 5.
    cut = SCutout();
    if (!GetResTexture(tableau, &cut.texture) || cut.texture.mWidth <= 0 || cut.texture.mHeight <= 0)
        return;
    // Corners and hotspot grow with the resource. Cut-out 1 is 53 by 38 pixels at scale 1 and 106
    // by 76 at scale 2; its texture coordinates divide the scaled corners by the real texture
    // size.
    const float f = GlobalRetinaScaleFactor();
    cut.width = float(right - left) * f;
    cut.height = float(bottom - top) * f;
    cut.hotX = hotX * f;
    cut.hotY = hotY * f;
    // The tableau's rows run from the top, as the toolkit's images take them.
    cut.u0 = float(left) * f / float(cut.texture.mWidth);
    cut.u1 = float(right) * f / float(cut.texture.mWidth);
    cut.v0 = float(top) * f / float(cut.texture.mHeight);
    cut.v1 = float(bottom) * f / float(cut.texture.mHeight);
}

// Gives null for an index outside 1 to 5, which DrawRefRect tests for.
const CQGL_HRZ_Interface::SCutout *CQGL_HRZ_Interface::Cutout(int index) const
{
    return index >= 1 && index <= 5 ? &mCutouts[index - 1] : nullptr;
}

void CQGL_HRZ_Interface::Resize(float width, float height)
{
    // The toolkit was given a pointer to these globals in Init, so the new size is in place before
    // the adjust command. It is stored even when the overlay is not loaded.
    mGlobals.mWindowWidth = int(width);
    mGlobals.mWindowHeight = int(height);
    if (!mLoaded)
        return;
    mCommands.SendCommand(EG3DcomAdjust, nullptr);
    CG3DResHelper::SetInterface(&mCommands);
    ConnectMainWidget();
}

void CQGL_HRZ_Interface::Draw()
{
    if (mLoaded)
        mCommands.SendCommand(EG3DcomDraw, nullptr);
}

bool CQGL_HRZ_Interface::GetResTexture(const char *name, STexture *texture)
{
    if (!mLoaded)
        return false;
    SG3DcomData data;
    data.mName = name ? name : "";
    data.mData = texture;
    return mCommands.SendCommand(EG3DcomGetTexHandle, &data) != 0;
}

bool CQGL_HRZ_Interface::LoadTableau(const char *name, bool load)
{
    if (!mLoaded)
        return false;
    if (!load) {
        // Unloading reports true whatever the command answers.
        mCommands.SendCommandConst(EG3DcomUnloadTableau, name);
        return true;
    }
    // The load command takes a writable buffer, so the name is copied instead of having its const
    // cast away. A null name becomes an empty one.
    std::string copy = name ? name : "";
    return mCommands.SendCommand(EG3DcomLoadTableau, copy.data()) != 0;
}

void CQGL_HRZ_Interface::ChangeStatus(unsigned set, unsigned clear)
{
    // One earlier state is kept: a second change before RestoreStatus overwrites it. A bit in both
    // masks ends up cleared. Status 1 with set 4 and clear 1 becomes 4, and RestoreStatus brings
    // back 1.
    mSavedStatus = mStatus;
    mStatus = (mStatus | set) & ~clear;
}

void CQGL_HRZ_Interface::RestoreStatus()
{
    mStatus = mSavedStatus;
    // Restoring the bits alone would leave the panel height and the shown knot behind, so the mode
    // is applied again.
    SetSmartMode(mStatus & 1u);
}

void CQGL_HRZ_Interface::SetNightInterface(bool on)
{
    // The name is stored even without a loaded overlay, because SetSmartMode(false) later
    // activates the knot named here.
    mMainKnot = on ? "MinimalFrameKnot" : GetSmartStatus() ? "SmartBoardKnot" : "MainKnot";
    if (mLoaded)
        mCommands.SendCommandConst(EG3DcomActivateKnot, mMainKnot.c_str());
}

void CQGL_HRZ_Interface::DrawRefRect(float x, float y, int index)
{
    const SCutout *cut = Cutout(index);
    if (!cut || cut->texture.mTexId == 0) {
        GlobalError("***** CQGL_HRZ_Interface::DrawRefRect tref->mRefTexture == NULL");
        return;
    }
    // White keeps the texture's own colours, since the current colour would otherwise tint them.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, cut->texture.mTexId);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Moves the quad so that the hotspot, counted from the picture's lower left corner, falls on x
    // and y.
    glTranslatef(x - cut->hotX, y - cut->hotY, 0.0f);
    glBegin(GL_QUADS);
    // The texture's rows count from the top, so the larger v belongs to the quad's lower edge.
    // Swapping them would turn the picture upside down.
    glTexCoord2f(cut->u0, cut->v1);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(cut->u1, cut->v1);
    glVertex2f(cut->width, 0.0f);
    glTexCoord2f(cut->u1, cut->v0);
    glVertex2f(cut->width, cut->height);
    glTexCoord2f(cut->u0, cut->v0);
    glVertex2f(0.0f, cut->height);
    glEnd();
    // Leaves the modelview matrix at identity and texturing and blending off, whatever they were
    // before. Callers that need another state have to set it again.
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void CQGL_HRZ_Interface::DrawRefRectCenter(float left, float bottom, float right, float top, int index, float hx,
                                           float hy)
{
    if (index < 1 || index > 5)
        return;
    SCutout &cut = mCutouts[index - 1];
    cut.hotX = hx;
    cut.hotY = hy;
    // The hotspot is added here and taken off again in DrawRefRect, so the picture lies centred
    // whatever hx and hy are. For 0 to 100, a width of 40 and hx = 10, x is 40 and the quad starts
    // at 30. The new hotspot stays stored in the cut-out for later draws.
    DrawRefRect((left + right - cut.width) * 0.5f + hx, (bottom + top - cut.height) * 0.5f + hy, index);
}

void CQGL_HRZ_Interface::SetSmartMode(bool on)
{
    if (on) {
        // Without a panel, StartModelView gives the globe the full window height.
        GlobalSetPanelHeight(0.0f);
        if (mLoaded) {
            mCommands.SendCommandConst(EG3DcomActivateKnot, "SmartBoardKnot");
            mCommands.SendCommandConst(EG3DcomActivateKnot, "SmartQuitKnot");
        }
        mStatus |= 1u;
    } else {
        GlobalSetPanelHeight(kPanelHeight * GlobalRetinaScaleFactor());
        if (mLoaded)
            mCommands.SendCommandConst(EG3DcomActivateKnot, mMainKnot.c_str());
        mStatus &= ~1u;
    }
}

namespace {

// Degrees, minutes and seconds, each truncated, then the hemisphere letter.
std::string AngleText(double value, const char *positive, const char *negative)
{
    // The sign only chooses the letter, and zero counts as positive. -10.765625 gives 10 degrees,
    // 45.9375 minutes cut to 45, and 56.25 seconds cut to 56, followed by the negative letter.
    const double a = std::fabs(value);
    const int degrees = int(a);
    const double minutesExact = (a - degrees) * 60.0;
    const int minutes = int(minutesExact);
    const int seconds = int((minutesExact - minutes) * 60.0);
    char text[48];
    std::snprintf(text, sizeof text, "%d\xb0%02d'%02d\" %s", degrees, minutes, seconds,
                  value >= 0.0 ? positive : negative);
    return text;
}

} // namespace

std::string CQGL_HRZ_Interface::LongitudeText(double longitude)
{
    // East is "O" in German and "E" in English; the other three letters are the same in both.
    return AngleText(longitude, CStr::t(1043), "W");
}

std::string CQGL_HRZ_Interface::LatitudeText(double latitude)
{
    return AngleText(latitude, "N", "S");
}

std::string CQGL_HRZ_Interface::HeightText(double h)
{
    char text[32];
    // Heights are in kilometres and shown in metres below 5: 4.5 gives 4500m. Rounding comes
    // before printing because the format alone may round halves to the even number; 6.5 has to
    // give 7km.
    if (h < 5.0)
        std::snprintf(text, sizeof text, "%.0fm", std::round(h * 1000.0));
    else
        std::snprintf(text, sizeof text, "%.0fkm", std::round(h));
    return text;
}

std::string CQGL_HRZ_Interface::GetHoeheText() const
{
    return HeightText(mEngine->mAbstandErde);
}

void CQGL_HRZ_Interface::GetLongLatiStrings(std::string *longitude, std::string *latitude) const
{
    *longitude = LongitudeText(mEngine->mFrontLong);
    *latitude = LatitudeText(mEngine->mFrontLati);
}

void CQGL_HRZ_Interface::SetHoehe()
{
    SetString("HoeheStr", GetHoeheText());
}

void CQGL_HRZ_Interface::SetStrings()
{
    std::string longitude;
    std::string latitude;
    GetLongLatiStrings(&longitude, &latitude);
    SetString("LongStr", longitude);
    SetString("LatiStr", latitude);
    SetHoehe();
}

void CQGL_HRZ_Interface::SetString(const std::string &name, const std::string &text)
{
    // Stored before the control is looked up, so String returns the text even when no such control
    // is loaded.
    mStrings[name] = text;
    SG3DcomData data;
    if (!FindControl(name.c_str(), data))
        return;
    data.mText = text;
    data.mFlags = unsigned(mLanguage);
    mCommands.SendCommand(EG3DcomChangeString, &data);
}

// The search fills the same data object that callers then reuse for their next command, which is
// how that command reaches the found control. It fails for every name until the overlay is loaded.
bool CQGL_HRZ_Interface::FindControl(const char *name, SG3DcomData &data)
{
    data.mName = name;
    return mLoaded && mCommands.SendCommand(EG3DcomSearchChild, &data) != 0;
}

void CQGL_HRZ_Interface::SetSliderPos(const char *name, float value)
{
    SG3DcomData data;
    if (!FindControl(name, data))
        return;
    data.mPos.x = value;
    mCommands.SendCommand(EG3DcomSetSliderPos, &data);
}

double CQGL_HRZ_Interface::ZoomSliderFor(double h, int landscape)
{
    const bool satellite = landscape == ELANDSCAPE_SATELLITE;
    const double limit = satellite ? 0.5 : 5.0;
    if (h < limit)
        return 0.0;
    // Undoes ZoomDistanceFor for powers 5 and 1.5 with the exponents 0.2 and 2/3. For the
    // satellite landscape, 400.5 km gives 400 / 12800 = 0.03125, and its fifth root is 0.5.
    const double t = (h - limit - std::floor(limit)) / (12800.0 - std::floor(limit));
    // Outside the satellite landscape t is negative between 5 and 10 km. A fractional power of a
    // negative number is not a number, so the slider stays at 0 there.
    return t > 0.0 ? std::pow(t, satellite ? 0.2 : 2.0 / 3.0) : 0.0;
}

void CQGL_HRZ_Interface::SetZoomSlider()
{
    // Written as a negated comparison so that a distance that is not a number is turned away as
    // well.
    if (!(mEngine->mAbstandErde > 0.0))
        return;
    mZoomSliderPos = ZoomSliderFor(mEngine->mAbstandErde, mEngine->mLandscape);
    SetSliderPos("ZoomSlider", float(mZoomSliderPos));
}

void CQGL_HRZ_Interface::SetToolMode(int mode)
{
    // Pen mode and move mode of each tool 0 to 10. The cutting tool (10) works like the
    // freehand pen: a press cuts the drawn line under the pointer and a drag goes on cutting.
    static const int kPen[] = {1, 2, 2, 0, 1, 2, 3, 0, 0, 2, 1};
    static const int kMove[] = {3, 3, 3, 1, 3, 3, 3, 1, 3, 3, 3};
    mToolMode = mode;
    mEngine->SetToolMode(EToolMode(mode));
    if (mode != 7 && mode != 9)
        mNewLine = true;
    // Tool 6, for example, gets pen mode 3 and move mode 3, the hand pen mode 0 and move mode 1. A
    // number outside the tables clears the pen mode and leaves the move mode as it was.
    if (mode >= 0 && mode <= 10) {
        mPenMode = kPen[mode];
        // The saved mode is set too; otherwise the next release on the whiteboard would bring back
        // the move mode of the previous tool.
        mMoveMode = mSavedMoveMode = kMove[mode];
    } else {
        mPenMode = 0;
    }
    if (mode == 7 && mLoaded)
        CG3DResHelper::InterfaceSetVisible("SbStiftImg", true);
    // Comes last because it reads the new mToolMode.
    ShowDrawToolButtons();
}

void CQGL_HRZ_Interface::ShowDrawToolButtons()
{
    // The toolkit's two clicks of a press leave a plain button released; the whiteboard's
    // drawing-tool buttons show the tool in use instead, and none while the hand is.
    if (!mLoaded)
        return;
    for (const SNamedTool &tool : kDrawToolButtons)
        CG3DResHelper::SetButton(tool.name, tool.tool == mToolMode);
    // The way to the hand presses the hand button; any other tool releases it.
    if (mToolMode != 7)
        CG3DResHelper::SetButton("SbHandBt", false);
}

void CQGL_HRZ_Interface::SetKippSlider(float angle)
{
    // The slider covers 90 degrees here: an angle of 45 puts it at 0.5. Clearing the active slider
    // also ends a drag in progress, so the next move does not overwrite the value.
    mKippSliderValue = angle / 90.0f;
    SetSliderPos("KippSlider", mKippSliderValue);
    mActiveSlider.clear();
}

void CQGL_HRZ_Interface::ResetNorth()
{
    mEngine->mRotation = 0.0;
    mRingAngle = 0.0f;
    if (mLoaded)
        CG3DResHelper::RotateImage("RavaveRing", 0.0f);
    // Called after the rotation is set, so the engine works with the new value. The ring was
    // turned back as well, so picture and globe agree.
    mEngine->RotationChanged();
}

std::string CQGL_HRZ_Interface::String(const std::string &name) const
{
    const auto it = mStrings.find(name);
    return it == mStrings.end() ? std::string() : it->second;
}

const std::vector<int> &CQGL_HRZ_Interface::SchemeFlags()
{
    static const std::vector<int> flags = {9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 17, 23,
                                           24, 25, 26, 27, 28, 29, 30, 31, 32, 42, 43, 44, 41, 40, 46};
    return flags;
}

// Never returns null: a flag outside the scheme or without a name gives an empty text. The loops
// below test the first character and skip such flags.
const char *CQGL_HRZ_Interface::FlagName(int flag)
{
    const std::vector<int> &scheme = SchemeFlags();
    if (std::find(scheme.begin(), scheme.end(), flag) == scheme.end())
        return "";
    for (const SViewFlagName &entry : kViewFlagNames)
        if (entry.number == flag)
            return entry.name;
    return "";
}

void CQGL_HRZ_Interface::GetConfig(CConfig &config) const
{
    // Switched-off flags are written as 0, so the configuration holds a value for each named flag.
    for (int flag : SchemeFlags())
        if (*FlagName(flag))
            config.Set(FlagName(flag), mEngine->GetFlag(flag) ? 1 : 0);
}

void CQGL_HRZ_Interface::SetConfig(const CConfig &config)
{
    // Only switches flags on. A missing entry or a 0 leaves the engine's flag as it is, so flags
    // already on are not cleared by loading a configuration.
    for (int flag : SchemeFlags()) {
        int value = 0;
        if (*FlagName(flag) && config.Get(FlagName(flag), &value) && value != 0)
            SwitchLegendButton(flag, true);
    }
}

void CQGL_HRZ_Interface::GetActiveFlags(const CConfig &config, std::vector<int> &list) const
{
    // Reads the configuration and not the engine, and appends to the list without emptying it
    // first.
    for (int flag : SchemeFlags()) {
        int value = 0;
        if (*FlagName(flag) && config.Get(FlagName(flag), &value) && value != 0)
            list.push_back(flag);
    }
}

void CQGL_HRZ_Interface::GetFlags(std::set<std::pair<int, bool>> &flags) const
{
    // Reads the engine's present state. Only flags that are on are entered, so the second member
    // of each pair is true.
    for (int flag : SchemeFlags())
        if (*FlagName(flag) && mEngine->GetFlag(flag))
            flags.insert({flag, true});
}

void CQGL_HRZ_Interface::SetInitConfig()
{
    for (int flag : {24, 25, 26, 27, 28, 29, 40, 32}) {
        // The button is pressed separately because SwitchLegendButton below tells the engine only
        // and does not touch the overlay.
        CG3DResHelper::SetButton(FlagName(flag), true);
        SwitchLegendButton(flag, true);
    }
}

void CQGL_HRZ_Interface::SwitchLegendButton(int flag, bool on)
{
    mEngine->SwitchLegendButton(flag, on);
    // The engine draws on request, so a switched flag asks for a new frame.
    mEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}
