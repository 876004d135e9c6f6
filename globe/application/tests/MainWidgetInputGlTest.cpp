// The main widget's mouse and keyboard on the running globe: the shortcut table, drags by
// the overlay's move modes, the wheel, clicks against drags, Shift picks, held objects, town
// labels and what a press does before the program has started.
#include "CG3DResChild.h"
#include "CG3D_OsmTileQueue.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "CG3D_Engine.h"
#include "CG3D_SymbolTable.h"
#include "CG3D_TownEngine.h"
#include "CG3D_Whiteboard.h"
#include "CGL_ToolDraw.h"
#include "COsmApi.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_VelmoraRavave.h"
#include "CQtFlypathDialog.h"
#include "CQtTabDialog.h"
#include "CQtWerkzeugeDialog.h"
#include "CTown.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "SG3DcomData.h"
#include "SNetworkSettings.h"
#include "MainWidgetSupport.h"
#include "SampleInterface.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

bool GlobalSaveScreen();
void SetGlobalSaveScreen(bool on);

namespace {

class MainWidgetInput : public GlobeProgramTest
{
protected:
    void SetUp() override
    {
        GlobeProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The tiles of the whole globe that come with the program.
        ASSERT_TRUE(QFile::link(SampleGlobeResources() + QStringLiteral("/daten/OsmTilesLevel3"),
                                mResources + QStringLiteral("/daten/OsmTilesLevel3")));
        WriteFile(mResources + QStringLiteral("/daten/config3.txt"),
                  "ATLASCODE\tINT\t570280\nLANGUAGE\tSTR\tGER\nLOCALMAPS\tINT\t1\nGLOBESERVER\tSTR\t127.0.0.1\n"
                  "TOWNLINK_HOST_1_DE\tSTR\thttps://de.lexikon.example\n"
                  "TOWNLINK_HOST_4\tSTR\tftp://wetter.example\n");
        // The view centre at 10 E, 20 N.
        WriteFile(mResources + QStringLiteral("/daten/settings3.txt"),
                  "Landscape\tINT\t1\nLongitude\tDBL\t-100\nLatitude\tDBL\t-20\n");
        TraceRecorder::clear();
        gTownScale = 1.0f;
        CQGL_VelmoraRavave::FullScreenByF1() = false;
        CQGL_VelmoraRavave::FullScreenByF11() = false;
    }

    void TearDown() override
    {
        mWidget.reset();
        GlobalNetworkSettings() = SNetworkSettings();
        gTownScale = 1.0f;
        GlobeProgramTest::TearDown();
    }

    // The widget at 1280 x 720 in run mode, the globe drawn once.
    template <class Widget = CQGL_VelmoraRavave>
    Widget &Start()
    {
        Widget &made = ShowWidget<Widget>();
        Frame(0);
        Frame(2000);
        EXPECT_EQ(mWidget->mAppMode, EAPPMODE_RUN);
        mEngine = mWidget->Engine();
        mOverlay = mWidget->GuiInterface();
        // The main menu comes up over the middle of the globe; the presses here are for the globe.
        if (mWidget->MainDialog())
            mWidget->MainDialog()->hide();
        // The pointer has been over the window: the first move of a run moves nothing.
        Move(QPoint(10, 600));
        return made;
    }

    // The tiles of the view from the program's own level-3 tiles: from then on the position
    // under the pointer is known.
    void LoadTiles()
    {
        mEngine->mReloadCount = 1;
        mWidget->SlotTimer50hz();
        ASSERT_EQ(mWidget->TileQueue()->OsmTileDequeSize(), 0);
        Frame();
    }

    void Frame(qint64 now)
    {
        mNow = now;
        mWidget->updateGL();
        // After the frame that ends the splash, the dialogs its next tick makes and shows.
        mWidget->ShowWindowsAfterFrame();
        // The test's trace hooks answer the window height the engine's hit tests read.
        TraceRecorder::setWindowHeight(GlobalWindowHeightValue());
    }
    void Frame() { Frame(mNow + 16); }

    // The middle of the globe's area, which lies under the panel strip.
    QPoint Centre() const
    {
        return QPoint(mWidget->width() / 2, int((mWidget->height() + GlobalPanelHeight()) / 2));
    }

    void Mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent event(type, at, button, held, modifiers);
        QApplication::sendEvent(mWidget.get(), &event);
    }
    void Down(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void Up(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void Move(const QPoint &at, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, held, modifiers);
    }
    // A press, moves in `steps` to `to`, and the release there.
    void Drag(const QPoint &from, const QPoint &to, int steps = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Move(from);
        Down(from, modifiers);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * i / steps, Qt::LeftButton, modifiers);
        Up(to, modifiers);
    }
    // A press at `from` and one move by `by` with the button held; the release is the caller's.
    void PressAndMove(const QPoint &from, const QPoint &by)
    {
        Move(from);
        Down(from);
        Move(from + by, Qt::LeftButton);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(mWidget.get(), &event);
    }

    // Symbols of one kind in the symbol table, read from the working folder.
    void LoadSymbols()
    {
        ASSERT_TRUE(QDir().mkpath("daten/symbols"));
        QImage sheet(64, 64, QImage::Format_ARGB32);
        sheet.fill(Qt::green);
        ASSERT_TRUE(sheet.save("daten/symbols/icons.png"));
        QFile list("daten/symbols/iconlist.tabsv");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("SYMBOLTYPE\t1\nTEXTURE\t1\ticons.png\nSYMBOL\t1\t1\t0,0,64,64\tBild\tPicture\n");
        list.close();
        ASSERT_TRUE(mEngine->LoadSymbolTable("daten/symbols/iconlist.tabsv"));
    }

    // Where four globe-space corners appear, in widget pixels: the middle of their box, as
    // the hit tests project them (the globe's viewport, the view's matrices).
    QPoint ScreenCentre(const CVector3<double> *corners) const
    {
        const GLint viewport[4] = {0, 0, mWidget->width(), mWidget->height() - int(GlobalPanelHeight())};
        double x = 0.0;
        double y = 0.0;
        for (int i = 0; i < 4; ++i) {
            double wx = 0.0, wy = 0.0, wz = 0.0;
            gluProject(corners[i].x, corners[i].y, corners[i].z, mEngine->mModelview, mEngine->mProjection, viewport,
                       &wx, &wy, &wz);
            x += wx / 4.0;
            y += wy / 4.0;
        }
        return QPoint(int(x), mWidget->height() - int(y));
    }

    // A drawn line from 10 degrees south to 10 degrees north of the view centre.
    CGL_ToolDraw::Polygon *DrawMeridianLine()
    {
        mEngine->SetAktDrawTool(0);
        SToolProperty pen;
        pen.mWidth = 4.0f;
        mEngine->ToolPenDown(&pen);
        for (int step = -10; step <= 10; step += 2)
            mEngine->ToolPenSetVertex(mEngine->mFrontLong, mEngine->mFrontLati + step, 0.0);
        mEngine->ToolPenUp();
        Frame();
        return mEngine->mDrawTool->mPolygonList.back().get();
    }

    CG3D_Engine *mEngine = nullptr;
    CQGL_HRZ_Interface *mOverlay = nullptr;
};

// --- Keys ------------------------------------------------------------------------------------

TEST_F(MainWidgetInput, ShortcutsWithAndWithoutCtrl)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;

    // Auto-rotation: each key with Ctrl switches its own way on, and any way off.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int before, after;
    } rotations[] = {{Qt::Key_4, Qt::ControlModifier, 0, 2}, {Qt::Key_F4, Qt::ControlModifier, 1, 0},
                     {Qt::Key_5, Qt::ControlModifier, 0, 1}, {Qt::Key_F5, Qt::ControlModifier, 2, 0},
                     {Qt::Key_6, Qt::ControlModifier, 0, 3}, {Qt::Key_F6, Qt::ControlModifier, 3, 0},
                     {Qt::Key_6, Qt::ControlModifier, 1, 3}, {Qt::Key_5, Qt::NoModifier, 0, 0},
                     {Qt::Key_F4, Qt::NoModifier, 0, 0},     {Qt::Key_F6, Qt::ShiftModifier, 0, 0}};
    for (const auto &row : rotations) {
        widget.mAutoRotateMode = row.before;
        Key(row.key, row.modifiers);
        EXPECT_EQ(widget.mAutoRotateMode, row.after) << row.key << " " << int(row.modifiers) << " from " << row.before;
    }
    widget.mAutoRotateMode = 0;

    // The number keys press the main menu's profile buttons, when it takes them.
    CQtTabDialog *menu = widget.MainDialog();
    ASSERT_NE(menu, nullptr);
    menu->ActivateProfileSwitch(true);
    Key(Qt::Key_3);
    EXPECT_FLOAT_EQ(engine.mProfileScale, 3.0f);
    Key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(engine.mProfileScale, 1.0f) << "1 does not look at Ctrl";
    Key(Qt::Key_4);
    EXPECT_FLOAT_EQ(engine.mProfileScale, 4.0f);
    EXPECT_EQ(widget.mAutoRotateMode, 0) << "4 without Ctrl is no rotation";
    menu->ActivateProfileSwitch(false);
    Key(Qt::Key_2);
    EXPECT_FLOAT_EQ(engine.mProfileScale, 4.0f) << "the menu did not take it";

    // Town label scale: Ctrl+2, Ctrl+F2 and Ctrl+F1 step it; F2 alone is the centre cross.
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(gTownScale, 1.5f);
    const bool cross = engine.GetFlag(EG3D_FLAG_CROSS);
    Key(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(gTownScale, 2.0f);
    EXPECT_EQ(engine.GetFlag(EG3D_FLAG_CROSS), cross);
    Key(Qt::Key_F2);
    EXPECT_NE(engine.GetFlag(EG3D_FLAG_CROSS), cross);
    Key(Qt::Key_F2);
    EXPECT_EQ(engine.GetFlag(EG3D_FLAG_CROSS), cross);
    EXPECT_FLOAT_EQ(gTownScale, 2.0f);

    // Ctrl+F1: full screen turning about the axis, then the maximised window standing still.
    Key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(gTownScale, 1.0f);
    EXPECT_TRUE(widget.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(widget.mAutoRotateMode, 3);
    Key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FALSE(widget.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(widget.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(widget.mAutoRotateMode, 0);
    Key(Qt::Key_F1);
    EXPECT_FALSE(widget.windowState() & Qt::WindowFullScreen) << "F1 needs Ctrl";
    // Ctrl+F11 has a toggle of its own.
    Key(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_TRUE(widget.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(CQGL_VelmoraRavave::FullScreenByF11());
    EXPECT_FALSE(CQGL_VelmoraRavave::FullScreenByF1());
    Key(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_FALSE(widget.windowState() & Qt::WindowFullScreen);
    widget.showNormal();
    widget.resize(1280, 720);

    // Stereo swap with its message for 200 ticks.
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(widget.StereoSwap());
    EXPECT_EQ(widget.MessageText(), QStringLiteral("StereoSwap on"));
    EXPECT_EQ(widget.MessageCountdown(), 200);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(widget.StereoSwap());
    EXPECT_EQ(widget.MessageText(), QStringLiteral("StereoSwap off"));
    Key(Qt::Key_C);
    EXPECT_FALSE(widget.StereoSwap()) << "C needs Ctrl";

    // The rotation mode, with or without Ctrl.
    Key(Qt::Key_V);
    EXPECT_EQ(engine.mRotationMode, 1);
    EXPECT_EQ(widget.MessageText(), QStringLiteral("Rotation: Betrachter"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(engine.mRotationMode, 0);
    EXPECT_EQ(widget.MessageText(), QStringLiteral("Rotation: Objekt"));
    EXPECT_EQ(widget.MessageCountdown(), 200);

    // Towns, the tiles' outline mode, the test value, the tile information and the save flag.
    const bool towns = widget.mTownsShown;
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_NE(widget.mTownsShown, towns);
    Key(Qt::Key_O);
    EXPECT_NE(widget.mTownsShown, towns) << "O needs Ctrl";
    ASSERT_NE(engine.mOsmApi, nullptr);
    const bool wire = engine.mOsmApi->mWireFrame;
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_NE(engine.mOsmApi->mWireFrame, wire);
    const int test = CQGL_VelmoraRavave::GlobalTestParam();
    Key(Qt::Key_Plus);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Minus);
    EXPECT_EQ(CQGL_VelmoraRavave::GlobalTestParam(), test + 1);
    const bool info = CQGL_VelmoraRavave::GlobalShowTileInfo2();
    Key(Qt::Key_F8);
    EXPECT_EQ(CQGL_VelmoraRavave::GlobalShowTileInfo2(), info);
    Key(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_NE(CQGL_VelmoraRavave::GlobalShowTileInfo2(), info);
    CQGL_VelmoraRavave::GlobalShowTileInfo2() = info;
    SetGlobalSaveScreen(false);
    Key(Qt::Key_F10);
    EXPECT_TRUE(GlobalSaveScreen());
    SetGlobalSaveScreen(false);

    // F3: the view centre on the clipboard, latitude first, six significant digits.
    engine.GotoPosition(13.405, 52.52);
    Key(Qt::Key_F3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("52.52 13.405"));
    engine.GotoPosition(-77.0282137, -12.0431805);
    Key(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("-12.0432 -77.0282"));
}

TEST_F(MainWidgetInput, ShortcutsOfTheToolsAndTheFlight)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;

    // E switches the cutting tool on and off; from another tool the selected line is let go.
    EXPECT_EQ(mOverlay->GetToolMode(), TOOLMODE_CURSOR);
    Key(Qt::Key_E);
    EXPECT_EQ(mOverlay->GetToolMode(), TOOLMODE_SCHNEIDEN);
    EXPECT_EQ(mOverlay->GetPenMode(), 1);
    EXPECT_EQ(mOverlay->GetMoveMode(), 3);
    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(mOverlay->GetToolMode(), TOOLMODE_CURSOR);
    CGL_ToolDraw::Polygon *line = DrawMeridianLine();
    mEngine->mDrawTool->mSelectedPoly = line;
    mOverlay->SetToolMode(TOOLMODE_FREIHAND);
    Key(Qt::Key_E);
    EXPECT_EQ(mOverlay->GetToolMode(), TOOLMODE_SCHNEIDEN);
    EXPECT_EQ(mEngine->mDrawTool->mSelectedPoly, nullptr);

    // Backspace and Delete: the last user text with the text tool, else the selected line.
    const CVector2<double> place(engine.mFrontLong, engine.mFrontLati);
    engine.AddUserText("Erster", &place, 0);
    engine.AddUserText("Zweiter", &place, 0);
    std::vector<SUserText> texts;
    engine.GetUserText(texts);
    ASSERT_EQ(texts.size(), 2u);
    mEngine->mDrawTool->mSelectedPoly = line;
    mOverlay->SetToolMode(TOOLMODE_TEXT);
    Key(Qt::Key_Backspace);
    texts.clear();
    engine.GetUserText(texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(mEngine->mDrawTool->mPolygonList.size(), 1u);
    mOverlay->SetToolMode(TOOLMODE_CURSOR);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(mEngine->mDrawTool->mPolygonList.empty());
    texts.clear();
    engine.GetUserText(texts);
    EXPECT_EQ(texts.size(), 1u);

    // Escape: no flight, nothing; a paused fly path is cancelled.
    Key(Qt::Key_Escape);
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_NONE);
    widget.SlotShowFlypathDialog();
    widget.SlotPauseFlugModus();
    widget.SlotPauseFlugModus();
    ASSERT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_PAUSE);
    Key(Qt::Key_Escape);
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_STOP);
    EXPECT_FALSE(widget.mFlyPathRunning);
    EXPECT_FALSE(widget.MovieRecording());
    widget.SlotCloseFlypathDialog();
}

TEST_F(MainWidgetInput, EscapeAnswersTheEndQuestionWithStay)
{
    CQGL_VelmoraRavave &widget = Start();
    QCloseEvent ask;
    QApplication::sendEvent(&widget, &ask);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_ENDDIALOG);
    Key(Qt::Key_Escape);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_TRUE(widget.isVisible());
    // In the run view Escape is the table's again: the question does not come back.
    Key(Qt::Key_Escape);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
}

TEST_F(MainWidgetInput, AKeyTheTextFieldTakesOnlyRedraws)
{
    CountingWidget &widget = Start<CountingWidget>();
    SG3DcomData field;
    field.mName = "SuchFeld";
    ASSERT_EQ(gReslistInterface->SendCommand(EG3DcomActivateTextfield, &field), 1);
    const int repaints = widget.mRepaints;
    Key(Qt::Key_E);
    EXPECT_EQ(mOverlay->GetToolMode(), TOOLMODE_CURSOR) << "the field took the E";
    Key(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(widget.mAutoRotateMode, 0);
    EXPECT_EQ(widget.mRepaints, repaints + 2);
    // Ctrl alone is no character: the table gets it, and it does nothing there.
    Key(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(widget.mRepaints, repaints + 3);
}

// --- Drags -------------------------------------------------------------------------------------

TEST_F(MainWidgetInput, ADragTurnsByTheOverlaysScaledMovement)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;
    engine.mAbstandErde = 8000.0;
    const QPoint from = Centre() + QPoint(-100, 80);
    Move(from);
    Down(from);
    const double lati = engine.mRotLati;
    const double longi = engine.mRotLong;
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    Move(from + QPoint(40, -20), Qt::LeftButton);
    // 0.25 x 8000 / 8000 degrees per pixel, halved by the turn; up is north.
    EXPECT_FLOAT_EQ(mOverlay->TurnDeltaX(), 10.0f);
    EXPECT_FLOAT_EQ(mOverlay->TurnDeltaY(), 5.0f);
    EXPECT_NEAR(engine.mRotLati - lati, 2.5, 1e-9);
    EXPECT_NEAR(engine.mRotLong - longi, 5.0 / std::cos(lati * M_PI / 180.0), 1e-9);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_NAVIGATING));
    Up(from + QPoint(40, -20));
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_NAVIGATING)) << "the release ends the drag";
    EXPECT_EQ(engine.mReloadCount, 30);

    // The night globe turns only about its axis.
    widget.mNightView = true;
    Move(from);
    Down(from);
    const double nightLati = engine.mRotLati;
    const double nightLong = engine.mRotLong;
    Move(from + QPoint(40, -20), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(engine.mRotLati, nightLati);
    EXPECT_NEAR(engine.mRotLong - nightLong, 5.0 / std::cos(nightLati * M_PI / 180.0), 1e-9);
    Up(from + QPoint(40, -20));
    widget.mNightView = false;

    // The right button turns the globe too, also over the panel's controls.
    const QPoint menu = Placement("MenuButton").center();
    Move(menu);
    Mouse(QEvent::MouseButtonPress, menu, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    const double rightLong = engine.mRotLong;
    Move(menu + QPoint(20, 0), Qt::RightButton);
    EXPECT_NE(engine.mRotLong, rightLong);
    Mouse(QEvent::MouseButtonRelease, menu + QPoint(20, 0), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(mOverlay->RightButtonDown());
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_NAVIGATING));
}

TEST_F(MainWidgetInput, MoveModesTiltRotateAndZoom)
{
    Start();
    CG3D_Engine &engine = *mEngine;
    const QPoint from = Centre() + QPoint(-100, 80);
    const QPoint by(30, -12); // 30 right, 12 up

    // 2: heading by the horizontal pixels, tilt by the vertical ones.
    engine.mTilt = 40.0;
    engine.mRotation = 10.0;
    mOverlay->SetMoveMode(2);
    PressAndMove(from, by);
    EXPECT_DOUBLE_EQ(engine.mRotation, 40.0);
    EXPECT_DOUBLE_EQ(engine.mTilt, 28.0);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_NAVIGATING));
    Move(from + by + QPoint(0, -100), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(engine.mTilt, 0.0) << "never below the horizon's opposite";
    Up(from + by);

    // 5: tilt by a third of the horizontal pixels.
    engine.mTilt = 10.0;
    mOverlay->SetMoveMode(5);
    PressAndMove(from, by);
    EXPECT_DOUBLE_EQ(engine.mTilt, 20.0);
    Up(from + by);

    // 4: the distance grows by the upward pixels in hundredths; a running zoom stops.
    engine.SetAbstandErde(5000.0);
    mWidget->SlotZoomInOut(0);
    ASSERT_EQ(CQGL_VelmoraRavave::ZoomPhase(), 1);
    mOverlay->SetMoveMode(4);
    PressAndMove(from, by);
    EXPECT_DOUBLE_EQ(engine.mAbstandErde, 5000.0 * 1.12);
    EXPECT_EQ(CQGL_VelmoraRavave::ZoomPhase(), 0);
    Move(from + by + QPoint(0, 30), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(engine.mAbstandErde, 5000.0 * 1.12 * 0.7);
    Up(from + by);
    mWidget->SlotZoomInOut(2);

    // A move mode the drag does not know: the box, and nothing moves.
    mOverlay->SetMoveMode(9);
    const double longi = engine.mRotLong;
    const double distance = engine.mAbstandErde;
    QStringList seen;
    QTimer::singleShot(50, [&seen] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen << box->text();
            box->accept();
        }
    });
    PressAndMove(from, by);
    Up(from + by);
    EXPECT_EQ(seen, QStringList{QStringLiteral("Unhandled switch in mGuiInterface->GetMoveMode()")});
    EXPECT_DOUBLE_EQ(engine.mRotLong, longi);
    EXPECT_DOUBLE_EQ(engine.mAbstandErde, distance);
}

TEST_F(MainWidgetInput, TheWhiteboardRingTurnsTheHeading)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;
    widget.mSmartGuiMode = 1;
    mOverlay->SetSmartMode(true);
    mOverlay->Resize(1280.0f, 720.0f);
    const QRect ring = Placement("SbDreh1Bt");
    ASSERT_FALSE(ring.isNull());
    engine.mRotation = 100.0;
    Move(ring.center());
    Down(ring.center());
    EXPECT_EQ(mOverlay->GetMoveMode(), 6);
    // Carried round the ring's centre, the heading follows the pointer's angle about it.
    const CVector2<int> c = CG3D_Whiteboard::RingCentre("SbDrehKnot");
    const QPoint first(c.x + 60, c.y);
    const QPoint second(c.x, c.y + 60);
    float a1 = 0.0f;
    float a2 = 0.0f;
    ASSERT_TRUE(CG3D_Whiteboard::DragAngle(float(first.x()), float(first.y()), float(c.x), float(c.y), &a1));
    ASSERT_TRUE(CG3D_Whiteboard::DragAngle(float(second.x()), float(second.y()), float(c.x), float(c.y), &a2));
    Move(first, Qt::LeftButton);
    const double heading = engine.mRotation;
    Move(second, Qt::LeftButton);
    EXPECT_NEAR(std::remainder(engine.mRotation - heading - (a1 - a2), 360.0), 0.0, 1e-3);
    EXPECT_NE(engine.mRotation, heading);
    EXPECT_GE(engine.mRotation, 0.0);
    EXPECT_LE(engine.mRotation, 360.0);
    Up(second);
}

TEST_F(MainWidgetInput, ToolDragsDrawCutOrTurn)
{
    Start();
    LoadTiles();
    CG3D_Engine &engine = *mEngine;
    const QPoint from = Centre() + QPoint(-60, 0);

    // The measuring tool takes no press: its drags turn the globe.
    mOverlay->SetToolMode(TOOLMODE_MESSEN);
    const double longi = engine.mRotLong;
    Drag(from, from + QPoint(50, 0), 2);
    EXPECT_NE(engine.mRotLong, longi);
    EXPECT_EQ(engine.MessPunkte(), 0) << "a drag is no click";

    // The pen: the press puts it down, every move adds the position under the pointer.
    mOverlay->SetToolMode(TOOLMODE_FREIHAND);
    const size_t lines = engine.mDrawTool->mPolygonList.size();
    const double before = engine.mRotLong;
    Move(from);
    Down(from);
    EXPECT_TRUE(mWidget->PenDown());
    EXPECT_TRUE(mWidget->ClickConsumed());
    ASSERT_EQ(engine.mDrawTool->mPolygonList.size(), lines + 1);
    CGL_ToolDraw::Polygon *stroke = engine.mDrawTool->mPolygonList.back().get();
    for (int step = 1; step <= 4; ++step) {
        Move(from + QPoint(30 * step, 0), Qt::LeftButton);
        Frame();
    }
    EXPECT_GE(stroke->mVertices.size(), 4u);
    EXPECT_TRUE(mWidget->LongLatiValid());
    EXPECT_DOUBLE_EQ(engine.mRotLong, before) << "drawing does not turn the globe";
    // West to east across the view centre.
    EXPECT_LT(stroke->mVertices.front().x, engine.mFrontLong);
    EXPECT_GT(stroke->mVertices.back().x, engine.mFrontLong);
    Up(from + QPoint(120, 0));
    EXPECT_FALSE(mWidget->PenDown());
    EXPECT_EQ(engine.mDrawTool->mCurrentPoly, nullptr);

    // The cutting tool takes a piece out of the line it is dragged across.
    mOverlay->SetToolMode(TOOLMODE_CURSOR);
    engine.mDrawTool->mPolygonList.clear();
    CGL_ToolDraw::Polygon *meridian = DrawMeridianLine();
    const size_t vertices = meridian->mVertices.size();
    Key(Qt::Key_E);
    Drag(Centre() + QPoint(-20, 0), Centre() + QPoint(20, 0), 4);
    Frame();
    size_t left = 0;
    for (const auto &polygon : engine.mDrawTool->mPolygonList) {
        EXPECT_NE(polygon.get(), meridian);
        left += polygon->mVertices.size();
    }
    EXPECT_EQ(engine.mDrawTool->mPolygonList.size(), 2u) << "a northern and a southern piece";
    EXPECT_LT(left, vertices);
}

TEST_F(MainWidgetInput, TheWheelZoomsAndTheZoomKnobFollows)
{
    Start();
    CG3D_Engine &engine = *mEngine;
    const double far = engine.mAbstandErde;
    const double knob = mOverlay->ZoomSliderPos();
    mWidget->SlotZoomInOut(0);
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    QWheelEvent away(QPointF(Centre()), QPointF(mWidget->mapToGlobal(Centre())), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mWidget.get(), &away);
    EXPECT_NEAR(engine.mAbstandErde, far / std::pow(2.0, 1.0 / 8.0), 1e-6) << "away from the user comes closer";
    EXPECT_LT(mOverlay->ZoomSliderPos(), knob);
    EXPECT_DOUBLE_EQ(mOverlay->ZoomSliderPos(), CQGL_HRZ_Interface::ZoomSliderFor(engine.mAbstandErde, engine.mLandscape));
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    EXPECT_EQ(engine.mReloadCount, 30);
    EXPECT_EQ(CQGL_VelmoraRavave::ZoomPhase(), 0) << "the zoom animation stops";
    EXPECT_EQ(mOverlay->String("HoeheStr"), CQGL_HRZ_Interface::HeightText(engine.mAbstandErde));
    QWheelEvent toward(QPointF(Centre()), QPointF(mWidget->mapToGlobal(Centre())), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mWidget.get(), &toward);
    EXPECT_DOUBLE_EQ(engine.mAbstandErde, 12800.0) << "out by a quarter octave, not beyond the whole globe";
}

// --- Clicks and presses ------------------------------------------------------------------------

TEST_F(MainWidgetInput, AClickMeasuresADragDoesNot)
{
    CQGL_VelmoraRavave &widget = Start();
    LoadTiles();
    CG3D_Engine &engine = *mEngine;
    mOverlay->SetToolMode(TOOLMODE_MESSEN);
    Frame();
    const QPoint at = Centre();
    const double longi = engine.mRotLong;
    Drag(at, at + QPoint(2, 0));
    EXPECT_EQ(engine.MessPunkte(), 1) << "a way of 2 pixels is a click";
    EXPECT_FALSE(widget.ClickConsumed()) << "the release starts afresh";
    Drag(at, at + QPoint(3, 0));
    EXPECT_EQ(engine.MessPunkte(), 1) << "3 pixels are a drag";
    EXPECT_NE(engine.mRotLong, longi);
    // Beside the globe, in space, a click measures nothing.
    Drag(QPoint(20, 700), QPoint(20, 700));
    EXPECT_EQ(engine.MessPunkte(), 1);
    // On a control of the panel, neither.
    const QPoint menu = Placement("ResetAngleBt").center();
    Drag(menu, menu);
    EXPECT_EQ(engine.MessPunkte(), 1);
}

TEST_F(MainWidgetInput, APressOnTheControlsEndsTheStroke)
{
    Start();
    CG3D_Engine &engine = *mEngine;
    const QPoint control = Placement("ResetAngleBt").center();
    const QPoint globe = Centre();

    mOverlay->SetToolMode(TOOLMODE_LINIE);
    Move(globe);
    Down(globe);
    EXPECT_TRUE(mWidget->PenDown());
    EXPECT_TRUE(mWidget->ToolActive());
    Up(globe);
    EXPECT_TRUE(mWidget->PenDown()) << "a line stays open between its presses";
    ASSERT_NE(engine.mDrawTool->mCurrentPoly, nullptr);
    EXPECT_FALSE(mOverlay->GetToolNewLine());
    Move(control);
    Down(control);
    EXPECT_FALSE(mWidget->PenDown());
    EXPECT_EQ(engine.mDrawTool->mCurrentPoly, nullptr);
    EXPECT_TRUE(mOverlay->GetToolNewLine());
    Up(control);

    // The fly path being drawn goes on across presses on the controls.
    mOverlay->SetToolMode(TOOLMODE_FLUGPFAD);
    engine.InitFlyTool();
    SToolProperty pen;
    engine.ToolPenDown(&pen);
    ASSERT_NE(engine.mAktDrawTool->mCurrentPoly, nullptr);
    Move(control);
    Down(control);
    EXPECT_NE(engine.mAktDrawTool->mCurrentPoly, nullptr);
    EXPECT_FALSE(mWidget->PenDown());
    Up(control);
}

// Choosing a tool ends what the tool before was doing with the press.
TEST_F(MainWidgetInput, ChoosingAToolEndsTheActiveStroke)
{
    Start();
    mOverlay->SetToolMode(TOOLMODE_LINIE);
    Move(Centre());
    Down(Centre());
    ASSERT_TRUE(mWidget->ToolActive());
    mWidget->SlotSetToolMode(TOOLMODE_FREIHAND);
    EXPECT_FALSE(mWidget->ToolActive());
    Up(Centre());
}

TEST_F(MainWidgetInput, TheLineToolTakesTwoPressesPerLine)
{
    Start();
    LoadTiles();
    CG3D_Engine &engine = *mEngine;
    mOverlay->SetToolMode(TOOLMODE_LINIE);
    const size_t lines = engine.mDrawTool->mPolygonList.size();
    for (int press = 0; press < 4; ++press) {
        const QPoint at = Centre() + QPoint(-60 + 40 * press, 0);
        Move(at);
        Down(at);
        Up(at);
        Frame();
    }
    ASSERT_EQ(engine.mDrawTool->mPolygonList.size(), lines + 2);
    EXPECT_FALSE(engine.mDrawTool->mPolygonList.back()->mVertices.empty());
}

TEST_F(MainWidgetInput, ReleasingAFilledPenStrokeClosesTheShape)
{
    Start();
    LoadTiles();
    CG3D_Engine &engine = *mEngine;
    mOverlay->SetToolMode(TOOLMODE_FREIHAND_FUELL);
    const QPoint c = Centre();
    Move(c);
    Down(c);
    for (const QPoint &p : {QPoint(60, 0), QPoint(60, 60), QPoint(0, 60), QPoint(0, 0)}) {
        Move(c + p, Qt::LeftButton);
        Frame();
    }
    CGL_ToolDraw::Polygon *shape = engine.mDrawTool->mPolygonList.back().get();
    EXPECT_FALSE(shape->mFill);
    Up(c);
    EXPECT_TRUE(shape->mFill) << "the release closed and filled it";
    EXPECT_FALSE(mWidget->ToolActive());
}

TEST_F(MainWidgetInput, PressesOnADialogStayThere)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;
    widget.SlotShowFlypathDialog();
    CQtFlypathDialog *dialog = widget.FlypathDialog();
    ASSERT_TRUE(dialog->isVisible());
    dialog->move(widget.mapToGlobal(QPoint(300, 300)));
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const QRect frame = dialog->frameGeometry();
    const QPoint above = widget.mapFromGlobal(QPoint(frame.center().x(), frame.top() - 15));
    const QPoint farAbove = widget.mapFromGlobal(QPoint(frame.center().x(), frame.top() - 21));
    EXPECT_TRUE(widget.InDialog(above.x(), above.y()));
    EXPECT_FALSE(widget.InDialog(farAbove.x(), farAbove.y()));
    const QPoint left = widget.mapFromGlobal(QPoint(frame.left() - 1, frame.center().y()));
    EXPECT_FALSE(widget.InDialog(left.x(), left.y()));

    const double longi = engine.mRotLong;
    Drag(above, above + QPoint(200, 0), 4);
    EXPECT_DOUBLE_EQ(engine.mRotLong, longi) << "a drag that starts by a dialog never turns the globe";
    dialog->hide();
    EXPECT_FALSE(widget.InDialog(above.x(), above.y()));
    Drag(above, above + QPoint(200, 0), 4);
    EXPECT_NE(engine.mRotLong, longi);
}

TEST_F(MainWidgetInput, MovesAndPressesWaitForTheStart)
{
    CQGL_VelmoraRavave &widget = Start();
    LoadTiles();
    CG3D_Engine &engine = *mEngine;
    mOverlay->SetToolMode(TOOLMODE_MESSEN);
    // Back before the end of the start: the globe stands still and takes no point.
    GlobalSetInitStage(EINITSTAGE_WINDOWSIZE);
    CQGL_VelmoraRavave::ClickTimer().invalidate();
    const double longi = engine.mRotLong;
    Drag(Centre(), Centre() + QPoint(100, 0), 2);
    Drag(Centre(), Centre());
    EXPECT_DOUBLE_EQ(engine.mRotLong, longi);
    EXPECT_EQ(engine.MessPunkte(), 0);
    EXPECT_FALSE(mOverlay->LeftButtonDown());
    EXPECT_TRUE(CQGL_VelmoraRavave::ClickTimer().isValid()) << "the click timer restarts all the same";
    GlobalSetInitStage(EINITSTAGE_INITIALISED);
    Drag(Centre(), Centre() + QPoint(100, 0), 2);
    EXPECT_NE(engine.mRotLong, longi);

    // A press on a dialog does not restart it.
    widget.SlotShowFlypathDialog();
    CQtFlypathDialog *dialog = widget.FlypathDialog();
    dialog->move(widget.mapToGlobal(QPoint(300, 300)));
    QApplication::processEvents();
    const QPoint on = widget.mapFromGlobal(dialog->frameGeometry().center());
    CQGL_VelmoraRavave::ClickTimer().invalidate();
    Down(on);
    EXPECT_FALSE(CQGL_VelmoraRavave::ClickTimer().isValid());
    Up(on);
    EXPECT_TRUE(CQGL_VelmoraRavave::ClickTimer().isValid());
}

// --- Picking and holding -------------------------------------------------------------------

TEST_F(MainWidgetInput, ShiftPicksSymbolsTextsAndLines)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;
    LoadSymbols();
    const QPoint c = Centre();

    // An upright symbol in the middle of the view: Shift selects it and holds it.
    ASSERT_TRUE(engine.AddSymbol(2000, ESYMBOLTYPE_3D));
    CG3D_SymbolEntry *upright = engine.GetSymbolTable()->GetLastEntry();
    upright->mMaxDist = 20000.0f;
    engine.UnselectSymbol();
    Frame();
    ASSERT_TRUE(upright->mFlags & CG3D_SymbolEntry::FLAG_VERTS) << "drawn";
    const QPoint onSymbol = ScreenCentre(upright->mVerts);
    Move(onSymbol);
    Down(onSymbol);
    EXPECT_EQ(engine.GetSelectedSymbolEntry(), nullptr) << "without Shift nothing is selected";
    EXPECT_EQ(widget.mHoldObject, 0);
    Up(onSymbol);
    Down(onSymbol, Qt::ShiftModifier);
    EXPECT_EQ(widget.ClickObject(), 2);
    EXPECT_EQ(widget.mHoldObject, 2);
    EXPECT_EQ(engine.GetSelectedSymbolEntry(), upright);
    EXPECT_TRUE(CQGL_VelmoraRavave::LastClickHitObject());
    EXPECT_TRUE(widget.ClickConsumed());
    Up(onSymbol, Qt::ShiftModifier);
    EXPECT_EQ(widget.mHoldObject, 0);
    engine.DeleteSelectedSymbol();

    // A flat symbol (drawn with the information layer): only the material edition picks it;
    // without Shift a press arms the single click that follows its link.
    engine.SetFlag(EG3D_FLAG_INFOLAYER, true);
    ASSERT_TRUE(engine.AddSymbol(2000, ESYMBOLTYPE_MATERIAL));
    CG3D_SymbolEntry *flat = engine.GetSymbolTable()->GetLastEntry();
    flat->mMaxDist = 20000.0f;
    engine.UnselectSymbol();
    Frame();
    // The flat symbols' hit test counts y from the top, the upright ones' from the bottom:
    // the middle row of the window is the same row both ways.
    const QPoint row(flat->mRect2D.left / 2 + flat->mRect2D.right / 2, mWidget->height() / 2);
    ASSERT_LE(flat->mRect2D.top, row.y());
    ASSERT_GE(flat->mRect2D.bottom, row.y());
    Move(row);
    Down(row);
    EXPECT_EQ(widget.mSingleClickCount, 20);
    EXPECT_EQ(widget.mHoldObject, 0);
    Up(row);
    widget.mSingleClickCount = 0;
    Down(row, Qt::ShiftModifier);
    EXPECT_EQ(widget.mHoldObject, 0);
    EXPECT_EQ(widget.ClickObject(), 0);
    EXPECT_FALSE(flat->mFlags & CG3D_SymbolEntry::FLAG_SELECTED) << "let go again outside the material edition";
    EXPECT_TRUE(CQGL_VelmoraRavave::LastClickHitObject()) << "it was hit all the same";
    Up(row, Qt::ShiftModifier);
    widget.mStartOptions |= ESTART_REDMODE;
    Down(row, Qt::ShiftModifier);
    EXPECT_EQ(widget.mHoldObject, 2);
    EXPECT_EQ(engine.GetSelectedSymbolEntry(), flat);
    EXPECT_TRUE(flat->mFlags & CG3D_SymbolEntry::FLAG_SELECTED);
    Up(row, Qt::ShiftModifier);
    widget.mStartOptions &= uint8_t(~ESTART_REDMODE);
    engine.DeleteSelectedSymbol();
    engine.ClrFlag(EG3D_FLAG_INFOLAYER);

    // A drawn line: picked with the whiteboard dialog moved left and the pen image put away,
    // but not while a fly path is active.
    DrawMeridianLine();
    const QPoint onLine = c + QPoint(0, -40);
    Frame();
    engine.SetFlypathMode(EFLYPATHMODE_PAUSE);
    Move(onLine);
    Down(onLine, Qt::ShiftModifier);
    EXPECT_EQ(widget.mHoldObject, 0) << "no line pick during a fly path";
    Up(onLine, Qt::ShiftModifier);
    engine.SetFlypathMode(EFLYPATHMODE_NONE);
    mOverlay->SetWhiteboardXOffset(0);
    ASSERT_TRUE(Child("SbStiftImg")->Active());
    Down(onLine, Qt::ShiftModifier);
    EXPECT_EQ(widget.ClickObject(), 3);
    EXPECT_EQ(widget.mHoldObject, 3);
    EXPECT_NE(engine.mDrawTool->mSelectedPoly, nullptr);
    EXPECT_EQ(mOverlay->WhiteboardXOffset(), -200);
    EXPECT_FALSE(Child("SbStiftImg")->Active());
    Up(onLine, Qt::ShiftModifier);
    // Beside everything, a Shift press lets go of what was selected.
    Down(QPoint(20, 700), Qt::ShiftModifier);
    EXPECT_EQ(engine.mDrawTool->mSelectedPoly, nullptr);
    EXPECT_FALSE(CQGL_VelmoraRavave::LastClickHitObject());
    Up(QPoint(20, 700), Qt::ShiftModifier);

    // A user text, picked somewhere on its label by the view centre.
    engine.mDrawTool->mPolygonList.clear();
    engine.mDrawTool->mSelectedPoly = nullptr;
    const CVector2<double> place(engine.mFrontLong, engine.mFrontLati);
    engine.AddUserText("Ortsname", &place, 0);
    Frame();
    QPoint onText;
    for (int dy = -16; dy <= 16 && onText.isNull(); dy += 8) {
        for (int dx = -80; dx <= 80 && onText.isNull(); dx += 8) {
            const QPoint at = c + QPoint(dx, dy);
            Move(at);
            Down(at, Qt::ShiftModifier);
            if (widget.ClickObject() == 1)
                onText = at;
            Up(at, Qt::ShiftModifier);
        }
    }
    ASSERT_FALSE(onText.isNull()) << "the user text is picked on its label";
    Down(onText, Qt::ShiftModifier);
    EXPECT_EQ(widget.mHoldObject, 1);
    EXPECT_EQ(widget.mClickObject, 1);
    Up(onText, Qt::ShiftModifier);

    // The second test answers only with Shift.
    Move(onText, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_TRUE(widget.TestObjectClicked2(onText.x(), onText.y()));
    Move(onText);
    EXPECT_FALSE(widget.TestObjectClicked2(onText.x(), onText.y()));
    EXPECT_FALSE(widget.TestObjectClicked(onText.x(), onText.y()));
}

TEST_F(MainWidgetInput, LinePicksOnTheToolsDeletePageAndUnderTheFlypathDialog)
{
    CQGL_VelmoraRavave &widget = Start();
    DrawMeridianLine();
    const QPoint onLine = Centre() + QPoint(0, -40);

    // On the tools dialog's delete page the pick leaves the whiteboard dialog and the pen.
    CQtWerkzeugeDialog *tools = widget.WerkzeugeDialog();
    ASSERT_NE(tools, nullptr);
    tools->show();
    tools->move(widget.mapToGlobal(QPoint(1000, 450)));
    tools->SetCurrentIndex(5);
    mOverlay->SetWhiteboardXOffset(0);
    Move(onLine);
    Down(onLine, Qt::ShiftModifier);
    EXPECT_EQ(widget.ClickObject(), 3);
    EXPECT_EQ(mOverlay->WhiteboardXOffset(), 0);
    EXPECT_TRUE(Child("SbStiftImg")->Active());
    Up(onLine, Qt::ShiftModifier);
    tools->hide();

    // Under the fly-path dialog the second test says no; the first still picks.
    widget.SlotShowFlypathDialog();
    widget.FlypathDialog()->move(widget.mapToGlobal(QPoint(1000, 450)));
    mEngine->SetAktDrawTool(0);
    Move(onLine, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_FALSE(widget.TestObjectClicked2(onLine.x(), onLine.y()));
    EXPECT_TRUE(widget.TestObjectClicked(onLine.x(), onLine.y()));
    widget.FlypathDialog()->hide();
    EXPECT_TRUE(widget.TestObjectClicked2(onLine.x(), onLine.y()));
}

TEST_F(MainWidgetInput, ModifyObjectTurnsTheGlobeOrChangesThePick)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;
    engine.mAbstandErde = 4000.0;
    const double s = 0.5;
    const struct {
        int kind;
        double dLon, dLat;
    } turns[] = {{5, -s, 0.0}, {6, s, 0.0}, {7, 0.0, s}, {8, 0.0, -s}};
    for (const auto &turn : turns) {
        engine.GotoPosition(10.0, 20.0);
        engine.mRotation = 0.0;
        const double lati = engine.mRotLati;
        const double longi = engine.mRotLong;
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        widget.mHoldAction.StartButtonHoldAction(turn.kind);
        widget.ModifyObject();
        EXPECT_NEAR(engine.mRotLati - lati, turn.dLat * 0.5, 1e-9) << turn.kind;
        EXPECT_NEAR(engine.mRotLong - longi, turn.dLon * 0.5 / std::cos(lati * M_PI / 180.0), 1e-9) << turn.kind;
        EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW)) << turn.kind;
    }

    // Kinds 1 to 4 change the symbol or the text the last pick took.
    LoadSymbols();
    ASSERT_TRUE(engine.AddSymbol(2000, ESYMBOLTYPE_3D));
    CG3D_SymbolEntry *symbol = engine.GetSelectedSymbolEntry();
    ASSERT_NE(symbol, nullptr);
    widget.mClickObject = 2;
    const float scale = float(symbol->mScale);
    widget.mHoldAction.StartButtonHoldAction(EMODIFY_ENLARGE);
    widget.ModifyObject();
    EXPECT_GT(float(symbol->mScale), scale);
    widget.mClickObject = 0;
    const float enlarged = float(symbol->mScale);
    widget.ModifyObject();
    EXPECT_FLOAT_EQ(float(symbol->mScale), enlarged) << "nothing picked, nothing changed";
    widget.mHoldAction.FinishButtonHoldAction();
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    widget.ModifyObject();
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW)) << "every call draws again";
}

TEST_F(MainWidgetInput, HeldObjectsFollowTheCursor)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;
    CGL_ToolDraw::Polygon *line = DrawMeridianLine();
    engine.mDrawTool->mSelectedPoly = line;
    const double firstLon = line->mVertices.front().x;
    const double firstLat = line->mVertices.front().y;
    widget.mHoldObject = 3;
    widget.mPrevCursorStale = true;
    widget.mCursorPos = {12.0, 21.0, 0.0};
    const double longi = engine.mRotLong;
    Move(Centre() + QPoint(5, 0), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(line->mVertices.front().x, firstLon) << "stale: nothing moves";
    widget.mPrevCursorPos = {12.0, 21.0, 0.0};
    widget.mPrevCursorStale = false;
    // The cursor position is looked up under the pointer at the move.
    Move(Centre() + QPoint(10, 0), Qt::LeftButton);
    ASSERT_TRUE(widget.LongLatiValid());
    const CQGL_VelmoraRavave::SCursorPos under = widget.mCursorPos;
    EXPECT_NEAR(line->mVertices.front().x, firstLon + under.mLongitude - 12.0, 1e-9);
    EXPECT_NEAR(line->mVertices.front().y, firstLat + under.mLatitude - 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(widget.mPrevCursorPos.mLongitude, under.mLongitude);
    Move(Centre() + QPoint(10, 0), Qt::LeftButton);
    EXPECT_NEAR(line->mVertices.front().x, firstLon + under.mLongitude - 12.0, 1e-9) << "no new cursor movement";
    EXPECT_DOUBLE_EQ(engine.mRotLong, longi) << "a held object does not turn the globe";
    widget.mHoldObject = 0;
}

// A symbol held with Shift stays under the pointer after every move of a drag. It moved by
// the cursor position the last frame had found, where the pointer was one move before, and
// so trailed the pointer by a move.
TEST_F(MainWidgetInput, AHeldSymbolStaysUnderThePointer)
{
    CQGL_VelmoraRavave &widget = Start();
    CG3D_Engine &engine = *mEngine;
    LoadTiles();
    LoadSymbols();
    // Placed as the tools' symbol page places it: the symbol tool is on.
    mOverlay->SetToolMode(TOOLMODE_SYMBOL);
    ASSERT_TRUE(engine.AddSymbol(2000, ESYMBOLTYPE_3D));
    CG3D_SymbolEntry *symbol = engine.GetSymbolTable()->GetLastEntry();
    symbol->mMaxDist = 20000.0f;
    engine.UnselectSymbol();
    Frame();
    ASSERT_TRUE(symbol->mFlags & CG3D_SymbolEntry::FLAG_VERTS) << "drawn";
    const QPoint from = ScreenCentre(symbol->mVerts);
    const QPoint path[] = {from, from + QPoint(15, 0), from + QPoint(30, 12), from + QPoint(30, 40),
                           from + QPoint(-20, 25)};
    // Where the globe lies under each point of the path: the picking pass of the view as drawn.
    std::vector<CVector2<double>> under;
    for (const QPoint &at : path) {
        mWidget->makeCurrent();
        engine.StartModelView();
        engine.StandardTransformation3D();
        engine.GetMatrices();
        int x = 0, y = 0;
        CG3D_Engine::MouseCoordinatesToOpenGL(at.x(), at.y(), &x, &y);
        CVector2<double> place;
        CSegment segment;
        short height = 0;
        ASSERT_TRUE(engine.GetCursorSegmentOsm(x, y, &segment, &place.x, &place.y, &height))
            << "the globe lies under the path";
        under.push_back(place);
    }

    Move(from, Qt::NoButton, Qt::ShiftModifier);
    Frame();
    Down(from, Qt::ShiftModifier);
    ASSERT_EQ(widget.mHoldObject, 2);
    Frame(); // the frame after the press knows where the press was
    const CVector3<double> start = symbol->mPos;
    for (size_t i = 1; i < std::size(path); ++i) {
        Move(path[i], Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_NEAR(symbol->mPos.x - start.x, under[i].x - under[0].x, 1e-6) << "step " << i;
        EXPECT_NEAR(symbol->mPos.y - start.y, under[i].y - under[0].y, 1e-6) << "step " << i;
        Frame();
    }
    Up(path[std::size(path) - 1], Qt::ShiftModifier);
    EXPECT_NE(symbol->mPos.x, start.x) << "the drag moved it";
}

// --- Town labels -------------------------------------------------------------------------------

TEST_F(MainWidgetInput, AClickOnATownLabelOpensItsPage)
{
    CQGL_VelmoraRavave &widget = Start();
    LoadTiles();
    CG3D_Engine &engine = *mEngine;
    UrlSpy spy;
    for (const char *scheme : {"https", "http", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &spy, "open");

    // A town at the view centre, drawn as the run view draws the labels.
    for (int flag = EG3D_FLAG_TOWNS_3MILLION; flag <= EG3D_FLAG_TOWNS_BELOW20000; ++flag)
        engine.SetFlag(flag, true);
    engine.ClrFlag(EG3D_FLAG_CAPITALS);
    engine.ClrFlag(EG3D_FLAG_REGIONAL_CAPITALS);
    engine.SetFlag(EG3D_FLAG_TOWNNAMES, true);
    auto *town = new CTown;
    town->mId = 4711;
    town->SetNameAndPopulation("Frankfurt am Main (Oder)", 5000000);
    town->mLongitude = float(engine.mFrontLong);
    town->mLatitude = float(engine.mFrontLati);
    town->mFontTableau = &engine.mTownEngine->mFontTableau1;
    town->CalcRect();
    const CSegment segment(0, 0, 0, 9);
    engine.mTownEngine->InsertSegment(segment);
    ASSERT_TRUE(engine.mTownEngine->AddTown(town));
    engine.mTownEngine->CreateDrawingVector({segment}, 0);
    widget.mTownsShown = true;
    Frame();
    ASSERT_FALSE(engine.mTownEngine->Labels().empty());
    const CRectT<float> &label = engine.mTownEngine->Labels()[0].mRect;
    const QPoint on(int((label.left + label.right) / 2), int(mWidget->height() - (label.top + label.bottom) / 2));
    CTown *hit = nullptr;
    ASSERT_TRUE(engine.InTown(on.x(), on.y(), &hit));

    engine.SetFlag(EG3D_FLAG_INTERACTIONS, true);
    mOverlay->SetLinkMode(ELINKMODE_LEXICON);
    Drag(on, on + QPoint(2, 0));
    ASSERT_EQ(spy.mOpened.size(), 1);
    EXPECT_EQ(spy.mOpened[0].toEncoded(), "https://de.lexikon.example/wiki/Frankfurt%20am%20Main");
    // A drag of 3 pixels is no click.
    Drag(on, on + QPoint(3, 0));
    EXPECT_EQ(spy.mOpened.size(), 1);

    // The link uses the click up: the measuring tool sets no point.
    mOverlay->SetToolMode(TOOLMODE_MESSEN);
    Drag(on, on);
    EXPECT_EQ(spy.mOpened.size(), 2);
    EXPECT_EQ(engine.MessPunkte(), 0);

    // A site with another scheme opens nothing and says so in the error log.
    mOverlay->SetLinkMode(ELINKMODE_WEATHER);
    Drag(on, on);
    EXPECT_EQ(spy.mOpened.size(), 2);
    QFile log(mDir.filePath(QStringLiteral("log")) + QStringLiteral("/VelmoraRavaveOnline_debug_error.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("TOWNLINK_HOST_4"));
    EXPECT_EQ(engine.MessPunkte(), 0);

    // The globe server's town page by the town's number.
    mOverlay->SetLinkMode(ELINKMODE_CHANGETOWN);
    Drag(on, on);
    ASSERT_EQ(spy.mOpened.size(), 3);
    EXPECT_EQ(spy.mOpened[2].toEncoded(), "https://127.0.0.1/cgi-bin/towns/findtown10?id=4711");

    // Interactions off: the label is no link, the click measures.
    engine.ClrFlag(EG3D_FLAG_INTERACTIONS);
    Drag(on, on);
    EXPECT_EQ(spy.mOpened.size(), 3);
    EXPECT_EQ(engine.MessPunkte(), 1);
    for (const char *scheme : {"https", "http", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// A town name written where a degree label lies stays whole and in its own colour: the label
// goes under it. (Over it, a grey "15°" across the letters made "Berlin" read "Beriin"; under
// it, the names took the labels' grey.)
TEST_F(MainWidgetInput, TownNamesLieOverTheDegreeLabels)
{
    CQGL_VelmoraRavave &widget = Start();
    LoadTiles();
    CG3D_Engine &engine = *mEngine;
    for (int flag = EG3D_FLAG_TOWNS_3MILLION; flag <= EG3D_FLAG_TOWNS_BELOW20000; ++flag)
        engine.SetFlag(flag, true);
    engine.ClrFlag(EG3D_FLAG_CAPITALS);
    engine.ClrFlag(EG3D_FLAG_REGIONAL_CAPITALS);
    engine.SetFlag(EG3D_FLAG_TOWNNAMES, true);
    engine.SetFlag(EG3D_FLAG_GRADNETZ, true);
    widget.mTownsShown = false;
    Frame();
    // The degree label nearest to the view centre.
    const auto away = [&engine](const SGradnetzText &text) {
        return std::abs(text.mLongitude - engine.mFrontLong) + std::abs(text.mLatitude - engine.mFrontLati);
    };
    const SGradnetzText *degree = nullptr;
    for (const SGradnetzText &text : engine.mGradnetz->mTexts)
        if (text.mVisible && (!degree || away(text) < away(*degree)))
            degree = &text;
    ASSERT_NE(degree, nullptr);

    // A long name whose point is the label's: the name runs across the label.
    auto *town = new CTown;
    town->mId = 815;
    town->SetNameAndPopulation("Berlinmmmmmmmmmmmmmm", 5000000);
    town->mLongitude = degree->mLongitude;
    town->mLatitude = degree->mLatitude;
    town->mFontTableau = &engine.mTownEngine->mFontTableau1;
    town->CalcRect();
    const CSegment segment(0, 0, 0, 9);
    engine.mTownEngine->InsertSegment(segment);
    ASSERT_TRUE(engine.mTownEngine->AddTown(town));

    // The same view four times: neither, the degree labels alone, the name alone, both.
    const auto frame = [&](bool degrees, bool towns) {
        engine.SetFlag(EG3D_FLAG_GRADNETZ, degrees);
        widget.mTownsShown = towns;
        engine.mTownEngine->CreateDrawingVector({segment}, 0);
        Frame();
        return widget.grabFrameBuffer().convertToFormat(QImage::Format_RGB32);
    };
    const QImage neither = frame(false, false);
    const QImage degrees = frame(true, false);
    const QImage name = frame(false, true);
    const QImage both = frame(true, true);
    ASSERT_FALSE(engine.mTownEngine->Labels().empty());
    const CRectT<float> &rect = engine.mTownEngine->Labels()[0].mRect;
    const QRect label = QRect(QPoint(int(rect.left), mWidget->height() - int(rect.top)),
                              QPoint(int(rect.right), mWidget->height() - int(rect.bottom)))
                            .normalized()
                            .intersected(neither.rect());
    // The name's own white pixels, where the glyphs cover what lies under them.
    int covered = 0;
    int underLabel = 0;
    int changed = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            if (name.pixel(x, y) != qRgb(255, 255, 255) || neither.pixel(x, y) == name.pixel(x, y))
                continue;
            ++covered;
            underLabel += degrees.pixel(x, y) != neither.pixel(x, y);
            changed += both.pixel(x, y) != name.pixel(x, y);
        }
    ASSERT_GT(covered, 50);
    // Without a degree label under the name the test would show nothing.
    ASSERT_GT(underLabel, 5);
    EXPECT_EQ(changed, 0) << "of " << underLabel << " pixels of the name over a degree label";
}

} // namespace

