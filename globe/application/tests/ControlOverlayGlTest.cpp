// The control overlay on the generated interface at 1280 x 720: every control of the desktop
// panel and of the whiteboard face reaches its signal or changes the view, the sliders and
// the turning ring drive the engine, the button flash, the tool state the whiteboard keeps,
// the legend schemes, the cut-outs and the web pages the help and school-search buttons open.
#include "CConfig.h"
#include "CG3DResChild.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "CG3DResourceImage.h"
#include "CG3DStatus.h"
#include "CG3D_Engine.h"
#include "CG3D_Whiteboard.h"
#include "CQGL_HRZ_Interface.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "SG3DcomData.h"
#include "SHRZ_Context.h"
#include "SNetworkSettings.h"
#include "MainWidgetSupport.h"
#include "SampleInterface.h"

#include <QDesktopServices>
#include <QDir>
#include <QOpenGLFramebufferObject>
#include <QRect>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Every signal the overlay sends, as one line each: "name" or "name:arguments".
class SignalLog : public QObject
{
    Q_OBJECT
public:
    // Every connection names this object as its receiver, so destroying the log also ends the
    // logging. The overlay need not know about it.
    explicit SignalLog(CQGL_HRZ_Interface &o)
    {
        using I = CQGL_HRZ_Interface;
        // Serves the signals without arguments. The lambda keeps only the pointer to the name,
        // which is enough because the callers pass string literals.
        const auto plain = [this, &o](void (I::*signal)(), const char *name) {
            connect(&o, signal, this, [this, name] { mLines << QString::fromLatin1(name); });
        };
        plain(&I::SignalSucheButton, "SucheButton");
        plain(&I::SignalSwitchProfiles, "SwitchProfiles");
        plain(&I::SignalQuit, "Quit");
        plain(&I::SignalShowFlypathDialog, "ShowFlypathDialog");
        plain(&I::SignalTrafficSignsClicked, "TrafficSignsClicked");
        plain(&I::SignalMaterialButtonClicked, "MaterialButtonClicked");
        plain(&I::SignalSwitchAutoRotate, "SwitchAutoRotate");
        plain(&I::SignalDeleteLast, "DeleteLast");
        plain(&I::SignalCloseFlugDialog, "CloseFlugDialog");
        plain(&I::SignalScreenCaptureToMeeting, "ScreenCaptureToMeeting");
        plain(&I::SignalShowMainMenu, "ShowMainMenu");
        plain(&I::SignalShowToolMenu, "ShowToolMenu");
        plain(&I::SignalSucheOkButton, "SucheOkButton");
        // The bool is written as a number, so a yes becomes "JaNein:1".
        connect(&o, &I::SignalJaNeinButton, this,
                [this](bool yes) { mLines << QStringLiteral("JaNein:%1").arg(yes); });
        connect(&o, &I::SignalZoomInOut, this, [this](int type) { mLines << QStringLiteral("ZoomInOut:%1").arg(type); });
        // The four colour values are turned into text during the call, so the pointer is not kept.
        // The fifth number is the whiteboard flag: "1,0.5,0,1,1" is a colour of 1, 0.5, 0, 1 sent
        // for the whiteboard.
        connect(&o, &I::SignalSetToolColor, this, [this](const float *c, bool whiteboard) {
            mLines << QStringLiteral("SetToolColor:%1,%2,%3,%4,%5").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]).arg(whiteboard);
        });
        connect(&o, &I::SignalSetToolLineWidth, this,
                [this](float width) { mLines << QStringLiteral("SetToolLineWidth:%1").arg(width); });
        connect(&o, &I::SignalSetToolTransparency, this,
                [this](float value) { mLines << QStringLiteral("SetToolTransparency:%1").arg(value); });
        // The signal is overloaded, so the variant with the page argument has to be picked
        // explicitly.
        connect(&o, QOverload<ETabToolPage>::of(&I::SignalActivateToolPage), this,
                [this](ETabToolPage page) { mLines << QStringLiteral("ActivateToolPage:%1").arg(int(page)); });
        connect(&o, &I::SignalStartHoldAction, this,
                [this](EModifyMode mode) { mLines << QStringLiteral("StartHoldAction:%1").arg(int(mode)); });
    }
    // Returns the lines and empties the log in one step, so the next check sees only what was sent
    // after this one.
    QStringList Take() { return std::exchange(mLines, QStringList()); }

private:
    QStringList mLines;
};

// A main widget in miniature: some of the slots the overlay's signals look for.
class SlotOwner : public QObject
{
    Q_OBJECT
public:
    int mMenus = 0;
    QList<bool> mAnswers;
public slots:
    void SlotShowMainMenu() { ++mMenus; }
    void SlotJaNeinButton(bool yes) { mAnswers << yes; }
};

// Asks the global interface by name rather than the overlay, and reads the answer from the same
// structure it sent. Exactly 1 counts as pressed.
bool Pressed(const char *name)
{
    SG3DcomData button;
    button.mName = name;
    gReslistInterface->SendCommand(EG3DcomGetButton, &button);
    return button.mFlags == 1;
}

// Gives each test a new engine, overlay and signal log at 1280 x 720 in the running mode, with a
// temporary directory holding the sample interface as the current one. Load can be called again
// inside a test to start over with another pixel ratio, main widget or language.
class ControlOverlayGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the engine and the overlay live entirely
        // within its context.
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        ASSERT_TRUE(LinkSampleInterface(mDir.path()));
        mSavedCurrent = QDir::currentPath();
        // The switch comes before Load, so relative paths used while loading resolve inside the
        // temporary directory.
        QDir::setCurrent(mDir.path());
        mContext.mAppMode = EAPPMODE_RUN;
        Load(1.0f);
    }

    void TearDown() override
    {
        // The overlay holds a plain pointer to the engine, so it has to go before the engine does.
        mLog.reset();
        mOverlay.reset();
        mEngine.reset();
        // The scale factor and the panel height are process-wide. Without this, a test that loaded
        // at factor 2 would change the layout of the next one.
        SetGlobalRetinaScaleFactor(1.0f);
        GlobalSetPanelHeight(0.0f);
        // The process leaves the temporary directory before mDir's destructor deletes it; some
        // systems refuse to remove a current directory.
        QDir::setCurrent(mSavedCurrent);
        GlTestContext::TearDown();
    }

    // The factor goes into both the global scale and the size passed to Init, so 2 lays the
    // interface out at 2560 x 1440.
    void Load(float factor, QObject *mainWidget = nullptr, int language = 0)
    {
        // Log and overlay are dropped before the assignment to mEngine below destroys the engine
        // they were built on.
        mLog.reset();
        mOverlay.reset();
        // Set before the overlay is constructed and initialised, so that loading already sees the
        // new factor.
        SetGlobalRetinaScaleFactor(factor);
        mEngine = std::make_unique<CG3D_Engine>();
        mOverlay = std::make_unique<CQGL_HRZ_Interface>(mEngine.get(), mainWidget);
        mOverlay->Init(1280.0f * factor, 720.0f * factor, language);
        ASSERT_FALSE(Placement("ZoomSlider").isNull()) << "the generated interface is loaded";
        // One frame: images know where they were drawn.
        mOverlay->Draw();
        // Created last, so signals sent during Init or the first frame do not show up in a test's
        // log.
        mLog = std::make_unique<SignalLog>(*mOverlay);
    }

    // A press and its release at the centre of a control; whether the overlay took it.
    bool Click(const char *name)
    {
        // The position is looked up anew for each click, because a layout may have moved the
        // control since the last one.
        const QPoint at = Placement(name).center();
        EXPECT_FALSE(Placement(name).isNull()) << name;
        const bool taken = mOverlay->LeftMouseButtonDown(at.x(), at.y(), mContext);
        // The release follows even when the press was not taken, so no held state leaks into the
        // next click. The result is that of the press alone.
        mOverlay->LeftMouseButtonUp(at.x(), at.y());
        return taken;
    }

    // A press on a control, a move by `by` and the release.
    void Drag(const char *name, const QPoint &by, const QPoint &grip = QPoint())
    {
        // A null point, the default, means the control's centre; a grip at exactly (0, 0)
        // therefore cannot be asked for.
        const QPoint from = (grip.isNull() ? Placement(name).center() : grip);
        // The pointer is brought to the starting point first, so the later move is measured from
        // the press and not from wherever the last action ended.
        mOverlay->MouseMove(from.x(), from.y(), mContext);
        ASSERT_TRUE(mOverlay->LeftMouseButtonDown(from.x(), from.y(), mContext)) << name;
        ASSERT_EQ(mOverlay->ActiveSlider(), name);
        mOverlay->MouseMove(from.x() + by.x(), from.y() + by.y(), mContext);
        mOverlay->LeftMouseButtonUp(from.x() + by.x(), from.y() + by.y());
    }

    QTemporaryDir mDir;
    QString mSavedCurrent;
    SHRZ_Context mContext;
    // Declared before the overlay, so that even plain member destruction, which runs in reverse
    // order, removes the overlay first.
    std::unique_ptr<CG3D_Engine> mEngine;
    std::unique_ptr<CQGL_HRZ_Interface> mOverlay;
    std::unique_ptr<SignalLog> mLog;
};

TEST_F(ControlOverlayGl, EveryPanelControlReachesItsSignal)
{
    // The numbers after StartHoldAction are the EModifyMode values as integers.
    const struct {
        const char *control;
        const char *signal;
    } rows[] = {
        {"MenuButton", "ShowMainMenu"},
        {"ToolsButton", "ShowToolMenu"},
        {"ProfileButton", "SwitchProfiles"},
        {"FlypathBt", "ShowFlypathDialog"},
        {"AutoRotateBt", "SwitchAutoRotate"},
        {"SucheOkButton", "SucheOkButton"},
        {"MaterialButton", "MaterialButtonClicked"},
        {"VerkehrsZeichBt", "TrafficSignsClicked"},
        {"PfeilLinksBt", "StartHoldAction:5"},
        {"PfeilRechtsBt", "StartHoldAction:6"},
        {"PfeilObenBt", "StartHoldAction:7"},
        {"PfeilUntenBt", "StartHoldAction:8"},
    };
    for (const auto &row : rows) {
        EXPECT_TRUE(Click(row.control)) << row.control;
        // The log must hold exactly this one line, so a control that sent its signal twice, or a
        // second one with it, would fail.
        EXPECT_EQ(mLog->Take(), QStringList{QString::fromLatin1(row.signal)}) << row.control;
    }
    // Read after the four arrow buttons were clicked too, so it also shows that they leave the
    // chosen tool alone.
    EXPECT_EQ(mOverlay->GetToolMode(), 8) << "the traffic signs are placed with the symbol tool";

    // Outside the running globe a press on the panel is taken but starts nothing.
    mContext.mAppMode = EAPPMODE_STARTSCREEN;
    // The signs button was among the rows before; here only the taking of the press and the silent
    // log matter.
    for (const auto &row : rows)
        EXPECT_TRUE(Click(row.control)) << row.control;
    EXPECT_TRUE(mLog->Take().isEmpty());

    // Beside the controls the press belongs to the globe.
    mContext.mAppMode = EAPPMODE_RUN;
    EXPECT_FALSE(mOverlay->LeftMouseButtonDown(640, 400, mContext));
    mOverlay->LeftMouseButtonUp(640, 400);
    EXPECT_TRUE(mLog->Take().isEmpty());
}

TEST_F(ControlOverlayGl, EndQuestionAnswersInEveryMode)
{
    mContext.mAppMode = EAPPMODE_ENDDIALOG;
    mOverlay->LoadTableau("TabEnd", true);
    CG3DResHelper::InterfaceActivateKnot("EndKnot", true);
    // Lays out the newly loaded tableau, so that Placement finds the two buttons where they will
    // be clicked.
    mOverlay->Resize(1280.0f, 720.0f);
    EXPECT_TRUE(Click("JaButton"));
    EXPECT_EQ(mLog->Take(), QStringList{"JaNein:1"});
    EXPECT_TRUE(Click("NeinButton"));
    EXPECT_EQ(mLog->Take(), QStringList{"JaNein:0"});
}

TEST_F(ControlOverlayGl, APressActsTwiceOnTheControl)
{
    // A plain button switched on by the first click is switched off by the second.
    ASSERT_FALSE(Pressed("MenuButton"));
    // A single Click runs through both steps, on and off again, so the button ends released as it
    // began.
    Click("MenuButton");
    EXPECT_FALSE(Pressed("MenuButton"));
    // A radio button of the whiteboard stays on.
    mOverlay->SetSmartMode(true);
    mOverlay->Resize(1280.0f, 720.0f);
    ASSERT_FALSE(Pressed("SbStrich2Bt"));
    // SbStrich1Bt is the width the whiteboard starts with, so its release below is a real change
    // and not its resting state.
    Click("SbStrich2Bt");
    EXPECT_TRUE(Pressed("SbStrich2Bt"));
    EXPECT_FALSE(Pressed("SbStrich1Bt")) << "the other width of its group is released";
}

TEST_F(ControlOverlayGl, NorthAndAngleResetAreOffOnTheNightGlobe)
{
    // Rotation, tilt and slider are set again in each round, so the day round cannot profit from
    // values left by the night round.
    for (const bool night : {true, false}) {
        mContext.mNightView = night;
        mEngine->mRotation = 30.0;
        mEngine->mTilt = 20.0;
        mOverlay->SetKippSlider(20.0f);
        Click("ResetNorthBt");
        Click("ResetAngleBt");
        EXPECT_DOUBLE_EQ(mEngine->mRotation, night ? 30.0 : 0.0) << night;
        EXPECT_DOUBLE_EQ(mEngine->mTilt, night ? 20.0 : 0.0) << night;
        // The slider holds the tilt as a share of 90 degrees: 20 becomes about 0.222.
        EXPECT_FLOAT_EQ(mOverlay->KippSliderValue(), night ? 20.0f / 90.0f : 0.0f) << night;
    }
    // The last round was the day one, so the north button has also set the ring back.
    EXPECT_FLOAT_EQ(mOverlay->RingAngle(), 0.0f);
}

TEST_F(ControlOverlayGl, ZoomSliderSetsTheDistanceAndTheTexts)
{
    mEngine->mAbstandErde = 12800.0;
    // Carries the engine's distance over to the knob; without it the drag would start from a knob
    // that does not match the 12800.
    mOverlay->SetZoomSlider();
    mOverlay->Resize(1280.0f, 720.0f); // the knob moves at the next layout
    // Cleared so that finding the flag set afterwards proves that the drag asked for the redraw.
    mEngine->ClrFlag(EG3D_FLAG_REDRAW);
    Drag("ZoomSlider", QPoint(0, -80));
    const double km = mEngine->mAbstandErde;
    EXPECT_LT(km, 12800.0);
    // The distance must be the one the static mapping gives for the knob's final position. The
    // nearest distance, the landscape and the high-resolution box enter the mapping, so they are
    // taken from the same engine.
    EXPECT_NEAR(km, CQGL_HRZ_Interface::ZoomDistanceFor(mOverlay->ZoomSliderPos(), mEngine->GetAbstandMin(),
                                                        mEngine->mLandscape, mEngine->mInHighResBox),
                1e-6);
    for (const int flag : {EG3D_FLAG_DISTANCE, EG3D_FLAG_NAVIGATING, EG3D_FLAG_REDRAW})
        EXPECT_TRUE(mEngine->GetFlag(flag)) << flag;
    EXPECT_EQ(mOverlay->String("HoeheStr"), CQGL_HRZ_Interface::HeightText(km));
    EXPECT_EQ(mOverlay->String("LongStr"), CQGL_HRZ_Interface::LongitudeText(mEngine->mFrontLong));
    EXPECT_TRUE(mOverlay->ResetZoom()) << "the release lays the labels out for the new distance";
    // This second distance holds the value from before the drag, although mAbstandErde has moved
    // on.
    EXPECT_DOUBLE_EQ(mEngine->mAbstandErdeZoom, 12800.0);
    EXPECT_TRUE(mOverlay->ActiveSlider().empty());
}

TEST_F(ControlOverlayGl, TiltSliderOnlyFollowsASidewaysDrag)
{
    mEngine->mTilt = 0.0;
    // Thirty pixels straight down: the slider is grabbed, as Drag asserts, yet the tilt must stay
    // at 0.
    Drag("KippSlider", QPoint(0, 30));
    EXPECT_DOUBLE_EQ(mEngine->mTilt, 0.0) << "no horizontal movement";
    Drag("KippSlider", QPoint(40, 0));
    EXPECT_GT(mOverlay->KippSliderValue(), 0.0f);
    // The tilt is 80 degrees times the slider value, capped at 75. A value of 0.5 gives 40; from
    // 0.9375 on the cap holds.
    EXPECT_DOUBLE_EQ(mEngine->mTilt, std::min(75.0, 80.0 * mOverlay->KippSliderValue()));
    EXPECT_EQ(mEngine->mReloadCount, 30);
}

TEST_F(ControlOverlayGl, TurningRingTurnsTheView)
{
    // The ring turns about the middle of where its picture was drawn last.
    const auto *image = dynamic_cast<CG3DResourceImage *>(Child("RavaveRing")->mNode);
    // The cast gives null for a node that is not an image, and the rectangle read below would then
    // be invalid.
    ASSERT_NE(image, nullptr);
    const float cx = (image->mDrawRect.left + image->mDrawRect.right) / 2;
    const float cy = (image->mDrawRect.top + image->mDrawRect.bottom) / 2;
    // Guards against an empty rectangle: the ring sits at the right of the 1280 pixels, so a small
    // value would mean it was not drawn.
    ASSERT_GT(cx, 1000.0f);
    // The centre is cut to whole pixels while cx and cy keep their fraction. Angles worked out
    // from these points are therefore slightly off the ideal ones.
    const QPoint centre{int(cx), int(cy)};
    // The grip covers the ring; its middle is the north button's.
    const QPoint grip = centre + QPoint(38, 0);
    // Uses the overlay's own angle function, so the expected values follow the same zero direction
    // and sign.
    const auto angleAt = [cx, cy](const QPoint &p) {
        float angle = 0.0f;
        EXPECT_TRUE(CQGL_HRZ_Interface::PointerAngle(float(p.x()) - cx, float(p.y()) - cy, &angle));
        return angle;
    };
    // Brings any angle into 0 up to 360, so that values a full turn apart compare equal: -45
    // becomes 315, and 405 becomes 45.
    const auto wrapped = [](double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); };
    mEngine->mRotation = 0.0;
    mOverlay->MouseMove(grip.x(), grip.y(), mContext);
    ASSERT_TRUE(mOverlay->LeftMouseButtonDown(grip.x(), grip.y(), mContext));
    ASSERT_EQ(mOverlay->ActiveSlider(), "TurnSlider");
    const float start = angleAt(grip);

    // Near the centre the ring keeps its angle.
    mOverlay->MouseMove(centre.x() + 3, centre.y() + 4, mContext);
    // The pointer is about 5 pixels from the centre (3 across, 4 down). So close in, a one-pixel
    // move would swing the angle widely, and the ring has to ignore it.
    EXPECT_FLOAT_EQ(mOverlay->RingAngle(), 0.0f);
    EXPECT_NEAR(wrapped(mEngine->mRotation), 0.0, 1e-9);

    // Carried from right of the centre to below right: the ring turns back by 45 degrees and
    // the view the other way.
    const QPoint right(centre.x() + 28, centre.y() + 28);
    EXPECT_TRUE(mOverlay->MouseMove(right.x(), right.y(), mContext));
    // Screen y grows downwards, so going from the right to below right counts as negative. Equal
    // steps of 28 make 45 degrees; the 2 degrees of tolerance absorb the cut pixel centre.
    EXPECT_NEAR(angleAt(right) - start, -45.0, 2.0);
    // Measured from the grip, not from the point near the centre, so the ignored move has not
    // become a new starting angle.
    EXPECT_NEAR(mOverlay->RingAngle(), angleAt(right) - start, 1e-3);
    // Ring and view turn in opposite directions: a ring at -45 stands for a rotation of 45.
    EXPECT_NEAR(wrapped(mEngine->mRotation), wrapped(-mOverlay->RingAngle()), 1e-3);
    mOverlay->LeftMouseButtonUp(right.x(), right.y());

    // The ring picture turns with it.
    ASSERT_TRUE(image->mRotation);
    // The picture keeps its angle in radians; the factor is 180 divided by pi.
    EXPECT_NEAR(image->mRotation->angle * 57.29577951308232, mOverlay->RingAngle(), 1e-3);

    // Setting the angle directly has to reach the picture as well, with no pointer involved.
    mOverlay->SetRavaveRingRotation(-30.0f);
    EXPECT_FLOAT_EQ(mOverlay->RingAngle(), -30.0f);
    EXPECT_NEAR(image->mRotation->angle * 57.29577951308232, -30.0, 1e-3);
}

TEST_F(ControlOverlayGl, KeysReachTheActiveTextField)
{
    EXPECT_FALSE(mOverlay->TextfieldChar(Qt::Key_A, true)) << "no field is active";
    SG3DcomData field;
    field.mName = "SuchFeld";
    ASSERT_EQ(gReslistInterface->SendCommand(EG3DcomActivateTextfield, &field), 1);
    // The second argument tells whether shift is held: A with it gives "A", B without it gives
    // "b", together the "Ab" read back below.
    EXPECT_TRUE(mOverlay->TextfieldChar(Qt::Key_A, true));
    EXPECT_TRUE(mOverlay->TextfieldChar(Qt::Key_B, false));
    // Shift alone is not taken as a key and adds no character to the field.
    EXPECT_FALSE(mOverlay->TextfieldChar(Qt::Key_Shift, true));
    gReslistInterface->SendCommand(EG3DcomGetNamedTextfield, &field);
    EXPECT_EQ(field.mText, "Ab");
}

// The same set-up with the whiteboard face switched on and laid out, so its controls have
// positions before a test clicks them.
class WhiteboardFaceGl : public ControlOverlayGl
{
protected:
    void SetUp() override
    {
        ControlOverlayGl::SetUp();
        mOverlay->SetSmartMode(true);
        mOverlay->Resize(1280.0f, 720.0f);
        ASSERT_FALSE(Placement("SbZoomBt").isNull());
    }
};

TEST_F(WhiteboardFaceGl, MoveModesOfTheRingButtons)
{
    mOverlay->SetToolMode(0); // move mode 3: drawing
    const QPoint zoom = Placement("SbZoomBt").center();
    ASSERT_TRUE(mOverlay->LeftMouseButtonDown(zoom.x(), zoom.y(), mContext));
    // Mode 4 lasts only while the button is held, which is why it is read between the press and
    // the release.
    EXPECT_EQ(mOverlay->GetMoveMode(), 4);
    EXPECT_FALSE(mOverlay->MoveBlocked());
    mOverlay->LeftMouseButtonUp(zoom.x(), zoom.y());
    EXPECT_EQ(mOverlay->GetMoveMode(), 3) << "the release brings the drawing back";

    // Each row starts from tool 0 and so from move mode 3. On the night globe the tilt button's
    // press is still taken, but the mode stays at 3.
    const struct {
        const char *control;
        bool night;
        int moveMode;
    } rows[] = {{"SbKippBt", false, 5}, {"SbKippBt", true, 3}, {"SbDreh1Bt", false, 6},
                {"SbDreh2Bt", false, 6}, {"SmMoveBt", false, 1}};
    for (const auto &row : rows) {
        mOverlay->SetToolMode(0);
        mContext.mNightView = row.night;
        const QPoint at = Placement(row.control).center();
        ASSERT_TRUE(mOverlay->LeftMouseButtonDown(at.x(), at.y(), mContext)) << row.control;
        EXPECT_EQ(mOverlay->GetMoveMode(), row.moveMode) << row.control << " night " << row.night;
        mOverlay->LeftMouseButtonUp(at.x(), at.y());
    }
}

TEST_F(WhiteboardFaceGl, ColoursAndLineWidths)
{
    // In a colour row the first four numbers are the colour and the last is the whiteboard flag, 1
    // throughout. The flight button stands last because the tool it selects is checked after the
    // loop.
    const struct {
        const char *control;
        const char *signal;
    } rows[] = {
        {"SbCRotBt", "SetToolColor:1,0,0,1,1"},       {"SbCOrangeBt", "SetToolColor:1,0.5,0,1,1"},
        {"SbCGelbBt", "SetToolColor:1,1,0,1,1"},      {"SbCGruenBt", "SetToolColor:0,1,0,1,1"},
        {"SbCSchwarzBt", "SetToolColor:0,0,0,1,1"},   {"SbCGrauBt", "SetToolColor:0.5,0.5,0.5,1,1"},
        {"SbCMagentaBt", "SetToolColor:1,0,1,1,1"},   {"SbCViolettBt", "SetToolColor:0.5,0,1,1,1"},
        {"SbCBlauBt", "SetToolColor:0,0,1,1,1"},      {"SbCTurkisBt", "SetToolColor:0.5,0.5,1,1,1"},
        {"SbCCyanBt", "SetToolColor:0,1,1,1,1"},      {"SbCWeissBt", "SetToolColor:1,1,1,1,1"},
        {"SbStrich0Bt", "SetToolLineWidth:1"},        {"SbStrich1Bt", "SetToolLineWidth:2"},
        {"SbStrich2Bt", "SetToolLineWidth:2.5"},      {"SbStrich3Bt", "SetToolLineWidth:3"},
        {"SbWeltBt", "ZoomInOut:0"},                  {"SbUndoBt", "DeleteLast"},
        {"SbMenuBt", "ShowMainMenu"},                 {"SbSucheBt", "SucheButton"},
        {"SbQuitBt", "Quit"},                         {"SbCopyNoteBt", "ScreenCaptureToMeeting"},
        {"SbTrashBt", "ActivateToolPage:5"},          {"SbFlightBt", "ShowFlypathDialog"},
    };
    for (const auto &row : rows) {
        EXPECT_TRUE(Click(row.control)) << row.control;
        EXPECT_EQ(mLog->Take(), QStringList{QString::fromLatin1(row.signal)}) << row.control;
    }
    EXPECT_EQ(mOverlay->GetToolMode(), 9) << "the flight button takes the fly-path tool";
    // Measuring changes three things together: the tool page, the tool and the pen mode.
    Click("SbMessBt");
    EXPECT_EQ(mLog->Take(), QStringList{"ActivateToolPage:2"});
    EXPECT_EQ(mOverlay->GetToolMode(), 6);
    EXPECT_EQ(mOverlay->GetPenMode(), 3);
}

TEST_F(WhiteboardFaceGl, PenButtonTogglesBetweenHandAndTheLastDrawingTool)
{
    CG3DResChild *pen = Child("SbStiftImg");
    ASSERT_NE(pen, nullptr);
    // Clicking the line button makes it the remembered drawing tool. The SetToolMode calls further
    // down do not: after 5 was set last, the pen button still leads back to 1.
    Click("SbToolLineBt");
    EXPECT_EQ(mOverlay->GetLastDrawTool(), 1);
    EXPECT_EQ(mOverlay->GetToolMode(), 1);
    // From a drawing tool to the hand.
    for (const int tool : {0, 1, 2, 4, 5}) {
        mOverlay->SetToolMode(tool);
        ASSERT_TRUE(Click("SbStiftBt"));
        EXPECT_EQ(mOverlay->GetToolMode(), 7) << tool;
        EXPECT_TRUE(Pressed("SbHandBt")) << "the hand button is clicked for " << tool;
        // Released by hand, so that the next round's pressed state can only come from a new click.
        CG3DResHelper::SetButton("SbHandBt", false);
    }
    // From the hand, the text tool or a tool above 5 back to the line.
    for (const int tool : {3, 6, 7, 8, 9}) {
        mOverlay->SetToolMode(tool);
        ASSERT_TRUE(Click("SbStiftBt"));
        EXPECT_EQ(mOverlay->GetToolMode(), 1) << tool;
        EXPECT_TRUE(pen->mStatus.Get(G3DSTAT_INVISIBLE)) << "the pen image is hidden";
        // The click has also started the button flash at its full count.
        EXPECT_EQ(mOverlay->FaderCounter(), 30);
        // The log has not been emptied since the set-up, so the first round also shows that the
        // line button and the clicks leading to the hand sent nothing.
        EXPECT_EQ(mLog->Take(), QStringList{"CloseFlugDialog"});
    }
    mOverlay->SetToolMode(7);
    EXPECT_FALSE(pen->mStatus.Get(G3DSTAT_INVISIBLE)) << "no tool shows the pen image again";
}

TEST_F(WhiteboardFaceGl, DrawingToolButtonsShowTheToolInUse)
{
    const char *const tools[] = {"SbToolPenBt", "SbToolLineBt", "SbToolPolyBt", "SbToolPenFillBt", "SbToolLinFillBt"};
    // Collects every pressed button in table order, so a comparison with a single name also fails
    // when a second button is still pressed.
    const auto pressedTools = [&] {
        QStringList pressed;
        for (const char *tool : tools)
            if (Pressed(tool))
                pressed << QLatin1String(tool);
        return pressed;
    };
    // The whiteboard starts with the hand: no drawing tool looks taken.
    ASSERT_EQ(mOverlay->GetToolMode(), 7);
    EXPECT_EQ(pressedTools(), QStringList()) << "a pressed pen while a drag turns the globe";
    EXPECT_TRUE(Pressed("SbCBlauBt"));
    EXPECT_TRUE(Pressed("SbStrich1Bt"));

    Click("SbToolLineBt");
    EXPECT_EQ(pressedTools(), QStringList{"SbToolLineBt"});
    Click("SbToolPenBt");
    EXPECT_EQ(pressedTools(), QStringList{"SbToolPenBt"});
    // The pen button's way to the hand and back to the pen.
    Click("SbStiftBt");
    ASSERT_EQ(mOverlay->GetToolMode(), 7);
    EXPECT_EQ(pressedTools(), QStringList());
    // The way back leads to tool 0 and not to the line, because the pen was the drawing button
    // clicked last.
    Click("SbStiftBt");
    ASSERT_EQ(mOverlay->GetToolMode(), 0);
    EXPECT_EQ(pressedTools(), QStringList{"SbToolPenBt"});
    mOverlay->SetToolMode(6);
    EXPECT_EQ(pressedTools(), QStringList()) << "measuring";
}

TEST_F(WhiteboardFaceGl, FlashFadesOverThirtyTicksAndReleasesTheButton)
{
    CG3DResChild *hell = Child("HellImg");
    ASSERT_NE(hell, nullptr);
    const auto *image = dynamic_cast<CG3DResourceImage *>(hell->mNode);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(mOverlay->RunButtonFader()) << "no flash yet";
    Click("SbHandBt");
    // Pressed explicitly, so that the release on the last tick is seen whatever state the click
    // left behind.
    CG3DResHelper::SetButton("SbHandBt", true);
    EXPECT_EQ(mOverlay->FaderCounter(), 30);
    EXPECT_FLOAT_EQ(image->mColor[3], 1.0f);
    // The variable is the count left after the call: the first call leaves 29/30, about 0.967, and
    // the thirtieth leaves 0. Only that last step releases the button.
    for (int tick = 29; tick >= 0; --tick) {
        EXPECT_TRUE(mOverlay->RunButtonFader());
        EXPECT_FLOAT_EQ(image->mColor[3], float(tick) / 30.0f) << tick;
        EXPECT_EQ(Pressed("SbHandBt"), tick > 0) << tick;
    }
    // A call after the end reports that nothing is running any more.
    EXPECT_FALSE(mOverlay->RunButtonFader());
}

TEST_F(WhiteboardFaceGl, TheHandButtonIsReleasedByTheNextTool)
{
    // The pen button's way to the hand presses the hand; its way back to drawing, or a
    // drawing tool taken from the panel, must not leave the hand pressed.
    for (const char *next : {"SbStiftBt", "SbToolLineBt"}) {
        // The pen button leads to the hand only from a drawing tool, so each round first goes back
        // to tool 0.
        mOverlay->SetToolMode(0);
        Click("SbStiftBt");
        ASSERT_EQ(mOverlay->GetToolMode(), 7);
        ASSERT_TRUE(Pressed("SbHandBt"));
        Click(next);
        ASSERT_NE(mOverlay->GetToolMode(), 7) << next;
        EXPECT_FALSE(Pressed("SbHandBt")) << next;
    }
}

TEST_F(WhiteboardFaceGl, ClosingTheControlsHandsTheDrawingToolsBack)
{
    for (const int tool : {0, 6, 8}) {
        mOverlay->SetToolMode(tool);
        mOverlay->CloseWhiteboardControl();
        // Tools up to 6 give way to the hand, while 8 is kept. From the second round on the
        // controls are already closed, so the change of tool does not depend on their being open.
        EXPECT_EQ(mOverlay->GetToolMode(), tool <= 6 ? 7 : tool) << tool;
        EXPECT_FALSE(Child("SmartBoardKnot")->Active());
    }
    // The pointer opens them again where it is, moved by the pending offset once.
    mOverlay->SetMousePos(600, 400);
    mOverlay->SetWhiteboardXOffset(-200);
    mOverlay->TestWhiteboardShowDialog();
    // The knot gets its new place only with a layout, so this has to come before Placement is
    // read.
    mOverlay->Resize(1280.0f, 720.0f);
    EXPECT_TRUE(Child("SmartBoardKnot")->Active());
    // The pointer's 600 plus the offset of -200 gives 400. The knot's corner lies 117 to the left
    // and 100 above that point, at (283, 300).
    EXPECT_EQ(Placement("SmartBoardKnot").topLeft(), QPoint(400 - 117, 400 - 100));

    mOverlay->SetSmartMode(false);
    // Leaving the whiteboard brings the panel strip back, and its height is published through the
    // process-wide metric.
    EXPECT_FLOAT_EQ(GlobalPanelHeight(), 62.0f);
}

TEST_F(WhiteboardFaceGl, TransparencyKnobRunsOnAnArc)
{
    int x0 = 0;
    int y0 = 0;
    // The resting position is read before the drag, as the expected sinking is measured from it.
    CG3DResHelper::InterfaceGetRelpos("SbTranspSlider", &x0, &y0);
    Drag("SbTranspSlider", QPoint(48, 0));
    const QStringList sent = mLog->Take();
    // One drag sends one signal, although it consists of a press, a move and a release.
    ASSERT_EQ(sent.size(), 1);
    ASSERT_TRUE(sent.front().startsWith("SetToolTransparency:"));
    // Takes the text after the colon. The value actually sent is used further down, so a pixel of
    // rounding in the drag does not upset the expected height.
    const float v = sent.front().section(':', 1).toFloat();
    EXPECT_NEAR(v, 0.5f, 0.05f) << "half of the 96 pixels of its track";
    int x = 0;
    int y = 0;
    CG3DResHelper::InterfaceGetRelpos("SbTranspSlider", &x, &y);
    const float l = 184.0f;
    // For v = 0.5 the root is that of 92 squared plus 184 squared, about 205.7. The difference of
    // -21.7 times 0.39 is cut to -8, so y ends 8 pixels lower on the screen.
    EXPECT_EQ(y, y0 - int((l - std::sqrt((v * l) * (v * l) + l * l)) * 0.39f)) << "the knob sinks below its track";
    EXPECT_GT(y, y0);
}

TEST_F(WhiteboardFaceGl, ClosingTheRingFadesItOutAndTheTimerSaysSo)
{
    mOverlay->SetToolMode(0);
    ASSERT_TRUE(Click("SmCloseMenuBt"));
    EXPECT_EQ(mOverlay->GetToolMode(), 7);
    EXPECT_EQ(mOverlay->GetMoveMode(), 1);
    int busy = 0;
    // The limit of 40 turns a fade that never ends into a failed count instead of an endless loop.
    while (busy < 40 && mOverlay->TimerAction())
        ++busy;
    EXPECT_EQ(busy, 15) << "the fade takes 15 ticks";
    EXPECT_FALSE(Child("SmartMoveKnot")->Active());
    EXPECT_TRUE(Child("SmVerschiebeBox")->Active()) << "the small handle stands in for the ring";
}

TEST_F(WhiteboardFaceGl, RotationRingTurnsByThePointersAngle)
{
    const QPoint press = Placement("SbDreh1Bt").center();
    // The press fixes the starting angle, so the ring's centre and the expected angles below are
    // worked out from this same point.
    ASSERT_TRUE(mOverlay->LeftMouseButtonDown(press.x(), press.y(), mContext));
    EXPECT_EQ(mOverlay->GetMoveMode(), 6);
    const CVector2<int> c = CG3D_Whiteboard::RingCentre("SbDrehKnot");
    float start = 0.0f;
    float now = 0.0f;
    ASSERT_TRUE(CG3D_Whiteboard::DragAngle(float(press.x()), float(press.y()), float(c.x), float(c.y), &start));
    const QPoint moved(c.x + 60, c.y + 60);
    ASSERT_TRUE(CG3D_Whiteboard::DragAngle(float(moved.x()), float(moved.y()), float(c.x), float(c.y), &now));
    // Only the position is set here; RotationOffset works out the angle when it is asked.
    mOverlay->SetMousePos(moved.x(), moved.y());
    // Each call returns the change since the last one and takes the current angle as the new
    // start. That is why the second call, with the pointer unmoved, gives 0.
    EXPECT_NEAR(mOverlay->RotationOffset(), start - now, 1e-3);
    EXPECT_NEAR(mOverlay->RotationOffset(), 0.0f, 1e-3) << "measured from the last point";
    mOverlay->LeftMouseButtonUp(moved.x(), moved.y());
}

TEST_F(ControlOverlayGl, LegendSchemes)
{
    // Even flag numbers are switched on and odd ones off, so the state expected of a flag follows
    // from its number.
    for (const int flag : CQGL_HRZ_Interface::SchemeFlags())
        mEngine->SetFlag(flag, flag % 2 == 0);
    CConfig stored;
    mOverlay->GetConfig(stored);
    // Neither on nor off, so a Get that wrote nothing would not pass for a stored state.
    int value = -1;
    ASSERT_TRUE(stored.Get("LegGradnetzBt", &value));
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(stored.Get("Opt_Halo", &value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(stored.Get("ProfileButton", &value));
    EXPECT_EQ(value, 1);
    std::vector<int> active;
    mOverlay->GetActiveFlags(stored, active);
    // The active flags come in order: 10 and 46, both even, are the first and the last.
    EXPECT_EQ(active.front(), 10);
    EXPECT_EQ(active.back(), 46);
    // The pairs hold a flag and its state: 12 is there as on, while 13, an odd one, is not.
    std::set<std::pair<int, bool>> on;
    mOverlay->GetFlags(on);
    EXPECT_EQ(on.count({12, true}), 1u);
    EXPECT_EQ(on.count({13, true}), 0u);

    // Only stored integers that are not 0 switch a layer on; a text "1" is no integer.
    for (const int flag : CQGL_HRZ_Interface::SchemeFlags())
        mEngine->ClrFlag(flag);
    // With every layer cleared first, a flag found set below must come from this scheme. Only the
    // integer 1 does that, for flag 10.
    CConfig scheme;
    scheme.Set("LegStaatsGrBt", 1);
    scheme.Set("LegAutobahnBt", 0);
    scheme.Set("Opt_Stars", std::string("1"));
    mOverlay->SetConfig(scheme);
    EXPECT_TRUE(mEngine->GetFlag(10));
    EXPECT_FALSE(mEngine->GetFlag(12));
    EXPECT_FALSE(mEngine->GetFlag(44));

    // Released first, so that the pressed state at the end must come from SetInitConfig.
    CG3DResHelper::SetButton("ProfileButton", false);
    mOverlay->SetInitConfig();
    for (const int flag : {24, 25, 26, 27, 28, 29, 40, 32})
        EXPECT_TRUE(mEngine->GetFlag(flag)) << flag;
    EXPECT_TRUE(Pressed("ProfileButton")) << "the relief button of the panel is pressed with its layer";
}

TEST_F(ControlOverlayGl, CutoutsAtTwiceThePixelRatio)
{
    const CQGL_HRZ_Interface::SCutout *measure = mOverlay->Cutout(2);
    ASSERT_NE(measure->texture.mTexId, 0u);
    EXPECT_FLOAT_EQ(measure->hotX, 23.0f);
    EXPECT_FLOAT_EQ(measure->width, 48.0f);
    // Copied as a number, because Load destroys the overlay that the cutout pointer points into.
    // The pointer has to be fetched again afterwards.
    const float u0 = measure->u0;
    Load(2.0f);
    measure = mOverlay->Cutout(2);
    ASSERT_NE(measure->texture.mTexId, 0u);
    EXPECT_FLOAT_EQ(measure->hotX, 46.0f);
    EXPECT_FLOAT_EQ(measure->hotY, 44.0f);
    EXPECT_FLOAT_EQ(measure->width, 96.0f);
    // Texture coordinates are shares of the whole tableau, so they stay the same when position and
    // size both double.
    EXPECT_FLOAT_EQ(measure->u0, u0) << "the same place on a tableau twice the size";
    EXPECT_NE(mOverlay->Cutout(3)->texture.mTexId, 0u) << "the start picture";
}

// Town and graticule labels are drawn before the overlay: the top bar must hide them, so it
// reads the same over a white view as over a black one.
TEST_F(ControlOverlayGl, TheTopBarHidesWhatLiesUnderIt)
{
    // Drawing into a separate buffer of known size makes the pixels read back independent of any
    // window.
    QOpenGLFramebufferObject fbo(1280, 720);
    ASSERT_TRUE(fbo.bind());
    // Sets up viewport and matrices anew and clears to one grey before drawing, so the two rows
    // can differ only through the colour beneath the overlay.
    const auto barRow = [&](float grey) {
        glViewport(0, 0, 1280, 720);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1280, 0, 720, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        mOverlay->Draw();
        std::vector<unsigned char> row(1280 * 4);
        // OpenGL counts rows from the bottom, so 715 is the fifth row from the top.
        glReadPixels(0, 720 - 5, 1280, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        return row;
    };
    const std::vector<unsigned char> overWhite = barRow(1.0f);
    const std::vector<unsigned char> overBlack = barRow(0.0f);
    fbo.release();
    int showingThrough = 0;
    // Steps through the pixels four bytes at a time and compares red only, which is enough because
    // both backgrounds are grey. A difference of 1 is allowed for rounding.
    for (size_t i = 0; i < overWhite.size(); i += 4)
        showingThrough += std::abs(int(overWhite[i]) - int(overBlack[i])) > 1 ? 1 : 0;
    EXPECT_EQ(showingThrough, 0) << "pixels of the bar's row that let the view through";
    // Byte 8 is the red and byte 10 the blue of the third pixel. Over black, any blue must come
    // from the bar itself.
    EXPECT_LT(overBlack[2 * 4 + 0], 40) << "the bar is drawn (blue), not left white";
    EXPECT_GT(overBlack[2 * 4 + 2], 120);
}

TEST_F(ControlOverlayGl, SignalsReachTheMainWidgetsSlotsOnce)
{
    SlotOwner widget;
    // Builds a new overlay with this widget as its main widget; the log is renewed along with it.
    Load(1.0f, &widget);
    mOverlay->Resize(1280.0f, 720.0f);
    Click("MenuButton");
    EXPECT_EQ(widget.mMenus, 1) << "connected once, also after a resize";
    // Signals whose slot the widget does not have stay unconnected; they do no harm.
    Click("ToolsButton");
    // Both signals were sent, so a missing slot on the widget does not stop the other receivers.
    EXPECT_EQ(mLog->Take(), (QStringList{"ShowMainMenu", "ShowToolMenu"}));
}

TEST_F(ControlOverlayGl, HelpAndSchoolSearchOpenOnlyWebPages)
{
    // The handlers replace the desktop's own, so no browser starts and each address is only
    // recorded. "file" is registered too, so that a local address, if opened, would show up in the
    // list.
    UrlSpy spy;
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &spy, "open");
    SNetworkSettings &settings = GlobalNetworkSettings();
    // A copy, since the reference above leads to the process-wide settings that the following
    // lines change.
    const SNetworkSettings saved = settings;
    settings.mGlobeServer = "127.0.0.1:4711";
    settings.mSchoolSearchHost.clear();

    Click("HilfeButton");
    mOverlay->ChangeLanguage(1);
    Click("HilfeButton");
    Click("SchulsuchButton");
    settings.mSchoolSearchHost = "file:///home";
    Click("SchulsuchButton");
    settings.mSchoolSearchHost = "https://grundschule.example";
    Click("SchulsuchButton");
    // The slashes make this more than a host name with a port, so the help button must open
    // nothing.
    settings.mGlobeServer = "evil.example/../x";
    Click("HilfeButton");
    // Six clicks, three pages: the empty host, the file address and the last server name leave no
    // entry. The help page also follows the language.
    EXPECT_EQ(spy.mOpened, (QList<QUrl>{QUrl("https://127.0.0.1:4711/hrz4/hilfe"),
                                        QUrl("https://127.0.0.1:4711/hrz4/hilfe3-en"),
                                        QUrl("https://grundschule.example/schulsuche.php")}));

    // The checks above are expectations, which do not leave the test early, so the settings and
    // handlers are put back even after a failure. The handlers must go before the local spy does.
    settings = saved;
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST_F(ControlOverlayGl, LanguageSwitchesTheLogoAndTheWhiteboardTwins)
{
    // Checks both halves of each pair, so that showing both twins, or neither, fails as well.
    const auto expectTwinsOf = [&](int language, const char *when) {
        for (const char *german : {"VelmoraImgBt", "SbMenuBt", "SbSucheBt"})
            EXPECT_EQ(Child(german)->mStatus.Get(G3DSTAT_ACTIVE), language == 0) << german << " " << when;
        for (const char *other : {"VelmoraImgBtEn", "SbMenuEngBt", "SbSucheEngBt"})
            EXPECT_EQ(Child(other)->mStatus.Get(G3DSTAT_ACTIVE), language != 0) << other << " " << when;
    };
    // The overlay starts in language 0, so English comes first and both rounds are real switches.
    for (const int language : {1, 0}) {
        mOverlay->ChangeLanguage(language);
        EXPECT_EQ(mOverlay->Language(), language);
        expectTwinsOf(language, "after a switch");
    }
    // A start in English shows the English twins without a switch.
    Load(1.0f, nullptr, 1);
    expectTwinsOf(1, "at an English start");
}

} // namespace

#include "ControlOverlayGlTest.moc"
