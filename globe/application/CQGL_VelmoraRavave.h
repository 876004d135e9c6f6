#pragma once

#include "CGL_ToolDraw.h"
#include "CMessKreisList.h"
#include "CG3D_OsmTileQueue.h"
#include "CQGL_HRZ_Event.h"
#include "CQGL_HRZ_HoldAction.h"
#include "CQGL_Basic.h"
#include "CQtStandardDialog.h"
#include "SAtlasKarte.h"
#include "CG3D_Position.h"
#include "SFileLoadInfo.h"
#include "CStartClock.h"
#include "CTextSprites.h"
#include "CDataRect.h"
#include "CFileDialogs.h"
#include "CPrintDialogs.h"
#include "EModifyMode.h"
#include "ESymbolType.h"
#include "ELinkMode.h"
#include "EStereoMode.h"
#include "EHrzDialog.h"
#include "ETabToolPage.h"
#include "EToolMode.h"
#include "SHRZ_Context.h"
#include "SMapInfoFile.h"
#include "SRavaveParams.h"
#include "ENetDataType.h"
#include "SServerFileHeader.h"
#include "SDocSzene.h"
#include "SSzeneFile.h"

#include <QString>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QSize>

#include <deque>
#include <memory>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CConfig;
class CG3D_Engine;
class CG3D_NightGlobe;
class CQGL_HRZ_Interface;
class CQGL_HRZ_NaviRavave;
class CQGL_HRZ_MapsXml;
class CQtTabDialog;
class CQtWerkzeugeDialog;
class CQtVelmoraMapsControl;
class CQtWaitMessageDialog;
struct CMapInfoXml;
class CQGL_HRZ_Network;
class CQGL_HRZ_ProxySettings;
class CQGL_Http_Daemon;
class CQT_LoadThread;
class CQtModeSelectDialog;
class CQtBundeslandDialog;
class CQtNightControlDialog;
class CQtSucheingabeDialog;
class CQtSuchergebnisDialog;
class CQtLegendeDialog;
class CQtAnaglyphSettings;
class CQtFlypathDialog;
class CQtMaterialDialog;
class CQtSymbolEigenschaftenDialog;
class CQtWerkzeugeDialog;
class CQtKeyboardMini;
class CSegment;
struct SFlagValue;
struct SSmartboardMessage;
class QLineEdit;
class QMutex;
class QPushButton;
class QApplication;
class QTimer;
class QTranslator;

// Takes the messages of an interactive whiteboard's driver.
class CSmartboardMessageProcessor
{
public:
    virtual ~CSmartboardMessageProcessor() = default;
    virtual void ProcessSmartboardMessage(const SSmartboardMessage *message) = 0;
};

// Queued actions of the map activation.
enum EAction { EACTION_SHOW_DIALOG = 1, EACTION_LOAD_DOCUMENT = 2 };

// The globe program's one main window: the OpenGL widget that owns the engine, the
// in-view controls, the server clients and the dialogs, and all application state. It
// sets itself up on its first frames (stage 1 after the first resize, InitRavave on the
// first start-screen frame), shows the splash for 2000 ms and then enters run mode.
class CQGL_VelmoraRavave : public CQGL_Basic, public SHRZ_Context, public CSmartboardMessageProcessor
{
    Q_OBJECT
public:
    static constexpr qint64 kSplashMs = 2000;
    static constexpr int kTickMs = 16;

    explicit CQGL_VelmoraRavave(QWidget *parent = nullptr);
    ~CQGL_VelmoraRavave() override;

    // Reads the six options (exact, case-sensitive) and the primary-school marker file
    // into the start option bits.
    void ParseArgs(int argc, char **argv);
    // Shows the window of the full-screen stereo start.
    void ArgsActions();
    bool RedMode() const { return mStartOptions & ESTART_REDMODE; }
    // A hand-off file is waiting: GlobalArg1 is set and is no option.
    bool TestFileParameter() const;
    // Opens a hand-off file: the pending tile requests are cancelled, then the file's map is
    // handed to the atlas-map loading. False, with a trace, when it cannot be read.
    bool LoadHrzMapfile(const char *path);
    // The hand-off file asked for last.
    QString LastHrzMapfile() const { return mHrzMapfile; }
    // The atlas map the globe was asked to show last (hand-off file or control port).
    const SAtlasKarte &LastKarte() const { return mLastKarte; }
    int KartenRequests() const { return mKartenRequests; }

    // --- Start sequence ---------------------------------------------------------------------

    // The one-time initialisation; false when it has run already (then only the objects
    // list is read again).
    bool InitRavave();
    // Makes the resource folder current and checks "Resource1x", "Resource2x", "daten";
    // the first missing one ends the program.
    bool CheckCriticalFolders();
    void InitEngine();
    void InitInterface();
    void InitTimer();
    bool InitTranslator(const char *code);
    // Qt's own texts (standard buttons, edit menus) in German only while the program speaks it.
    void UseQtCatalogue(ELanguage language);
    // In primary-school mode: the local control port, on the loopback address only.
    void InitServerInterface();
    CQGL_Http_Daemon *HttpDaemon() const { return mHttpDaemon; }
    // One frame of the start screen: initialisation, splash, and leaving it after 2000 ms.
    void StartScreenFrame();
    // Whether the start screen needs a frame on this tick: the splash is a still picture, so
    // only a change of what it says or the end of its time does (the frame then leaves it).
    bool StartScreenNeedsFrame() const;
    // What a server that holds the start says under the splash's version text; empty when
    // it lets the program in.
    std::string SplashHoldText() const;
    // A repaint the tick asks for; none in the start screen, whose tick decides itself.
    void RepaintFromTick();
    // Leaves the start screen into run mode (primary-school mode waits for its edition).
    void LeaveStartScreen();
    // Run-mode entry.
    void StartRunMode();
    void CheckForNewVersion();
    void TestCacheVersions();
    void SetStartClockFactory(CStartClock::Factory factory) { mClockFactory = std::move(factory); }
    // The save and open dialogs for pictures and replay files (tests answer them at once).
    CFileDialogs &FileDialogs() { return mFileDialogs; }
    // The print dialog (tests answer it at once).
    CPrintDialogs &PrintDialogs() { return mPrintDialogs; }
    bool RunModeEntered() const { return mRunModeEntered; }
    int RedrawCount() const { return mRedrawCount; }

    // --- Saving, printing and copying the view (CQGL_VelmoraRavaveScreen.cpp) ---------------

    // Where a picture lands on a printed page: from the printable area's corner, its full
    // width, the picture's proportions.
    static QRect PrintTarget(const QRect &printable, const QSize &picture);
    // The view without the in-view controls: window sides rounded down to multiples of 16,
    // less the panel; top row first, blue-green-red, the print logo stamped. The caller
    // releases mData. False when nothing could be read.
    bool CaptureScreen(CDataRect *picture);
    // The capture as an ARGB32 image of its own with alpha 255; null when nothing was read.
    QImage CaptureImage();
    // The view onto the clipboard (Ctrl+F8).
    void ScreenToClippboard();
    // A whiteboard driver's message changes nothing in the globe.
    void ProcessSmartboardMessage(const SSmartboardMessage *) override {}

    // --- Configuration and settings ---------------------------------------------------------

    // Provides a missing file of the settings folder from "daten".
    void CopyConfigFile(const char *source, const char *target);
    void ReadConfig();
    void ReadSettings();
    void InitConfigEngine();
    // The bounds of the caches that grow with use: the settings' or the defaults.
    void InitCacheBounds();
    void InitConfigInterface();
    bool WriteSettings();
    const std::string &UserName() const { return mUserName; }
    // The user name of the configuration, when it is one the server-file header can hold.
    static bool ValidUserName(const std::string &name);

    // --- Dialogs and the end dialog ---------------------------------------------------------

    void AddDialog(CQtStandardDialog *dialog);
    // Hides every registered dialog (the window was minimised) or brings back those that
    // were shown.
    void HideDialogs(bool hide);
    // Whether a point of this widget lies on one of the dialogs over the globe, so a press
    // there is not taken for the globe.
    bool InDialog(int x, int y) const;
    // The first visible dialog over the globe at a point of this widget (its frame, with 20
    // pixels of grace above and below), in the order the dialogs cover the view; null for none.
    CQtStandardDialog *DialogAt(int x, int y) const;
    // The dialogs over the globe in the order InDialog asks them (the missing ones left out).
    std::vector<CQtStandardDialog *> ScreenDialogs() const;
    // Every existing dialog that has texts, in the order they change their language.
    std::vector<CQtStandardDialog *> LanguageDialogs() const;
    void SetLanguageDialogs(ELanguage language);
    // The window is to close: the in-view end dialog asks first.
    void InitEndDialog();
    // The user stays: back to the mode before the end dialog.
    void FinishEndDialog();
    // A logout, a shutdown or a kill (SIGTERM, SIGINT): the program ends as the end dialog
    // ends it, without asking, so the next start keeps the caches.
    void EndOnRequest();
    CQGL_HRZ_ProxySettings *ProxySettings() const { return mProxySettings; }

    // --- Primary-school mode (CQGL_VelmoraRavaveGrundschule.cpp) -----------------------------

    // Instead of run-mode entry: the primary-school interface, then the stored edition's run
    // or the federal-state choice.
    void StartGrundschulModus();
    void SetInterfaceGrundschule();
    void StartGrundschuleRunmode();
    CQtBundeslandDialog *BundeslandDialog() const { return mBundeslandDialog; }

    // --- Tile queue ---------------------------------------------------------------------

    int GetOsmLevel() const;
    // Rebuilds the queue of the tiles the view still needs.
    void GetNewOsmSegmentList();
    // Sends the next tile request (once per tick).
    void GetNextOsmSegment();
    // The engine's tile layer's queue; null before the engine started.
    CG3D_OsmTileQueue *TileQueue() const;

    // --- The tick -----------------------------------------------------------------------------

    // The tick's work, in its fixed order.
    void Timer50hzRun();
    // The single-click countdown ran out: the selected symbol's link, and no held object.
    void SingleClickAction();
    // One step of automatic rotation; true while it is on.
    bool TimerAutoRotate();
    // Fires the due delayed events; true when any fired.
    bool TimerEvent();
    // Requests the towns of up to `count` segments that still miss them.
    void LoadTownSegments(int count);
    // Follows the selected symbol's link.
    void CallSymbolLink();
    bool OpenWebPage(const std::string &page, const char *what);
    // Placed symbols: the 3D pass draws the upright ones, the 2D pass the flat ones while
    // the information layer is on; a press on one starts the single-click countdown.
    void DrawSymbols(bool threeD);
    bool TestSymbolClick(int x, int y);
    // The fly-path dialog in place of the menu, the tools, the keyboard and the symbol
    // properties; on an opening (deletePath) with an empty path.
    void ShowFlypathDialog(bool deletePath);
    CQtFlypathDialog *FlypathDialog();
    CQtSymbolEigenschaftenDialog *SymbolPropertiesDialog();
    CQtMaterialDialog *MaterialDialog() const { return mMaterialDialog; }
    // A click selected a symbol: its properties dialog, its link, or in red mode the
    // material dialog.
    void ActivateSymbol();
    // With Shift held, the press at (x, y) (widget pixels) selects the symbol, user text or
    // drawn line under it and sets the click object; true when it did.
    bool TestObjectClicked(int x, int y);
    // With Shift held, whether the press hit any object, without selecting.
    bool TestObjectClicked2(int x, int y);
    // The line test looks below the pointer by the panel's height (in OpenGL window pixels).
    static int LinePickY(int glY);
    // Unselects the engine's selected polygon, symbol and user text.
    void DeselectAllObjects();
    // One step of the held modifier: turns the globe (5 to 8) or changes the picked object.
    void ModifyObject();
    // The distance a new traffic sign brings the view to: 1 km over the detail region, else 15.
    static double TrafficSignDistanceKm(const CG3D_Engine &engine);
    // What the next height answer is for: the camera's ground height, a go-to that keeps
    // its distance above the ground, the selected symbol, or a least distance above ground.
    enum EHeightPurpose { EHEIGHT_GROUND = 0, EHEIGHT_GOTO = 1, EHEIGHT_SYMBOL = 2, EHEIGHT_MINIMUM = 4 };
    // The next height answer serves `purpose`; a go-to goes to `target` (x longitude,
    // y latitude, z the distance above the ground in km).
    void ExpectHeight(int purpose, const CG3D_Position<double> &target = {});
    const CG3D_Position<double> &GotoTarget() const { return mGotoTarget; }
    int HeightPurpose() const { return mHeightPurpose; }
    static constexpr int kHeightForSymbol = EHEIGHT_SYMBOL;
    // The user's fly paths on the server (CQGL_VelmoraRavaveFlight.cpp).
    void SaveServerFile(const char *folder, const char *file, const char *data, int length, ENetDataType kind);
    void LoadServerFile(const char *folder, const char *file, ENetDataType kind);
    void DeleteServerFile(const char *folder, const char *file, ENetDataType kind);
    void GetFlightList();
    void SaveFlightList();
    // Kinds 9 to 13 of a server answer; false for the other kinds.
    bool ProcessFlightFileData(QByteArray *data, ENetDataType kind);
    void GetFlightListAnswer(QByteArray *data);
    void LoadserverFlypathAnswer(QByteArray *data);
    // The other answers of SlotNetFileData (the map file list, the legend picture, the scene
    // lists and the answers to a saved or deleted scene; CQGL_VelmoraRavaveScenes.cpp).
    void MapFileListAnswer(const std::string &name, const QByteArray &data);
    void LegendeAnswer(const QByteArray &data);
    void SzeneListAnswer(ENetDataType kind, const QByteArray &data);
    void SzeneSavedAnswer(const QByteArray &data);
    void SzeneDeletedAnswer();
    // A scene onto the globe (CQGL_VelmoraRavaveSceneActivation.cpp): one from the server
    // replaces the symbols only, a local file everything the user made; then the scene's
    // view, layers and atlas map. False when the local file could not be read.
    void ActivateSzeneDataNet(const QByteArray &bytes);
    bool ActivateSzeneDataLokal(const std::string &path);
    // The layer flags of a scene, in ascending order, those with a name only; the menu follows.
    void ActivateSceneInterfaceButtons(const std::set<SFlagValue> &flags);
    // The scene's atlas map, or the atlas-map control hidden when it names none.
    void ActivateDocScene(const SDocSzene &document);
    // The atlas map asked for before the server's atlas list came, loaded once it is there.
    void LoadKarteAwaitingAtlasList();
    // The main menu's scene table shows the publisher's (3) or the user's own list (4).
    void FillSceneTable(ENetDataType kind);
    // The atlas map a new scene names: the main menu's current map, else all 0.
    SDocSzene SceneMapRecord() const;
    // Writes the application mode by its name to the trace.
    void ShowAppMode() const;
    static const char *AppModeName(int mode);
    bool MovieRecording() const { return mMovieRecording; }
    int ClickObject() const { return mClickObject; }

    // --- Game controllers, joysticks and replays (CQGL_VelmoraRavaveJoystick.cpp) ------------

    // Opens SDL's joystick input and every device (the game controller of device 0 too);
    // the number of joysticks, 0 when SDL cannot start.
    int JoystickInit();
    // Once per tick: SDL's pending events, then the controller's speeds applied; the first
    // tick in run mode starts SDL.
    void GameControllerNavigation();
    // Drains SDL's events: controller values recompute the speeds, devices come and go.
    void JoystickTestInit();
    void GameControllerEvent();
    void JoystickMove();
    // The plain joystick 0: its axes outside the dead zone, one axis (0 outside it or for a
    // missing device), whether it exists, and one step of steering by it.
    int JoystickMovedAxisCount();
    int JoystickGetAxis(int joystick, int axis);
    bool HasJoystick();
    void JoystickNavigation();
    // The replays and showcase maps: play the previous or next replay (or stop the playing
    // one), name the selected entry, and open it.
    void PrevReplay();
    void NextReplay();
    void JoystickMapSelect();
    void JoystickConfirmMapSelect();
    // Ends a recording and saves it under a name the user chooses; loads a replay file.
    void StopReplayRecording();
    bool LoadReplayRecording();

    // --- Mouse and keyboard (CQGL_VelmoraRavaveInput.cpp, CQGL_VelmoraRavaveKeys.cpp) ------

    // A held object (mHoldObject) follows the pointer's geographic movement; true while one
    // is held, moved or not.
    bool MoveHoldObject();
    // The drawing tools' part of a press on the globe; true when the press belongs to a tool.
    bool ToolLeftButtonDown();
    // A click on a town label opens its information page by the overlay's link mode; true
    // when the pointer was on a label (the click is then used up).
    bool TestTownClicked();
    bool PenDown() const { return mPenDown; }
    bool ClickConsumed() const { return mClickConsumed; }
    bool ToolActive() const { return mToolActive; }
    bool LongLatiValid() const { return mLongLatiValid; }
    // Restarted by every left button event but a press on a dialog.
    static QElapsedTimer &ClickTimer();
    // Whether the last press on the globe hit a symbol, user text or drawn line.
    static bool &LastClickHitObject();
    // Changed by the "+" and "-" keys.
    static int &GlobalTestParam();
    // The full-screen states that Ctrl+F1 and Ctrl+F11 switch, each on its own.
    static bool &FullScreenByF1();
    static bool &FullScreenByF11();

    // Auto-rotate modes: 0 off, 1 heading, 2 latitude, 3 about the axis.
    int mAutoRotateMode = 0;
    // 0 idle, 1 recording, 2 playing.
    int mReplayState = 0;
    bool mFlyPathRunning = false;
    int mSingleClickCount = 0;
    // The geographic position under the pointer (degrees, metres), found by the globe pass.
    struct SCursorPos {
        double mLongitude = 0.0;
        double mLatitude = 0.0;
        double mHeight = 0.0;
    };
    SCursorPos mCursorPos;
    SCursorPos mPrevCursorPos;
    bool mPrevCursorStale = true;
    bool mPenVertexPending = false;
    CSegment *CursorSegment() { return mCursorSegment.get(); }
    int mHoldObject = 0;
    int mClickObject = 0; // 1 user text, 2 symbol, 3 line
    CQGL_HRZ_Event mEvents;
    CQGL_HRZ_HoldAction mHoldAction;
    CQT_LoadThread *LoadThread() const { return mLoadThread.get(); }
    CQtModeSelectDialog *ModeSelectDialog() const { return mModeSelectDialog; }
    // The one-line search box over the panel (desktop face only).
    CQtSucheingabeDialog *SearchInput() const { return mSucheingabeDialog; }
    CQtNightControlDialog *NightDialog() const { return mNightDialog; }
    CQtSuchergebnisDialog *SearchResults() const { return mSuchergebnisDialog; }
    CQtLegendeDialog *LegendDialog() const { return mLegendeDialog; }
    // The stereo panel, made hidden on first use: no start needs it.
    CQtAnaglyphSettings *AnaglyphSettings();
    // Whether the fly-path dialog is shown.
    bool FlypathMode() const;
    // The zoom animation's phase: 0 idle, 1 out, 2 in.
    static int ZoomPhase();
    // The request of an atlas map that waited for run mode: the ISBN of the single map asked for.
    const std::string &SingleMapIsbn() const { return mSingleMapIsbn; }

    // --- Painting ---------------------------------------------------------------------------

    void DrawStartScreen();
    void DrawRunView();
    // One normal globe frame and its layers.
    void DrawRavaveNormal();
    void DrawRavaveExtraLayers();
    // Qt text over the OpenGL picture, black shadow then white; y downwards.
    void DrawText2D(const char *text, int x, int y, int pixelSize, bool unused = false);
    void DrawText2D(const std::string &text, int x, int y, int pixelSize, bool unused = false);
    void SetArrowCursor();
    // The measuring panel beside the pointer.
    void DrawMessText();
    // The eye-distance bar of the stereo modes, while their message shows.
    void DrawStereoInfoRect();
    // The quad-buffered pass: one eye into each back buffer.
    void DrawRavaveStereo120Hz();
    // The red/cyan pass: both eyes into one picture through the colour masks.
    void DrawRavaveAnaglyph();
    // The satellite credit, and the tile information while it is asked for.
    void DrawTileTexts();
    bool StereoSwap() const { return mStereoSwap; }
    // White text in the interface's font of 12 pixels (13 when `large`), (x, y) upwards.
    static void DrawInterfaceString(const char *text, int x, int y, bool large = false);
    // The end dialog: the control overlay's end tableau on black.
    void DrawEndDialog();
    // "Version ... Linux", with "s" after the version in the portable installation.
    static std::string StartScreenVersionText();
    // An atlas map is shown: its document maps replace labels and graticule.
    bool AtlasMapActive() const;
    // The whiteboard face's position and height text in the lower right corner.
    void DrawTextHoehe();
    // The overlay's cut-out `kind` at the pointer: 1 pen, 2 measuring, 4 fly-path pen.
    void DrawToolCursor(int kind);
    // The night view (CQGL_VelmoraRavaveNight.cpp).
    void DrawRavaveNight();
    void DrawNightModeText();
    static CG3D_NightGlobe *NightGlobe();
    // The gamma of the night globe, 1.4 at start; multiplied by `factor`, handed to the night
    // globe when it exists and written to DebugString.
    static float NightGamma();
    void MultNightGamma(float factor);
    // Deletes the night globe and its shaders; the next night frame makes a new one.
    void DeleteNightGlobe();
    // Shown by a key: the tile level, tile and elevation file of the view centre.
    static bool &GlobalShowTileInfo2();

    // The 120 Hz stereo mode on or off.
    void SwitchStereoMode120Hz();
    // The red/cyan stereo mode of the option "-ana".
    void SwitchStereoAnaglyph();
    int StereoMode() const { return mStereoMode; }
    float EyeDistance() const { return mEyeDistance; }
    bool OverlayVisible() const { return mOverlayVisible; }
    // The screen capture hides the in-view controls for one frame.
    void SetOverlayVisible(bool visible) { mOverlayVisible = visible; }

    // The camera of the view alone, without drawing.
    void DrawRavaveGetCursorSegment();

    // The map files whose area holds the view centre, one line each, while GlobalMapInfo is
    // on: drawn over the globe's lower left, a press on a line loads that map.
    struct SMapInsideString {
        std::string text;
        std::string kmzFile;
    };
    static std::vector<SMapInsideString> &StaticMapInsideStrings();
    // Fills the lines for the view centre (the segment countdown ran out).
    void CalcMapInsideStrings();
    void DrawInsideStrings();
    // The line under a point (widget pixels), -1 for none; bounds included.
    static int ClickInsideRect(int x, int y);
    // A press on a line lets the main menu load its map; true when it hit one.
    bool TestMapInfoClicked(int x, int y);

    // The on-screen message and the ticks it stays.
    QString MessageText() const { return mMessageText; }
    int MessageCountdown() const { return mMessageCountdown; }
    void ShowMessage(const QString &text, int ticks);

    CG3D_Engine *Engine() const { return mG3DEngine.get(); }
    CQGL_HRZ_NaviRavave *NaviRavave() const { return mNaviRavave.get(); }
    CQGL_HRZ_Interface *GuiInterface() const { return mGuiInterface.get(); }
    CQGL_HRZ_Network *Network() const { return mNetwork; }
    CQGL_HRZ_Network *NetworkOsm() const { return mNetworkOsm; }
    // The client that keeps whether the map list of the current edition is there.
    CQGL_HRZ_Network *NetworkMaps() const { return mNetworkMaps; }
    CQGL_HRZ_MapsXml *MapsXml() const { return mMapsXml; }
    const std::vector<unsigned> &AtlasCodes() const { return mAtlasCodesVec; }

    // --- Main menu, atlas-map window and wait box (CQGL_VelmoraRavaveMenu.cpp) ---------------

    // Builds the standing dialogs once, with this widget as parent, and registers them.
    void CreateDialogs();
    // On the first tick after the frame that ended the splash: makes the standing dialogs and
    // shows the windows that waited for the frame. Nothing at other times.
    void ShowWindowsAfterFrame();
    void ShowMainDialog();
    void ShowWerkzeugDialog();
    void FillMapTable();
    // Runs the actions queued while the map list was asked for.
    void ParseActionDeq();
    // Asks for the current edition's map list once the server has named the edition.
    void RequestMapList();
    // No map list will come: whoever waits for one stops waiting and reads the text instead.
    void TellMapListWaiters(const QString &text);
    // The layers stored as on, and the base texture, onto the main menu.
    void InitLegende();
    // The map list of the local map-list file instead of the server's (the configuration's
    // "LOCALMAPS"): the saved edition list, or the two standard editions without one.
    void ActivateLocalMapList();
    int ProfileScale() const { return mProfileScale; }
    CQtTabDialog *MainDialog() const { return mTabDialog; }
    CQtVelmoraMapsControl *MapsControl() const { return mVelmoraMapsCtrl; }
    CQtWaitMessageDialog *WaitMessage() const { return mWaitMessage; }
    const std::deque<int> &ActionDeq() const { return mActionDeq; }

    // --- Drawing tools, user texts and the keyboard (CQGL_VelmoraRavaveTools.cpp) -----------

    // The tools dialog, made at the first call.
    CQtWerkzeugeDialog *WerkzeugeDialog();
    CQtKeyboardMini *KeyboardMini() const { return mKeyboardMini; }
    // Makes the on-screen keyboard on first use; call before showing it.
    void InitMiniKeyboard();
    // A material file the server sent, saved in the user's temporary folder: opened with the
    // desktop's handler when it is a document; anything else is left closed, with a box.
    // True when it was handed to the desktop.
    bool ExecFile(const std::string &path);
    // Whether a file of this name is a document the desktop may open (by its extension).
    static bool OpenableMaterial(const std::string &fileName);

public slots:
    void SlotActivateMaps();
    void SlotSetAtlascode(unsigned int code, unsigned int listCode);
    void SlotChangeLanguage(ELanguage language);
    void SlotMapControlDialog(CMapInfoXml *map);
    void SlotKartenAus();
    void SlotVelmoraMapsClosed() { SlotKartenAus(); }
    void SlotClickLegendeButton(int number, bool on);
    void SlotSetEngineFlag(int flag, bool on);
    void SlotUpdateDraw();
    void SlotSetInteractions(bool on);
    void SlotSetInteractions(ELinkMode mode);
    void SlotSwitchStereoMode(EStereoMode mode);
    void SlotSetProfileScale(float scale);
    void SlotShowProfiles(bool on);
    // Relief profiles on or off, the panel's profile button and the menu following.
    void SlotSwitchProfiles();
    // The base texture of a kind, when it differs from the current one.
    void SlotSwitchRavaveTexture(ELandscape kind);
    // A map file of a globe-server client goes into the map cache and onto the globe.
    void SlotMapFile(SFileLoadInfo info);
    // The legend window of the current atlas map: its picture asked for, shown or hidden.
    void SlotMapLegende(bool show);
    void SlotLegendeRead(QByteArray *data);
    void SlotLegendeDialogClosed();
    // A place search of the main menu: the results window lists the places of the text.
    void SlotSuchDialog(const QString &text);
    // The view to a position; a distance above 0 becomes the camera's distance.
    void SlotGotoPosition(CG3D_Position<double> position);
    // The control port's go-to: the port switches the texture only.
    void SlotGotoPositionDelayed(CG3D_Position<double>) {}
    // A ground height of the server, in metres as text; what it changes says ExpectHeight.
    void SlotGetHeight(QByteArray *data);
    void SlotSetRavaveTextur(ELandscape landscape);
    void SlotSaveDesktopScheme();
    void SlotSaveWhiteboardScheme();
    // A key a dialog passed on; the modifiers are those the application saw last.
    void SlotKeyPress(int key);
    // Return in the search box: the results window lists the places of the box's text.
    void SlotSucheOkButton();
    // Draws now, for windows whose contents change the view at once.
    void SlotRedraw();

public slots:
    // What the map-XML client delivers (CQGL_VelmoraRavaveMapsXml.cpp).
    void SlotMapXmlRead(QByteArray *data);
    void SlotSingleMapReadXml(QByteArray *data);
    void SlotSegListRead(QByteArray *data);
    // The server does not have the map: the user is told, and the next queued map follows.
    void SlotSegListRefused(const std::string &map);
    void SlotSegInfoRead(QByteArray *data, SMapInfoFile file);
    void SlotMapSegmentRead(QByteArray *data, const std::string &name);
    void SlotVersionInfo(QByteArray *reply);
    // The server did not answer the version request, or later left a request unanswered: the
    // user is told once, and what waits for the server stops waiting.
    void SlotServerUnreachable();
    // A request to the globe server was answered: after it had been named unreachable, the
    // user is told once that it is back.
    void SlotServerReachable();
    void SlotSetOsmMode(bool on);
    void SlotSetOsmServer(EOsmServer source);
    void SlotOsmTransparenz(int value);
    void SlotOsmRefresh() {}
    // 0 starts or reverses the zoom animation, 1 is one step, 2 stops it.
    void SlotZoomInOut(int type);
    // Town labels of a segment from the server; the slot owns the bytes. An empty body is
    // no answer: the segment is asked again later, as after a failed request.
    void SlotNetSegment(QByteArray *data, CSegment &segment);
    void SlotNetSegmentFailed(const CSegment &segment);
    void SlotLoadFinished() {}
    // An atlas map to show once run mode is on.
    void SlotLoadKartePipe(const SAtlasKarte *karte);
    // The stereo eyes exchanged, and the eye distance (0 to 50).
    void SlotStereoSidesToggled(bool swap);
    void SlotStereoAugenabstand(int distance);
    // Brings the window to the front, active and not minimised.
    void SlotSetFocus();
    void SlotSwitchAutoRotate();
    // The panel's menu and tools buttons (its relief button: SlotSwitchProfiles), in the
    // running globe only. The main menu remembers the drawing tool; the tools menu gives it
    // back (the first time in a run it opens on the pen).
    void SlotShowMainMenu();
    void SlotShowToolMenu();
    // The panel's end button: the close handling asks first.
    void SlotQuit();
    // Town data has arrived: the menu's town layers are on.
    void SlotSetLegendeTowns();
    void SlotSetArrowCursor() { SetArrowCursor(); }
    // The on-screen keyboard for the main menu's search field.
    void SlotSucheButton();
    // In the whiteboard face a chosen place folds the results away; a menu over it folds too.
    void SlotSuchergebnisClicked();
    void SlotCloseWhiteboardControl();
    // Meetings are not offered.
    void SlotScreenCaptureToMeeting() {}
    // The map test window: a map's segment list by its file name, and the shown document.
    void SlotGetSeglist(const QString &name);
    void SlotSetActDocument(int slot);
    // The scene page's off button: atlas map, scene symbols, drawings and user texts go.
    void SlotSzeneAus();
    // The interface choice: the desktop answer stores it and leaves the start screen; the
    // whiteboard answer does nothing.
    void SlotModeDesktop();
    void SlotModeWhiteboard() {}
    // Shows an atlas map by its address: the map's entry is asked of the map-XML server and
    // the atlas-map control opens beside the main menu. An atlas the server's list lacks
    // loads nothing.
    void SlotLoadKarteExtern(const SAtlasKarte *karte);
    void SlotTimer50hz();
    void SlotShowMessageBox(const char *text);
    void SlotAddSymbol(unsigned int id, ESymbolType type);
    void SlotShowSymbolProperties(unsigned int id, bool);
    void SlotChangeSymbol();
    void SlotSymbolLoeschenClicked();
    void SlotMaterialLinksClicked();
    void SlotModifyObject(EModifyMode mode);
    void SlotSetToolMode(EToolMode mode);
    void SlotMaterialReceived(QByteArray *data);
    void SlotStartHoldAction(EModifyMode mode);
    void SlotModifierButtonReleased();
    // Asks for the ground height under the selected symbol.
    void SlotGetSelectedSymbolHeight();
    // Tool choice and the tools dialog's pages.
    void SlotActivateDrawTool(bool show);
    void SlotActivateToolPage(ETabToolPage page);
    void SlotActivateTextTool();
    void SlotTrafficSignsClicked();
    void SlotSetSmartButton(ETabToolPage page);
    void SlotWerkzeugDialogClosed();
    void SlotUnselectPoly();
    // The pen of the next stroke; the selected drawing takes it too (the colour only on
    // `apply`).
    void SlotSetToolColor(const float *rgba, bool apply);
    void SlotSetToolLineWidth(float width);
    void SlotSetToolTransparency(float transparency);
    // Deleting by kind (the flags of the engine's ToolDelete) and step by step.
    void SlotLoeschen(unsigned int flags);
    void SlotDeleteLastLine();
    void SlotDeleteLast();
    void SlotDeleteLastText();
    void SlotFinishPolyline();
    // Measuring: 74 kilometres, 75 miles; the great circle on or off.
    void SlotMeasureUnit(int unit);
    void SlotMeasureGkreis(bool on);
    // A user text at the view centre.
    void SlotAddUserText(const QString &text);
    // The on-screen keyboard for a dialog's text field (whiteboard face only), and away.
    void SlotActivateKeyboard(QLineEdit *edit, QPushButton *button, EHrzDialog kind);
    void SlotDisableKeyboard();
    // The fly-path dialog: run, pause, cancel, close, a loaded path, the helicopter view and
    // the paths on the server.
    void SlotShowFlypathDialog();
    void SlotStartFlugModus();
    void SlotPauseFlugModus();
    void SlotCancelFlugModus();
    void SlotCloseFlugDialog();
    void SlotCloseFlypathDialog();
    void SlotFlypathLoaded();
    void SlotSetHelicopterMode(bool on);
    void SlotLoadserverFlypath(const std::string &name);
    void SlotSaveFlightPath(const std::string &name, const std::string &localFile);
    void SlotDeleteServerFlypath(const std::string &name);
    // File answers of the globe server, by kind.
    void SlotNetFileData(QByteArray *data, std::string name, ENetDataType kind);
    // The scene page of the main menu: the publisher's and the own list, saving the view as
    // an own scene, opening one of either list and deleting an own scene.
    void SlotReduzurUvevev();
    void SlotEigeneSzenen();
    void SlotSzeneSpeichern(QString name);
    void SlotSzeneAktivieren(std::string name, ESzeneType type);
    void SlotSzeneLoeschen(std::string name);
    // The end dialog's answer: no goes back, yes ends the program.
    void SlotJaNeinButton(bool yes);
    // The federal-state choice, made on first use; Ok comes back to SlotGrundschulAtlasAuswahl.
    void SlotBundeslandDialog();
    void SlotGrundschulAtlasAuswahl();
    // The night view and its control.
    void SlotActivateNightGlobe();
    void SlotDeactivateNightGlobe();
    // 0: the view centre on 23.44 N, 1: on 23.44 S.
    void SlotChangeNightView(int view);
    void SlotNightShowTowns(bool on);
    // The time slider, 0 to 100.
    void SlotNightTimeChanged(int value);
    // The time-zone map over the night globe.
    void SlotActivateZeitzonen(bool on);
    // The night window's rotation: about the axis, or none.
    void SlotAutoRotation(bool on);
    // The main menu's screen buttons: the view as a PNG file, or on one printed page.
    void SlotSaveScreen();
    void SlotPrintScreen();

signals:
    void SignalShowMessageBox(const char *text);

protected:
    void Draw() override;
    void Resize() override;
    void MouseMove() override;
    void MouseWheel(float delta) override;
    void LeftMouseButton(bool down) override;
    void RightMouseButton(bool down) override;
    void KeyPress(int key) override;
    // The window was minimised or came back: the dialogs go and come with it.
    void EventMinimizeWindow() override;
    void EventMaximizeWindow() override;
    void closeEvent(QCloseEvent *event) override;
    // The search box travels with the window.
    void moveEvent(QMoveEvent *event) override;

private:
    // What every clean end keeps: the settings, the language, and no fail-safe marker.
    void SaveAtEnd();
    void enterStereoMode(int mode);
    void openWaitingHandOffFile();

    int mStereoMode = ESTEREO_OFF;
    float mEyeDistance = 20.0f;
    bool mStereoSwap = false;
    bool mOverlayVisible = true;
    QString mMessageText;
    // The on-screen message and the other texts of DrawText2D.
    CTextSprites mTextSprites;
    int mMessageCountdown = 0;
    QString mHrzMapfile;
    SAtlasKarte mLastKarte;
    std::optional<SAtlasKarte> mKarteAwaitingAtlasList;
    // The atlas-map control beside the main menu.
    void ShowMapsControl();
    // The name of the shown atlas map for its legend window's title.
    QString LegendMapName() const;
    int mKartenRequests = 0;
    int mModeBeforeEnd = EAPPMODE_RUN;

    bool mInitDone = false;
    bool mRunModeEntered = false;
    // SDL's joystick input was started, or tried, after the first globe frame.
    bool mJoystickStartTried = false;
    // The last version request found no server; the next look at the map list asks again.
    bool mServerUnreachable = false;
    // The last version answer could not be read; the next look at the map list asks again.
    bool mVersionUnreadable = false;
    int mRedrawCount = 0;
    CStartClock::Factory mClockFactory = &CStartClock::System;
    std::unique_ptr<CStartClock> mStartClock;
    // The server's hold text the splash on screen shows; unset before its first frame.
    std::optional<std::string> mSplashShownText;
    // From the frame that ends the splash to the tick after it, the windows the hand-over
    // opens (menu, search field) wait: shown before its end, they stand unpainted over the
    // splash for as long as the first run-view frame takes. Their dialogs are made on that
    // tick too, so the first globe does not wait for the menu's pages.
    bool mWindowsWaitForFrame = false;
    // The frame that ends the splash is drawn; its tick is still to come.
    bool mWindowsDueAtTick = false;
    std::vector<std::function<void()>> mWindowsAfterFrame;
    // True when `show` was kept for the tick after the frame that ends the splash.
    bool ShowAfterFrame(std::function<void()> show);
    CFileDialogs mFileDialogs;
    CPrintDialogs mPrintDialogs;

    std::unique_ptr<CG3D_Engine> mG3DEngine;
    std::unique_ptr<CQGL_HRZ_Interface> mGuiInterface;
    std::unique_ptr<CQGL_HRZ_NaviRavave> mNaviRavave;
    // The user's drawing tool, the fly-path tool and the measuring list, which the engine
    // draws and edits.
    CGL_ToolDraw mDrawTool;
    CGL_ToolDraw mFlyTool;
    CMessKreisList mMessKreisList;
    CQGL_HRZ_Network *mNetwork = nullptr;
    CQGL_HRZ_Network *mNetworkMaps = nullptr;
    CQGL_HRZ_Network *mNetworkOsm = nullptr;
    CQGL_HRZ_MapsXml *mMapsXml = nullptr;
    // The main menu's map-load queue starts its next variant.
    void GoOnWithMapQueue();
    CQtTabDialog *mTabDialog = nullptr;
    CQtVelmoraMapsControl *mVelmoraMapsCtrl = nullptr;
    CQtWaitMessageDialog *mWaitMessage = nullptr;
    int mTownCacheSize = 0;      // towns kept in memory ("TownCacheSize")
    int mTileCacheMegabytes = 0; // the tile disk cache's bound ("TileCacheMegabytes")
    int mMapCacheMegabytes = 0;  // the atlas-map cache's bound ("MapCacheMegabytes")
    int mTilePoolSize = 0;       // texture slots of the shown tiles ("TilePoolSize")
    // The relief exaggeration of the profiles, 1 to 4.
    int mProfileScale = 1;
    QTimer *mTimer = nullptr;
    CQGL_HRZ_ProxySettings *mProxySettings = nullptr;
    CQGL_Http_Daemon *mHttpDaemon = nullptr;
    std::unique_ptr<CQT_LoadThread> mLoadThread;
    CQtModeSelectDialog *mModeSelectDialog = nullptr;
    CQtFlypathDialog *mFlypathDialog = nullptr;
    CQtMaterialDialog *mMaterialDialog = nullptr;
    CQtSymbolEigenschaftenDialog *mSymbolPropertiesDialog = nullptr;
    CQtBundeslandDialog *mBundeslandDialog = nullptr;
    CQtSucheingabeDialog *mSucheingabeDialog = nullptr;
    CQtNightControlDialog *mNightDialog = nullptr;
    CQtSuchergebnisDialog *mSuchergebnisDialog = nullptr;
    CQtLegendeDialog *mLegendeDialog = nullptr;
    CQtAnaglyphSettings *mAnaglyphSettings = nullptr;
    CQtWerkzeugeDialog *mWerkzeugeDialog = nullptr;
    CQtKeyboardMini *mKeyboardMini = nullptr;
    // The night view could not start (a file is missing): the boxes, then back to the day globe.
    void ReportNightFailure(const std::vector<std::string> &messages);
    // The search box appears where the face has it: hidden in the night view and the whiteboard.
    void ShowSearchInput(bool show);
    // Symbols and fly paths.
    void ShowSymbolPropertiesDialog();
    // Shows the on-screen keyboard centred beside the main menu, typing into `edit`.
    void ShowKeyboardFor(QLineEdit *edit, QPushButton *button);
    // Opens a page of the tools dialog and shows it.
    void ShowToolPage(ETabToolPage page);
    // The main menu's width, for placing dialogs beside it (0 while it does not exist).
    int MainMenuWidth() const;
    bool mSymbolDialogPlaced = false;
    int mHeightPurpose = EHEIGHT_GROUND;
    CG3D_Position<double> mGotoTarget;
    // With an atlas map shown, the main menu loads it again (the relief changed).
    void RebuildShownAtlasMap();
    bool mMovieRecording = false;
    SServerFileHeader mSaveHeader;
    std::string mRequestedMaterial; // the link of the material file asked for last
    std::string mSingleMapIsbn;
    std::unique_ptr<CSegment> mCursorSegment;
    // The panel's zoom slider and position texts after the camera was moved by the program.
    void ShowCameraOnPanel();
    // Folds the main menu when it covers the view's centre, where a chosen place comes to stand.
    void FoldMenuOffThePlace();
    // Finds the position under the pointer from the tile pass's picking picture.
    void UpdateCursorPosition();
    // The look-up alone: sets the cursor position and mLongLatiValid.
    bool LookUpCursorPosition();
    QTranslator *mTranslator = nullptr;
    bool mQtCatalogueInstalled = false;

    std::string mGlobeServerHost;
    std::string mSecondHost;
    std::string mTileServerHost;
    std::string mUserName = "anonym";
    int mLocalMaps = 0;
    std::vector<unsigned> mAtlasCodesVec;
    std::deque<int> mActionDeq;
    // The menu's atlas list is filled by the first queued menu only; later ones keep what the
    // user chose there.
    bool mAtlasListFilled = false;
    // Some map of the atlas map last chosen arrived (its segment list was read): until then
    // its control window describes a map the globe may never show.
    bool mAtlasMapArrived = false;

    // --- Input (CQGL_VelmoraRavaveInput.cpp, CQGL_VelmoraRavaveKeys.cpp) ----------------------

    // The keys that need Ctrl (true when `key` is one of them) and those that do not look at it.
    bool ControlKey(int key);
    void PlainKey(int key);
    // A number key: the main menu's profile button `button`, and its relief scale when the
    // menu took it.
    void ProfileKey(int button);
    // Turns the globe by the pointer's last movement as the overlay scaled it; in the night
    // view only about the axis.
    void TurnByPointer();
    // A drag with the left button by the overlay's move mode.
    void DragByMoveMode();
    // The drawing tools' part of a move in move mode 3.
    void ToolDrag();
    // Finds the position under the pointer outside painting (the view's matrices set up
    // again); false when the pointer is off the globe.
    bool CursorPositionNow();
    // The same look-up even when the last frame found a position: the pointer may have moved since.
    bool CursorPositionAtPointer();
    // A press that lies over the globe picks, arms the single click and gives the tools
    // their press; `DragByMoveMode` and the release go on from there.
    void PressOnGlobe();
    void LeftMouseButtonUp();
    // The release ended a click without a drag: the town link, the measuring point or the
    // whiteboard's dialog.
    void ClickWithoutDrag();
    // The tools dialog, once it has been made.
    CQtWerkzeugeDialog *ToolsDialog() const;
    bool ToolsDialogShowsDeleteTab() const;

    // The cursor's geographic position is known (the last look-up found the globe).
    bool mLongLatiValid = false;
    bool mMouseDownInDialog = false;
    bool mClickConsumed = false;
    bool mPenDown = false;
    bool mToolActive = false;
    bool mTiltCursor = false;
    SCursorPos mLastCursorDiff;
};
