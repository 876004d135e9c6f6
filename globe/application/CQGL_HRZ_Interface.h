#pragma once

#include "CG3DGlobals.h"
#include "CG3DReslistInterface.h"
#include "ELinkMode.h"
#include "EModifyMode.h"
#include "ETabToolPage.h"
#include "STexture.h"
#include "SToolProperty.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CConfig;
class CG3D_Whiteboard;
struct SG3DcomData;
struct SHRZ_Context;
class CG3D_Engine;

// The in-view control overlay between the main widget and the in-engine interface: it
// reads the interface description, draws it, switches its faces and tableaux, turns presses
// and drags on its controls into view changes and into signals to the main widget, keeps the
// drawing-tool state that input, painting and the engine read, owns the texture cut-outs the
// main widget draws as tool cursors and start pictures, and keeps the zoom slider's position,
// the named texts and the legend-button schemes.
class CQGL_HRZ_Interface : public QObject
{
    Q_OBJECT
public:
    // `mainWidget` receives the signals; Init connects them to its slots of the same names.
    explicit CQGL_HRZ_Interface(CG3D_Engine *engine, QObject *mainWidget = nullptr);
    ~CQGL_HRZ_Interface() override;
    CQGL_HRZ_Interface(const CQGL_HRZ_Interface &) = delete;
    CQGL_HRZ_Interface &operator=(const CQGL_HRZ_Interface &) = delete;

    // Reads "Resource2x/RavaveResource.r3d" on a display with a pixel-ratio factor above 1,
    // else "Resource1x/RavaveResource.r3d", creates the whiteboard controller, builds the
    // cut-outs and connects the signals.
    void Init(float width, float height, int language);
    void Resize(float width, float height);
    void Draw();
    bool Loaded() const { return mLoaded; }
    // The program ends: nothing of the overlay needs saving.
    void Quit() {}

    // --- Pointer and keys (widget pixels) ---------------------------------------------------

    // A press. Taken (true) when a control lies under the pointer, matched by name or not;
    // the toolkit then runs its click action twice, as its buttons expect (a plain button
    // pressed once is released again, a radio button stays). "JaButton" and "NeinButton"
    // answer in every mode, the other controls of the desktop face only on the running globe.
    bool LeftMouseButtonDown(int x, int y, const SHRZ_Context &context);
    // A move. Without a pressed button it lights the control or town label under the
    // pointer; while a press holds a slider it drags it. True when the view must be drawn
    // again (the move is then no drag of the globe).
    bool MouseMove(int x, int y, const SHRZ_Context &context);
    // The button came up: no slider is held any more; the whiteboard face goes back to the
    // move mode it had before a held zoom or tilt control.
    void LeftMouseButtonUp(int x, int y);
    void RightMouseButton(bool down) { mRightButtonDown = down; }
    bool LeftButtonDown() const { return mButtonDown; }
    bool RightButtonDown() const { return mRightButtonDown; }
    // A whiteboard control is held: the pointer moves it, not the globe.
    bool MoveBlocked() const { return mMoveBlocked; }
    // Follows the pointer without a hit test.
    void SetMousePos(int x, int y);
    // The pixels the pointer travelled since the last left press; a short way is a click.
    float MouseWay() const { return mMouseWay; }
    // The pointer's last movement in pixels (x rightwards, y upwards), and the same scaled
    // to degrees of turn at the view's distance (0.25 x distance / 8000 per pixel).
    float MouseDeltaX() const { return mDeltaX; }
    float MouseDeltaY() const { return mDeltaY; }
    float TurnDeltaX() const { return mTurnDeltaX; }
    float TurnDeltaY() const { return mTurnDeltaY; }
    // A key for the active text field; true when a field took it.
    bool TextfieldChar(int key, bool shift);
    // The character a key gives a text field; false for the modifier keys, which give none.
    static bool TextfieldCharCode(int key, bool shift, unsigned char *character);
    // The turn of the whiteboard's rotation ring since its last grab, at the pointer.
    float RotationOffset();
    // Opens the whiteboard's control dialog at the pointer (moved by the pending offset).
    void TestWhiteboardShowDialog();
    void SetWhiteboardXOffset(int offset) { mPendingXOffset = offset; }
    int WhiteboardXOffset() const { return mPendingXOffset; }
    // Kept for the callers of the whiteboard face; they have no effect.
    void ActivateWhiteboardControl(int) {}
    void SwitchSmartToolButtons(int) {}

    // --- View controls -------------------------------------------------------------------------

    // The zoom slider's value `s` becomes the view's distance: the minimum for 0, the whole
    // globe for 1; the first step after ResetZoom remembers where the zoom began.
    void ZoomSlider(float s, const SHRZ_Context &context);
    // The distance the zoom slider's value `s` stands for, above the view's minimum
    // `minimumKm`: a steeper curve for the satellite texture, steeper still where its close
    // distance is allowed.
    static double ZoomDistanceFor(double s, double minimumKm, int landscape, bool fine);
    // True once when the zoom slider was dragged since the last call.
    bool ResetZoom();
    const std::string &ActiveSlider() const { return mActiveSlider; }
    // The zoom slider's position (0 near, 1 far) for the engine's distance.
    void SetZoomSlider();
    double ZoomSliderPos() const { return mZoomSliderPos; }
    static double ZoomSliderFor(double distanceKm, int landscape);
    // The tilt slider shows the angle (degrees / 90).
    void SetKippSlider(float angle);
    // The tilt follows the tilt slider, once the pointer moved sideways since the press.
    void KippSlider();
    float KippSliderValue() const { return mKippSliderValue; }
    // Turns the ring's picture; the next ring drag starts from this angle.
    void SetRavaveRingRotation(float angle);
    float RingAngle() const { return mRingAngle; }
    // North up again: no heading, the turning ring straight.
    void ResetNorth();
    // The angle of a pointer offset (ex, ey) from a centre, in degrees, y downwards: 90 to
    // the right, 0 straight up or down. False within 10 pixels of the centre.
    static bool PointerAngle(float ex, float ey, float *angle);

    // --- Texts ---------------------------------------------------------------------------------

    // The texts of the panel: longitude and latitude in degrees, minutes and seconds with
    // the hemisphere letter (Latin-1 degree sign; east is interface text 1043), and the
    // height in m below 5 km.
    static std::string LongitudeText(double longitude);
    static std::string LatitudeText(double latitude);
    static std::string HeightText(double distanceKm);
    // Writes the three texts of the engine's view into the panel; SetHoehe the height only.
    void SetStrings();
    void SetHoehe();
    std::string GetHoeheText() const;
    void GetLongLatiStrings(std::string *longitude, std::string *latitude) const;
    // Changes the text of the named control, when the description has it.
    void SetString(const std::string &name, const std::string &text);
    std::string String(const std::string &name) const;

    // --- Faces, language and status ------------------------------------------------------------

    // The start tableau of the edition: primary school, English or German.
    static const char *StartTableau(bool primarySchool, int language);
    void SetPrimarySchool(bool on) { mPrimarySchool = on; }
    // On: the whiteboard face without a panel. Off: the desktop panel of 62 pixels (times
    // the pixel-ratio factor).
    void SetSmartMode(bool on);
    bool GetSmartStatus() const { return mStatus & 1; }
    // Saves the status, then sets and clears bits; RestoreStatus brings the saved one back
    // with its face.
    void ChangeStatus(unsigned set, unsigned clear);
    void RestoreStatus();
    unsigned Status() const { return mStatus; }
    // The reduced frame of the night globe, or back to the face of the smart-mode bit.
    void SetNightInterface(bool on);
    const std::string &MainKnot() const { return mMainKnot; }
    // The interface texts of the language, with the German or the other logo and buttons.
    void ChangeLanguage(int language);
    int Language() const { return mLanguage; }
    // Town labels answer the pointer.
    bool InteraktionenAktiv() const;

    // --- Tool state ------------------------------------------------------------------------------

    // The drawing tool (7: none) and its pen mode (0: no drawing); the tool buttons set them.
    int GetToolMode() const { return mToolMode; }
    // Sets the engine's tool with the pen and move modes of the tool.
    void SetToolMode(int mode);
    void FinishToolMode() { SetToolMode(7); }
    int GetPenMode() const { return mPenMode; }
    int GetMoveMode() const { return mMoveMode; }
    // What a drag with the left button does (1 move, 2 tilt and turn, 3 tool, 4 zoom,
    // 5 tilt, 6 rotate); the tools and the whiteboard's ring buttons choose it.
    void SetMoveMode(int mode) { mMoveMode = mode; }
    // The tool the whiteboard's pen button brings back.
    int GetLastDrawTool() const { return mLastDrawTool; }
    // The next point starts a new stroke: answered once, then cleared.
    bool GetToolNewLine()
    {
        const bool newLine = mNewLine;
        mNewLine = false;
        return newLine;
    }
    // Starts a new stroke unless no drawing tool (7) or the fly path (9) is on; the tool.
    int SetToolNewline();
    // The pen of the next stroke; each change starts a new stroke.
    void SetToolColor(const float *rgba);
    void SetToolLineWidth(float width);
    void SetTransparenz(float transparency);
    const SToolProperty &GetToolProp() const { return mToolProperty; }
    // The whiteboard's hand tool again.
    void ResetWhiteboardToolmode();
    // Hides the whiteboard's control dialog; a drawing or measuring tool gives way to the hand.
    void CloseWhiteboardControl();
    ELinkMode GetLinkMode() const { return mLinkMode; }
    void SetLinkMode(ELinkMode mode) { mLinkMode = mode; }
    const QString &UserText() const { return mUserText; }
    void SetUserText(const QString &text) { mUserText = text; }

    // --- Per tick --------------------------------------------------------------------------------

    // One step of the interface's own timers (tooltips; the whiteboard's fades in its face);
    // true when something changed.
    bool TimerAction();
    // One step of the button flash; true while it runs.
    bool RunButtonFader();
    int FaderCounter() const { return mFaderCounter; }

    // --- Resources ---------------------------------------------------------------------------

    bool GetResTexture(const char *name, STexture *texture);
    bool LoadTableau(const char *name, bool load);
    // Clicks the named button as the pointer would.
    void InterfaceSimulateClick(const std::string &name);

    // The five texture cut-outs: 1 pen, 2 measuring, 3 start picture, 4 pen of the fly-path
    // dialog, 5 second start picture. (x, y) in OpenGL window pixels, y upwards.
    struct SCutout {
        STexture texture;
        float width = 0.0f; // on screen, device pixels
        float height = 0.0f;
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
        float hotX = 0.0f;
        float hotY = 0.0f;
    };
    const SCutout *Cutout(int index) const;
    void DrawRefRect(float x, float y, int cutout);
    // Draws the cut-out centred in the rectangle (left, bottom, right, top), hot spot (hx, hy).
    void DrawRefRectCenter(float left, float bottom, float right, float top, int cutout, float hx, float hy);

    // --- Web pages ---------------------------------------------------------------------------

    // The help pages on the globe server's host, in German or English.
    void OnlineHilfe();
    static QUrl HelpUrl(const std::string &globeServer, int language);
    // The primary-school site's school search; nothing while its address is not configured.
    void OpenSchoolSearch();
    static QUrl SchoolSearchUrl(const std::string &siteBase);

    // --- Legend-button schemes --------------------------------------------------------------

    // The flags of the schemes in their order, and a flag's key (empty: not in the schemes).
    static const std::vector<int> &SchemeFlags();
    static const char *FlagName(int flag);
    // One INT entry per flag: 1 on, 0 off.
    void GetConfig(CConfig &config) const;
    // Switches on every flag whose stored INT is not 0.
    void SetConfig(const CConfig &config);
    void GetActiveFlags(const CConfig &config, std::vector<int> &list) const;
    void GetFlags(std::set<std::pair<int, bool>> &flags) const;
    // The buttons of the first start: the town classes, the relief and the town names.
    void SetInitConfig();

signals:
    void SignalJaNeinButton(bool yes);
    void SignalSucheButton();
    // 0 starts or reverses the zoom out to the whole globe.
    void SignalZoomInOut(int type);
    void SignalSwitchProfiles();
    void SignalQuit();
    void SignalShowFlypathDialog();
    void SignalTrafficSignsClicked();
    void SignalMaterialButtonClicked();
    void SignalSwitchAutoRotate();
    void SignalSetToolColor(const float *rgba, bool fromWhiteboard);
    void SignalSetToolLineWidth(float width);
    void SignalSetToolTransparency(float transparency);
    void SignalActivateToolPage(ETabToolPage page);
    void SignalDeleteLast();
    void SignalCloseFlugDialog();
    // A held arrow turns the globe until the button comes up.
    void SignalStartHoldAction(EModifyMode mode);
    void SignalScreenCaptureToMeeting();
    void SignalShowMainMenu();
    void SignalShowToolMenu();
    void SignalSucheOkButton();
    // Declared for the receivers of the whiteboard face; no control of this overlay sends them.
    void SignalSwitchRavaveTexture(int landscape);
    void SignalSetProfileScale(float scale);
    void SignalEigeneSzenen();
    void SignalSaveScreen();
    void SignalPrintScreen();
    void SignalActivateDrawTool();
    void SignalActivateTextTool();
    void SignalSetArrowCursor();
    void SignalActivateToolPage(ETabToolPage page, bool show);
    void SignalSuchDialog();
    void SignalToggleButton(const char *name, bool on);
    void SignalGradeingabeDlg();
    void SignalWhiteBoardMenue();
    void SignalTextwerkzeug();

private:
    // The look of the pen image while a button flashes.
    enum EPenImage { PENIMAGE_SHOW, PENIMAGE_HIDE, PENIMAGE_KEEP };

    // The two presses of the desktop face and of the whiteboard face.
    bool NormalFaceDown(const CVector2<int> &point, const SHRZ_Context &context);
    bool WhiteboardFaceDown(const CVector2<int> &point, const SHRZ_Context &context);
    // What a clicked control of the running globe's panel does.
    void DispatchNormalControl(const std::string &name, const SHRZ_Context &context);
    void DispatchWhiteboardControl(const std::string &name, const SHRZ_Context &context);
    // A press on a slider takes hold of its knob.
    void StartSliderDrag(SG3DcomData &slider, const CVector2<int> &point);
    // The ring's turn at the pointer (device pixels): false within 10 pixels of its centre.
    bool RingPointerAngle(const CVector2<int> &point, float *angle);
    void DragRing(const CVector2<int> &point);
    void DragTransparency(float position);
    void StartButtonFader(const std::string &button, EPenImage pen);
    // The whiteboard's drawing-tool buttons: the one of the tool in use pressed, the others not.
    void ShowDrawToolButtons();
    // The logo and the whiteboard's menu and search buttons of the overlay's language.
    void ShowLanguageTwins();
    void ConnectMainWidget();
    CVector2<int> Scaled(int x, int y) const;

    void SwitchLegendButton(int flag, bool on);
    void SetSliderPos(const char *name, float value);
    // The placed control of that name; false without a description or such a control.
    bool FindControl(const char *name, SG3DcomData &data);
    void BuildCutout(int index, const char *tableau, int left, int top, int right, int bottom, float hotX,
                     float hotY);
    // Moves the named slider's knob to `position` along its track; its new value, 0 to 1.
    float DragSlider(const std::string &name, float position);

    CG3D_Engine *mEngine;
    QObject *mMainWidget;
    CG3DGlobals mGlobals;
    CG3DReslistInterface mCommands;
    std::unique_ptr<CG3D_Whiteboard> mWhiteboard;
    bool mLoaded = false;
    bool mConnected = false;
    bool mPrimarySchool = false;
    SCutout mCutouts[5];
    std::string mMainKnot = "MainKnot";
    unsigned mStatus = 0;
    unsigned mSavedStatus = 0;
    int mLanguage = 0;
    std::map<std::string, std::string> mStrings;

    // The pointer: where it is and was (widget pixels), how it moved, where it was pressed.
    int mMouseX = 0;
    int mMouseY = 0;
    int mPrevMouseX = 0;
    int mPrevMouseY = 0;
    bool mMouseSeen = false;
    float mDeltaX = 0.0f;
    float mDeltaY = 0.0f;
    float mTurnDeltaX = 0.0f;
    float mTurnDeltaY = 0.0f;
    float mMouseWay = 0.0f;
    int mPressX = 0;
    int mPressY = 0;
    bool mButtonDown = false;
    bool mRightButtonDown = false;
    bool mMoveBlocked = false;
    int mPendingXOffset = 0;

    // The slider a press holds, and where on its knob it was taken (device pixels).
    std::string mActiveSlider;
    CVector2<float> mGrab;
    float mKippSliderValue = 0.0f;
    double mZoomSliderPos = 0.0;
    bool mZoomStarted = false;
    float mRingAngle = 0.0f;
    float mRotationOffset = 0.0f;
    // The transparency arc's knob height at rest, read on its first drag (-1: not yet).
    int mTranspSliderY0 = -1;

    int mFaderCounter = 0;
    std::string mFaderButton;

    int mToolMode = 7;
    int mLastDrawTool = 0;
    int mPenMode = 0;
    int mMoveMode = 1;
    int mSavedMoveMode = 1;
    bool mNewLine = true;
    SToolProperty mToolProperty;
    ELinkMode mLinkMode = ELINKMODE_LEXICON;
    QString mUserText;
};
