// Game controllers and joysticks on the running globe, with SDL's virtual devices in place of
// hardware: devices coming and going, the speeds a held stick keeps, zoom and tilt, the
// overlay following; then the replay and showcase-map selection and the replay files.
#include "CG3D_Engine.h"
#include "CGameControllerState.h"
#include "CGlobeServer.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_VelmoraRavave.h"
#include "CQtVelmoraMapsControl.h"
#include "GlobalErrorLog.h"
#include "GlobalBoxes.h"
#include "GlobalStartState.h"
#include "GlobalTrace.h"
#include "GlobeWidgetHarness.h"
#include "MainWidgetSupport.h"
#include "RavaveViewFlags.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAxisMin = -32768;
constexpr int kAxisMax = 32767;

// A virtual device of SDL's: a game controller with six axes and the standard buttons, or a
// plain joystick with as many axes as asked. The device goes when the object goes.
class VirtualDevice
{
public:
    explicit VirtualDevice(bool gameController = true, int axes = 6)
    {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = gameController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = Uint16(axes);
        desc.nbuttons = gameController ? SDL_CONTROLLER_BUTTON_MAX : 4;
        desc.name = gameController ? "Test pad" : "Test stick";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            return;
        mInstance = SDL_JoystickGetDeviceInstanceID(index);
        mJoystick = SDL_JoystickOpen(index);
        // A trigger at rest stands at the low end of its raw axis.
        if (gameController)
            for (int trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
                Set(trigger, kAxisMin);
    }
    ~VirtualDevice() { Detach(); }
    VirtualDevice(const VirtualDevice &) = delete;
    VirtualDevice &operator=(const VirtualDevice &) = delete;

    bool Attached() const { return mJoystick != nullptr; }
    void Set(int axis, int value) { SDL_JoystickSetVirtualAxis(mJoystick, axis, Sint16(value)); }
    // A trigger as the game controller reads it: 0 at rest to 32767 pressed.
    void SetTrigger(int axis, int value) { Set(axis, value == 0 ? kAxisMin : kAxisMax); }
    void Detach()
    {
        if (!mJoystick)
            return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == mInstance)
                SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(mJoystick);
        mJoystick = nullptr;
    }

private:
    SDL_JoystickID mInstance = -1;
    SDL_Joystick *mJoystick = nullptr;
};

class Joystick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGameControllerState::Instance().Reset();
        ASSERT_TRUE(mDir.isValid());
        mFolder = std::make_unique<GlobeTestFolder>(mDir.path());
        ASSERT_TRUE(mFolder->Ready());
        ASSERT_TRUE(mServer.Listen());
        ASSERT_TRUE(mServer.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        const std::string host = "127.0.0.1:" + std::to_string(mServer.serverPort());
        ASSERT_TRUE(mFolder->Write(QStringLiteral("daten/config3.txt"),
                                   QByteArray("ATLASCODE\tINT\t570210\nLANGUAGE\tSTR\tGER\nGLOBESERVER\tSTR\t") +
                                       QByteArray::fromStdString(host) + "\nCAFILE\tSTR\t" GLOBESERVER_TEST_CERT "\n"));
        // The view centre at 10 E, 20 N.
        ASSERT_TRUE(mFolder->Write(QStringLiteral("daten/settings3.txt"),
                                   "Landscape\tINT\t1\nLongitude\tDBL\t-100\nLatitude\tDBL\t-20\n"));
        GlobalSetBoxRunner([](const SBoxRequest &) { return 0; });
    }

    void TearDown() override
    {
        mDevices.clear();
        mWidget.reset();
        GlobalSetBoxRunner(nullptr);
        mFolder.reset();
        CGameControllerState::Instance().Reset();
    }

    // A new widget on the screen, at its splash; its start clock is the test's.
    void ShowWidget()
    {
        GlobalSetInitStage(EINITSTAGE_NONE);
        mWidget = std::make_unique<CQGL_VelmoraRavave>();
        mWidget->SetStartClockFactory([this] { return std::make_unique<StepClock>(&mNow); });
        mWidget->setMinimumSize(0, 0);
        mWidget->resize(1280, 720);
        mWidget->show();
        WaitMapped(*mWidget);
    }

    // The widget in run mode; the devices found at its start are the machine's own.
    CQGL_VelmoraRavave &Run()
    {
        ShowWidget();
        for (qint64 now : {0, 2000, 2016}) {
            mNow = now;
            mWidget->updateGL();
            // The dialogs come with the tick after the first globe frame.
            mWidget->ShowWindowsAfterFrame();
        }
        EXPECT_EQ(mWidget->mAppMode, EAPPMODE_RUN);
        // The first tick after the first globe frame starts SDL.
        mWidget->GameControllerNavigation();
        mMachineDevices = SDL_NumJoysticks();
        return *mWidget;
    }

    // A virtual device, opened by the widget through the device-added event.
    VirtualDevice &Attach(bool gameController = true, int axes = 6)
    {
        mDevices.push_back(std::make_unique<VirtualDevice>(gameController, axes));
        EXPECT_TRUE(mDevices.back()->Attached()) << SDL_GetError();
        mWidget->GameControllerNavigation();
        return *mDevices.back();
    }

    // One game-controller step of the tick.
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            mWidget->GameControllerNavigation();
    }

    CGameControllerState &State() { return CGameControllerState::Instance(); }

    QTemporaryDir mDir;
    std::unique_ptr<GlobeTestFolder> mFolder;
    qint64 mNow = 0;
    CGlobeServer mServer;
    std::unique_ptr<CQGL_VelmoraRavave> mWidget;
    std::vector<std::unique_ptr<VirtualDevice>> mDevices;
    int mMachineDevices = 0;
};

#define SKIP_WITH_MACHINE_DEVICES()                                                                \
    if (mMachineDevices > 0)                                                                       \
    GTEST_SKIP() << "a controller is attached to this machine"

} // namespace

TEST_F(Joystick, SdlStartsOnTheFirstTickAfterTheFirstGlobeFrame)
{
    constexpr Uint32 subsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
    SDL_QuitSubSystem(subsystems);
    ShowWidget();
    // The splash and its ticks: no SDL yet.
    mWidget->updateGL();
    mWidget->Timer50hzRun();
    EXPECT_EQ(SDL_WasInit(subsystems), 0u);
    // The first globe frame itself does not start it either; the tick after it does.
    mNow = 2000;
    mWidget->updateGL();
    ASSERT_EQ(mWidget->mAppMode, EAPPMODE_RUN);
    EXPECT_EQ(SDL_WasInit(subsystems), 0u);
    mWidget->Timer50hzRun();
    EXPECT_EQ(SDL_WasInit(subsystems), subsystems);
}

TEST_F(Joystick, DevicesComeAndGoWhileTheProgramRuns)
{
    CQGL_VelmoraRavave &widget = Run();
    SKIP_WITH_MACHINE_DEVICES();
    CG3D_Engine &engine = *widget.Engine();
    // Opened at the start with nothing there; Ctrl+J without a device finds none either.
    EXPECT_EQ(State().mJoystickCount, 0);
    EXPECT_EQ(widget.JoystickInit(), 0);
    EXPECT_EQ(State().mController, nullptr);

    VirtualDevice &pad = Attach();
    EXPECT_EQ(State().mJoystickCount, 1);
    EXPECT_NE(State().mController, nullptr);
    ASSERT_EQ(State().mJoysticks.size(), 1u);
    EXPECT_EQ(State().mJoysticks[0].mAxes.size(), 6u);

    // Held to the right, then pulled out: the speeds stay behind, but nothing moves.
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, kAxisMax);
    Tick();
    ASSERT_NE(State().mSpeeds.mLongitude, 0.0);
    pad.Detach();
    Tick();
    EXPECT_EQ(State().mJoystickCount, 0);
    EXPECT_EQ(State().mController, nullptr);
    EXPECT_TRUE(State().mJoysticks.empty());
    const double longitude = engine.mRotLong;
    widget.JoystickMove();
    EXPECT_EQ(engine.mRotLong, longitude);

    // Plugged in again: opened again.
    Attach();
    EXPECT_EQ(State().mJoystickCount, 1);
    EXPECT_NE(State().mController, nullptr);

    // Ctrl+J opens what is attached, as after a start that missed it.
    State().Reset();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier);
    QApplication::sendEvent(&widget, &key);
    EXPECT_EQ(State().mJoystickCount, 1);
    EXPECT_NE(State().mController, nullptr);
}

TEST_F(Joystick, AHeldStickKeepsTheGlobeTurningEvenly)
{
    CQGL_VelmoraRavave &widget = Run();
    SKIP_WITH_MACHINE_DEVICES();
    CG3D_Engine &engine = *widget.Engine();
    VirtualDevice &pad = Attach();
    Tick();

    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, kAxisMax);
    double before = engine.mRotLong;
    Tick();
    const double step = engine.mRotLong - before;
    // f(32767) / -5000000 at this distance, halved by the turn and widened by the latitude.
    const double expected =
        engine.mAbstandErde / 12800.0 * -3.3553 * 0.5 / std::cos(engine.mRotLati * M_PI / 180.0);
    EXPECT_NEAR(step, expected, 0.001);
    // No further event: the same step on every tick.
    for (int i = 0; i < 3; ++i) {
        before = engine.mRotLong;
        Tick();
        EXPECT_NEAR(engine.mRotLong - before, step, 1e-9) << i;
    }
    // Back into the dead zone: the next event stops it.
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 7999);
    Tick();
    before = engine.mRotLong;
    Tick(3);
    EXPECT_EQ(engine.mRotLong, before);
    EXPECT_FALSE(State().mMoved);
}

TEST_F(Joystick, TriggersZoomAndTheRightStickTiltsWithinItsRange)
{
    CQGL_VelmoraRavave &widget = Run();
    SKIP_WITH_MACHINE_DEVICES();
    CG3D_Engine &engine = *widget.Engine();
    VirtualDevice &pad = Attach();
    Tick();
    engine.SetAbstandErde(1000.0);

    // The left trigger full, the right at rest: out by the factor every tick.
    pad.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kAxisMax);
    double before = engine.mAbstandErde;
    Tick();
    EXPECT_NEAR(engine.mAbstandErde / before, 1.0131068, 1e-6);
    before = engine.mAbstandErde;
    Tick();
    EXPECT_NEAR(engine.mAbstandErde / before, 1.0131068, 1e-6);
    // The right one with it cancels; both at rest, no zoom.
    pad.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kAxisMax);
    Tick();
    before = engine.mAbstandErde;
    Tick();
    EXPECT_EQ(engine.mAbstandErde, before);
    pad.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    pad.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Tick();
    before = engine.mAbstandErde;
    Tick();
    EXPECT_EQ(engine.mAbstandErde, before);
    EXPECT_EQ(State().mSpeeds.mZoom, 0);

    // A stick held down tilts up to 80 degrees and no farther; held up, back to 0.
    engine.mTilt = 0.0;
    pad.Set(SDL_CONTROLLER_AXIS_RIGHTY, kAxisMax);
    double highest = 0.0;
    for (int i = 0; i < 130; ++i) {
        Tick();
        highest = std::max(highest, engine.mTilt);
    }
    EXPECT_DOUBLE_EQ(highest, 80.0);
    EXPECT_DOUBLE_EQ(engine.mTilt, 80.0);
    pad.Set(SDL_CONTROLLER_AXIS_RIGHTY, kAxisMin);
    for (int i = 0; i < 130; ++i) {
        Tick();
        EXPECT_GE(engine.mTilt, 0.0);
    }
    EXPECT_DOUBLE_EQ(engine.mTilt, 0.0);
}

TEST_F(Joystick, AMovingTickRedrawsAndTheOverlayFollows)
{
    CQGL_VelmoraRavave &widget = Run();
    SKIP_WITH_MACHINE_DEVICES();
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_Interface &overlay = *widget.GuiInterface();
    VirtualDevice &pad = Attach();
    Tick();

    // At rest nothing is asked of the view.
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    engine.ClrFlag(EG3D_FLAG_NAVIGATING);
    Tick();
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_REDRAW));
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_NAVIGATING));

    // Turning about the view axis and tilting: the panel's texts, zoom slider, ring and tilt
    // slider show the new view.
    engine.SetAbstandErde(3000.0);
    overlay.SetString("LongStr", "");
    pad.Set(SDL_CONTROLLER_AXIS_RIGHTX, kAxisMax);
    pad.Set(SDL_CONTROLLER_AXIS_RIGHTY, kAxisMax);
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    Tick();
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_NAVIGATING));
    std::string longitude, latitude;
    overlay.GetLongLatiStrings(&longitude, &latitude);
    EXPECT_FALSE(longitude.empty());
    EXPECT_EQ(overlay.String("LongStr"), longitude);
    EXPECT_NE(engine.mRotation, 0.0);
    EXPECT_FLOAT_EQ(overlay.RingAngle(), float(-engine.mRotation));
    EXPECT_GT(engine.mTilt, 0.0);
    EXPECT_FLOAT_EQ(overlay.KippSliderValue(), float(engine.mTilt / 90.0));
    EXPECT_NEAR(overlay.ZoomSliderPos(), CQGL_HRZ_Interface::ZoomSliderFor(engine.mAbstandErde, engine.mLandscape),
                1e-9);

    // Every 50th moving tick lets the segments follow.
    State().mTickCounter = 0;
    for (int i = 1; i <= 50; ++i) {
        engine.mReloadCount = 0;
        Tick();
        EXPECT_EQ(engine.mReloadCount, i == 50 ? 10 : 0) << i;
    }
}

TEST_F(Joystick, PlainJoystickSteersByItsOwnAxes)
{
    CQGL_VelmoraRavave &widget = Run();
    SKIP_WITH_MACHINE_DEVICES();
    CG3D_Engine &engine = *widget.Engine();
    EXPECT_FALSE(widget.HasJoystick());
    EXPECT_EQ(widget.JoystickGetAxis(0, 0), 0);

    // Three axes, no game controller.
    VirtualDevice &stick = Attach(false, 3);
    EXPECT_EQ(State().mJoystickCount, 1);
    EXPECT_EQ(State().mController, nullptr);
    EXPECT_TRUE(widget.HasJoystick());
    stick.Set(0, 8000);
    stick.Set(1, -8001);
    widget.JoystickNavigation();
    EXPECT_EQ(widget.JoystickGetAxis(0, 0), 0);
    EXPECT_EQ(widget.JoystickGetAxis(0, 1), -8001);
    EXPECT_EQ(widget.JoystickGetAxis(0, 4), 0); // beyond its axes
    EXPECT_EQ(widget.JoystickGetAxis(1, 0), 0); // no second joystick
    EXPECT_EQ(widget.JoystickMovedAxisCount(), 1);

    // Axis 2 zooms directly, on each call.
    stick.Set(1, 0);
    engine.SetAbstandErde(1000.0);
    stick.Set(2, kAxisMax);
    const double before = engine.mAbstandErde;
    widget.JoystickNavigation();
    EXPECT_NEAR(engine.mAbstandErde / before, 1.0131068, 1e-6);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_NAVIGATING));

    // The game-controller path leaves a plain joystick alone.
    const double distance = engine.mAbstandErde;
    Tick();
    EXPECT_EQ(engine.mAbstandErde, distance);

    stick.Detach();
    Tick();
    EXPECT_FALSE(widget.HasJoystick());
    EXPECT_EQ(widget.JoystickGetAxis(0, 2), 0);
}

TEST_F(Joystick, WithoutTheSdlLibraryThereIsNoJoystickAndTheProgramRunsOn)
{
    State().mSdlFileName = "libSDL2-velmora-missing.so.0";
    CQGL_VelmoraRavave &widget = Run();
    // A device is there, in the SDL this test links; the program never sees it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    VirtualDevice pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, kAxisMax);

    CG3D_Engine &engine = *widget.Engine();
    const double longitude = engine.mRotLong;
    Tick(3);
    widget.JoystickNavigation();
    widget.JoystickMove();
    EXPECT_EQ(widget.JoystickInit(), 0);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier);
    QApplication::sendEvent(&widget, &key);
    widget.Timer50hzRun();
    EXPECT_EQ(State().mJoystickCount, 0);
    EXPECT_EQ(State().mController, nullptr);
    EXPECT_FALSE(widget.HasJoystick());
    EXPECT_EQ(widget.JoystickGetAxis(0, 0), 0);
    EXPECT_EQ(engine.mRotLong, longitude);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);

    // Said once in the error log, however often the joysticks were asked for.
    QFile log(QString::fromStdString(GlobalErrorLogPath()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_EQ(text.count("No joysticks: SDL not loaded"), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("libSDL2-velmora-missing.so.0")) << text.toStdString();
}

// --- Replays and showcase maps ---------------------------------------------------------------

class JoystickReplays : public Joystick
{
protected:
    // Two replay files, a and b, of one record each at distances 3000 and 4000, made the
    // engine's replay list.
    void MakeReplays(CG3D_Engine &engine)
    {
        mReplays = mDir.filePath(QStringLiteral("replays"));
        ASSERT_TRUE(QDir().mkpath(mReplays));
        for (const auto &replay : {std::make_pair("a.g3dreplay", 3000.0), std::make_pair("b.g3dreplay", 4000.0)}) {
            engine.StartRecord();
            engine.SetAbstandErde(replay.second);
            engine.AddRecord();
            engine.ReplaySave(QFile::encodeName(mReplays + QLatin1Char('/') + QLatin1String(replay.first)).constData());
        }
        engine.GetReplayFiles(QFile::encodeName(mReplays).constData());
        ASSERT_EQ(engine.mReplayFiles.size(), 2u);
    }

    // The distance a replay file of MakeReplays was recorded at.
    static double RecordedDistance(const std::string &file) { return file == "a.g3dreplay" ? 3000.0 : 4000.0; }

    QString mReplays;
};

TEST_F(JoystickReplays, SelectionNamesReplaysThenShowcaseMaps)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    ASSERT_NO_FATAL_FAILURE(MakeReplays(engine));
    const struct {
        int index;
        QString message;
    } cases[] = {
        {0, QStringLiteral("Replay:") + QString::fromStdString(engine.mReplayFiles[0])},
        {1, QStringLiteral("Replay:") + QString::fromStdString(engine.mReplayFiles[1])},
        {2, QStringLiteral("Karte: Kilimandscharo")},
        {4, QStringLiteral("Karte: Hawaii")},
        {8, QStringLiteral("Karte: Rhonegletscher 2006 (Schweiz)")},
    };
    for (const auto &c : cases) {
        widget.mReplayState = 2;
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        State().mSelection = c.index;
        widget.JoystickMapSelect();
        EXPECT_EQ(widget.mReplayState, 0) << c.index;
        EXPECT_EQ(widget.MessageText(), c.message) << c.index;
        EXPECT_EQ(widget.MessageCountdown(), 600) << c.index;
        EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW)) << c.index;
    }
    // Beyond the list: the replay stops and nothing else changes.
    widget.ShowMessage(QStringLiteral("vorher"), 5);
    widget.mReplayState = 2;
    State().mSelection = 9;
    widget.JoystickMapSelect();
    EXPECT_EQ(widget.mReplayState, 0);
    EXPECT_EQ(widget.MessageText(), QStringLiteral("vorher"));
    EXPECT_EQ(widget.MessageCountdown(), 5);
}

TEST_F(JoystickReplays, ConfirmingPlaysTheReplayOrAsksForTheMap)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    ASSERT_NO_FATAL_FAILURE(MakeReplays(engine));
    CQtVelmoraMapsControl *maps = widget.MapsControl();
    ASSERT_NE(maps, nullptr);

    // The second replay plays from its start.
    maps->show();
    State().mSelection = 1;
    widget.JoystickConfirmMapSelect();
    EXPECT_FALSE(maps->isVisible());
    EXPECT_EQ(widget.mReplayState, 2);
    int index = -1;
    ASSERT_TRUE(engine.GetRecord(&index));
    EXPECT_NEAR(engine.mAbstandErde, RecordedDistance(engine.mReplayFiles[1]), 1e-6);

    // Beyond the list: nothing.
    maps->show();
    widget.mReplayState = 0;
    State().mSelection = 9;
    widget.JoystickConfirmMapSelect();
    EXPECT_TRUE(maps->isVisible());
    EXPECT_EQ(widget.mReplayState, 0);

    // Hawaii: the maps off and its segment list asked of the server.
    State().mSelection = 4;
    widget.JoystickConfirmMapSelect();
    EXPECT_FALSE(maps->isVisible());
    EXPECT_EQ(widget.mReplayState, 0);
    ASSERT_TRUE(WaitFor([&] { return MapDataRequests(mServer, "file=570210_183_2") == 1; }));
    EXPECT_EQ(MapDataRequests(mServer, "file="), 1);
}

TEST_F(JoystickReplays, PreviousAndNextReplay)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();

    // No replay files.
    engine.GetReplayFiles(QFile::encodeName(mDir.filePath(QStringLiteral("empty"))).constData());
    widget.NextReplay();
    EXPECT_EQ(widget.MessageText(), QStringLiteral("No replay files found"));
    EXPECT_EQ(widget.MessageCountdown(), 200);
    EXPECT_EQ(widget.mReplayState, 0);

    ASSERT_NO_FATAL_FAILURE(MakeReplays(engine));
    widget.NextReplay();
    EXPECT_EQ(widget.mReplayState, 2);
    EXPECT_TRUE(widget.MessageText().endsWith(QString::fromStdString(engine.mReplayFiles[1])))
        << widget.MessageText().toStdString();
    EXPECT_EQ(widget.MessageCountdown(), 200);
    int index = -1;
    ASSERT_TRUE(engine.GetRecord(&index));
    EXPECT_NEAR(engine.mAbstandErde, RecordedDistance(engine.mReplayFiles[1]), 1e-6);

    // While one plays, either button stops it.
    widget.ShowMessage(QString(), 0);
    widget.PrevReplay();
    EXPECT_EQ(widget.mReplayState, 0);
    EXPECT_EQ(widget.MessageText(), QStringLiteral("Replay stopped"));
    EXPECT_EQ(widget.MessageCountdown(), 200);

    widget.PrevReplay();
    EXPECT_EQ(widget.mReplayState, 2);
    EXPECT_TRUE(widget.MessageText().endsWith(QString::fromStdString(engine.mReplayFiles[0])))
        << widget.MessageText().toStdString();
    ASSERT_TRUE(engine.GetRecord(&index));
    EXPECT_NEAR(engine.mAbstandErde, RecordedDistance(engine.mReplayFiles[0]), 1e-6);
}

TEST_F(JoystickReplays, SavingAndLoadingReplayFiles)
{
    CQGL_VelmoraRavave &widget = Run();
    CG3D_Engine &engine = *widget.Engine();
    struct SAsked {
        QString caption, folder, filter;
    };
    std::vector<SAsked> asked;
    QString answer;
    const auto chooser = [&](QWidget *, const QString &caption, const QString &folder, const QString &filter) {
        asked.push_back({caption, folder, filter});
        return answer;
    };
    widget.FileDialogs().SetSaveChooser(chooser);
    widget.FileDialogs().SetOpenChooser(chooser);

    // Not recording: no question.
    widget.mReplayState = 0;
    widget.StopReplayRecording();
    widget.mReplayState = 2;
    widget.StopReplayRecording();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(widget.mReplayState, 2);

    // A recording of two views saved under the chosen name.
    engine.StartRecord();
    engine.SetAbstandErde(2500.0);
    engine.AddRecord();
    engine.SetAbstandErde(2600.0);
    engine.AddRecord();
    widget.mReplayState = 1;
    DebugString = "recording";
    const QString saved = mDir.filePath(QStringLiteral("Flug über Alpen.g3dreplay"));
    answer = saved;
    widget.StopReplayRecording();
    EXPECT_EQ(widget.mReplayState, 0);
    EXPECT_TRUE(DebugString.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Replay speichern"));
    EXPECT_EQ(asked[0].folder, QDir::homePath());
    EXPECT_EQ(asked[0].filter, QStringLiteral("*.g3dreplay"));
    ASSERT_TRUE(QFile::exists(saved));

    // Cancelled: nothing written, the recording ended all the same.
    answer.clear();
    widget.mReplayState = 1;
    DebugString = "recording";
    widget.StopReplayRecording();
    EXPECT_EQ(widget.mReplayState, 0);
    EXPECT_TRUE(DebugString.empty());
    EXPECT_EQ(QDir(mDir.path()).entryList({QStringLiteral("*.g3dreplay")}).size(), 1);

    // Loading answers the engine's result; the saved file plays its two views.
    asked.clear();
    answer = saved;
    engine.StartRecord();
    EXPECT_TRUE(widget.LoadReplayRecording());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Replay laden"));
    EXPECT_EQ(asked[0].folder, QDir::homePath());
    EXPECT_EQ(asked[0].filter, QStringLiteral("*.g3dreplay"));
    engine.ReplayRewind();
    int index = -1;
    ASSERT_TRUE(engine.GetRecord(&index));
    EXPECT_NEAR(engine.mAbstandErde, 2500.0, 1e-6);
    ASSERT_TRUE(engine.GetRecord(&index));
    EXPECT_NEAR(engine.mAbstandErde, 2600.0, 1e-6);

    const QString broken = mDir.filePath(QStringLiteral("kaputt.g3dreplay"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("xy", 2) == 2);
    file.close();
    answer = broken;
    EXPECT_FALSE(widget.LoadReplayRecording());
    answer.clear();
    EXPECT_FALSE(widget.LoadReplayRecording());
}
