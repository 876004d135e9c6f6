// The whiteboard controller on a small interface description with its elements at known
// places, read back through the toolkit's nodes: the inner circle, drag angles, the
// fades, the panel, dragging and the rings.
#include "CG3D_Whiteboard.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceImage.h"
#include "Interface3dFixture.h"
#include "TraceRecorder.h"

#include <cmath>

namespace {

// "SmartMoveBox" at (200, 100), "SbDrehKnot" at (400, 300), "SmartColorBox" at (600, 100).
const std::vector<std::string> kWhiteboard = {
    "NAME\tROOT\tRoot",
    "CHILD\tSmartBoardKnot\t0\t0\tLEFT_TOP",
    "CHILD\tSmartMoveKnot\t0\t0\tLEFT_TOP",
    "CHILD\tSmVerschiebeBox\t20\t500\tLEFT_TOP",
    "CHILD\tRings\t0\t0\tLEFT_TOP",
    "CHILD\tSmartColorBox\t600\t100\tLEFT_TOP",
    "CHILD\tSmColorSelImg\t800\t100\tLEFT_TOP",
    "CHILD\tMoveModusBt\t20\t550\tLEFT_TOP",
    "NAME\tKNOT\tSmartBoardKnot",
    "CHILD\tPanelImg\t0\t0\tLEFT_TOP",
    "NAME\tKNOT\tSmartMoveKnot",
    "CHILD\tSmartMoveBox\t200\t100\tLEFT_TOP",
    "CHILD\tSmartDrawBox\t200\t100\tLEFT_TOP",
    "CHILD\tSmKippImg\t200\t270\tLEFT_TOP",
    "CHILD\tSmZoomImg\t250\t270\tLEFT_TOP",
    "CHILD\tSmDrehBt\t380\t100\tLEFT_TOP",
    "NAME\tKNOT\tRings",
    "CHILD\tSbMainKnot\t0\t0\tLEFT_TOP",
    "CHILD\tSbZoomKnot\t0\t0\tLEFT_TOP",
    "CHILD\tSbKippKnot\t0\t0\tLEFT_TOP",
    "CHILD\tSbDrehKnot\t400\t300\tLEFT_TOP",
    "NAME\tKNOT\tSbMainKnot",
    "GROUP\t1",
    "NAME\tKNOT\tSbZoomKnot",
    "GROUP\t1",
    "NAME\tKNOT\tSbKippKnot",
    "GROUP\t1",
    "NAME\tKNOT\tSbDrehKnot",
    "GROUP\t1",
    "CHILD\tDrehImg\t0\t0\tLEFT_TOP",
    "NAME\tIMAGE\tSmartMoveBox",
    "IRECT\t0\t0\t0\t220\t220",
    "NAME\tIMAGE\tSmartDrawBox",
    "IRECT\t0\t0\t0\t160\t160",
    "NAME\tIMAGE\tSmartColorBox",
    "IRECT\t0\t0\t0\t160\t160",
    "NAME\tIMAGE\tSmKippImg",
    "IRECT\t0\t0\t0\t40\t40",
    "NAME\tIMAGE\tSmZoomImg",
    "IRECT\t0\t0\t0\t40\t40",
    "NAME\tIMAGE\tPanelImg",
    "IRECT\t0\t0\t0\t234\t200",
    "NAME\tIMAGE\tSmVerschiebeBox",
    "IRECT\t0\t0\t0\t30\t30",
    "NAME\tIMAGE\tSmColorSelImg",
    "IRECT\t0\t0\t0\t30\t30",
    "NAME\tIMAGE\tDrehImg",
    "IRECT\t0\t0\t0\t160\t160",
    "NAME\tIMAGE\tFace",
    "IRECT\t0\t0\t0\t30\t30",
    "IRECT\t1\t0\t30\t30\t60",
    "IRECT\t2\t0\t60\t30\t90",
    "NAME\tBUTTON\tSmDrehBt",
    "REF\tFace",
    "NAME\tBUTTON\tMoveModusBt",
    "REF\tFace",
};

// Loads kWhiteboard into a real interface and lets the board work on it through the static
// CG3DResHelper, since the board itself is given no interface. The tests drive the board by mouse
// positions, timer ticks or direct writes to its state, then read the result from the nodes. A
// name used in a check has to exist in kWhiteboard.
class WhiteboardTest : public Interface3dFixture
{
public:
    void SetUp() override
    {
        Interface3dFixture::SetUp();
        ASSERT_TRUE(mInterface.Init(write("whiteboard.r3d", kWhiteboard).c_str(), &mGlobals));
        // The message after << is evaluated only when the assertion fails, so mBoxes[0] is not
        // read from an empty list.
        ASSERT_TRUE(mBoxes.empty()) << mBoxes[0];
        // Order matters from here: the elements are laid out first, the helper is pointed at the
        // interface next, and only then can the board look up its controls.
        mInterface.SendCommand(EG3DcomAdjust, nullptr);
        CG3DResHelper::SetInterface(&mInterface);
        mBoard.InitSmartControlMap();
    }

    void TearDown() override
    {
        // The helper's pointer is static and would outlive mInterface, which goes away with the
        // fixture.
        CG3DResHelper::SetInterface(nullptr);
        Interface3dFixture::TearDown();
    }

    CG3DResChild *placed(const std::string &name) { return mList->SearchChild(name); }
    // Lays the interface out again, as its next frame does, and reads a position.
    CVector2<int> position(const char *name)
    {
        mInterface.SendCommand(EG3DcomAdjust, nullptr);
        // Stays at (-1, -1) if the helper writes no position, which no expected value here
        // matches.
        CVector2<int> p(-1, -1);
        CG3DResHelper::InterfaceGetpos(name, &p.x, &p.y);
        return p;
    }
    bool shown(const std::string &name) { return placed(name)->Active(); }
    int buttonStatus(const std::string &name) { return node<CG3DResourceButton>(name)->GetButtonStatus(); }
    float groupTransparency()
    {
        // The alpha of this one image stands for the fade of the whole ring.
        return node<CG3DResourceImage>("SmartMoveBox")->mColor[3];
    }
    // A press at a distance from a centre, straight to the right of it.
    bool pressAt(int cx, int cy, int distance)
    {
        // The press position comes from SetMouse; the command data is left as constructed.
        mBoard.SetMouse(cx + distance, cy);
        SG3DcomData data;
        return mBoard.LeftButtonDown(&data);
    }

    CG3DReslistInterface mInterface;
    CG3D_Whiteboard mBoard;
};

TEST_F(WhiteboardTest, ConstructionValuesAndControlMap)
{
    // A separate object, because SetUp has already called InitSmartControlMap on mBoard.
    const CG3D_Whiteboard fresh;
    EXPECT_EQ(fresh.mSmartHideCountdown, 250);
    EXPECT_EQ(fresh.mSmartFadeInTicks, 50);
    EXPECT_EQ(fresh.mSmartKnotMode, 2);
    EXPECT_TRUE(fresh.mDialogShown);
    EXPECT_EQ(fresh.mSmartControlMode, ESMARTCONTROLMODE_MOVE);
    EXPECT_EQ(fresh.mSmartFadeMode, ESMARTFADE_1);
    EXPECT_EQ(fresh.mSmartNextFadeMode, ESMARTFADE_VOID);
    EXPECT_EQ(fresh.mDragX, -1);
    EXPECT_FALSE(fresh.mMoveBoxActive);
    EXPECT_EQ(mBoard.mSmartControlMap.size(), 4u);
    // The box starts at (200, 100) and is 220 wide, so x 210 is inside and 190 is left of it. An
    // unknown name counts as not inside.
    EXPECT_TRUE(mBoard.SmartInterfaceInside("SmartMoveBox", 210.0f, 110.0f));
    EXPECT_FALSE(mBoard.SmartInterfaceInside("SmartMoveBox", 190.0f, 110.0f));
    EXPECT_FALSE(mBoard.SmartInterfaceInside("NotThere", 210.0f, 110.0f));
}

TEST_F(WhiteboardTest, InnerCircleStartsTheRotationOnItsBandOnly)
{
    // The centre lies 80 pixels from the box's corner on both axes, although the image is 220
    // wide; it is not the middle of the image.
    const int cx = 280; // "SmartMoveBox" + 80
    const int cy = 180;
    // The ring inactive: no touch turns.
    for (int d : {63, 64, 100, 101})
        EXPECT_FALSE(pressAt(cx, cy, d)) << d;
    mBoard.ActivateMoveBox(true);
    EXPECT_TRUE(shown("SmartMoveKnot"));
    EXPECT_FALSE(shown("SmVerschiebeBox"));
    // The band runs from 64 to 100 pixels, both ends included; 63 and 101 are the nearest misses.
    const struct {
        int distance;
        bool turns;
    } cases[] = {{63, false}, {64, true}, {100, true}, {101, false}};
    for (const auto &c : cases) {
        // A press that turns leaves mode 3, angle 90 and button status 2 behind. Each round starts
        // from neutral values, so the miss at 101 cannot pass or fail on what the hit at 100 left.
        mBoard.mSmartKnotMode = 2;
        mBoard.mSmartInitAngle = 0.0f;
        node<CG3DResourceButton>("SmDrehBt")->SetButtonStatus(0);
        EXPECT_EQ(pressAt(cx, cy, c.distance), c.turns) << c.distance;
        EXPECT_EQ(mBoard.mSmartKnotMode, c.turns ? 3 : 2) << c.distance;
        EXPECT_EQ(buttonStatus("SmDrehBt"), c.turns ? 2 : 0) << c.distance;
        EXPECT_FLOAT_EQ(mBoard.mSmartInitAngle, c.turns ? 90.0f : 0.0f) << c.distance;
    }
    // Presses are taken in the shown state only.
    mBoard.mSmartFadeMode = ESMARTFADE_FADE_IN;
    // A distance of 80 lies well within the band, so the refusal comes from the fade mode alone.
    EXPECT_FALSE(pressAt(cx, cy, 80));
}

TEST_F(WhiteboardTest, DragAnglesAndTheRotateOffset)
{
    // Angles count from straight down, with right at 90, left at -90 and up at 180. An x exactly
    // on the centre gives 0 both above and below, which is why the vertical rows use 100.01; that
    // shifts the angle by only about 0.01 degrees, within the tolerance of 0.05. At 5 pixels off
    // on both axes no angle is defined.
    const struct {
        float x, y;
        bool defined;
        float angle;
    } cases[] = {
        {150, 100, true, 90.0f},   {50, 100, true, -90.0f}, {100.01f, 150, true, 0.0f},
        {100.01f, 50, true, 180.0f}, {100, 50, true, 0.0f},   {100, 150, true, 0.0f},
        {105, 105, false, 0.0f},
    };
    for (const auto &c : cases) {
        float angle = 0.0f;
        EXPECT_EQ(CG3D_Whiteboard::DragAngle(c.x, c.y, 100, 100, &angle), c.defined) << c.x << "," << c.y;
        if (c.defined) {
            EXPECT_NEAR(angle, c.angle, 0.05f) << c.x << "," << c.y;
        }
    }
    // Around "SbDrehKnot" (centre 480, 380): near the centre the offset stays as set.
    mBoard.mSmartInitAngle = 90.0f;
    // An arbitrary start value that shows whether the call wrote to it.
    float offset = 7.0f;
    mBoard.GetSmartRotateOffset(&offset, 485, 385);
    EXPECT_FLOAT_EQ(offset, 7.0f);
    // The offset is the stored angle minus the new one, 90 - 0 = 90; it replaces the 7 and is not
    // added to it. The new angle is then stored, so the next call measures from here.
    mBoard.GetSmartRotateOffset(&offset, 480, 480); // below: about 0
    EXPECT_NEAR(offset, 90.0f, 0.05f);
    EXPECT_NEAR(mBoard.mSmartInitAngle, 0.0f, 0.05f);
    // SetModeRotate takes the angle of the press around the rotation ring.
    mBoard.SetMouse(380, 380);
    mBoard.SetModeRotate();
    EXPECT_EQ(mBoard.mSmartKnotMode, 3);
    EXPECT_NEAR(mBoard.mSmartInitAngle, -90.0f, 0.05f);
    EXPECT_TRUE(shown("SbDrehKnot"));
}

TEST_F(WhiteboardTest, FadeOutAfterClose)
{
    mBoard.ActivateMoveBox(true);
    // Starts the fade-out; the ring disappears only through the timer calls below.
    mBoard.Close();
    std::vector<float> seen;
    // The first tick still shows full opacity and the fifteenth 1 - 14/15, about 0.067. That same
    // tick ends the fade by switching the knot off, so the alpha never has to reach 0.
    for (int tick = 1; tick <= 15; ++tick) {
        EXPECT_TRUE(mBoard.SmartBoardTimerAction());
        seen.push_back(groupTransparency());
        if (tick < 15) {
            EXPECT_EQ(mBoard.mSmartFadeMode, ESMARTFADE_FADE_OUT) << tick;
        }
    }
    for (int tick = 1; tick <= 15; ++tick)
        EXPECT_NEAR(seen[size_t(tick - 1)], 1.0f - float(tick - 1) / 15.0f, 1e-5f) << tick;
    EXPECT_EQ(mBoard.mSmartFadeMode, ESMARTFADE_0);
    EXPECT_FALSE(shown("SmartMoveKnot"));
    EXPECT_TRUE(shown("SmVerschiebeBox"));
    EXPECT_EQ(buttonStatus("MoveModusBt"), 2);
    EXPECT_EQ(mBoard.mSmartKnotMode, 2);
    EXPECT_FALSE(mBoard.mMoveBoxActive);
    EXPECT_FALSE(mBoard.SmartBoardControlDown());
    // A fade-out entered with no ticks ends at once.
    mBoard.mSmartFadeMode = ESMARTFADE_FADE_OUT;
    mBoard.mSmartTicks = 0;
    EXPECT_TRUE(mBoard.SmartBoardTimerAction());
    EXPECT_EQ(mBoard.mSmartFadeMode, ESMARTFADE_0);
}

TEST_F(WhiteboardTest, FadeInAndMovingAwayDuringIt)
{
    mBoard.ActivateMoveBox(true);
    mBoard.mSmartFadeMode = ESMARTFADE_FADE_IN;
    // A fade-in counts its ticks up from 0.
    mBoard.mSmartTicks = 0;
    // Ticks 0 to 14 keep the ring at alpha 0 and report no change. Tick 15 jumps straight to 1 -
    // 35/50 = 0.3, and tick 49 reaches 0.98; the call after the loop completes the fade.
    for (int tick = 0; tick < 50; ++tick) {
        const bool changed = mBoard.SmartBoardTimerAction();
        EXPECT_EQ(changed, tick > 14) << tick;
        const float expected = tick > 14 ? 1.0f - float(50 - tick) / 50.0f : 0.0f;
        EXPECT_NEAR(groupTransparency(), expected, 1e-5f) << tick;
    }
    EXPECT_NEAR(groupTransparency(), 0.98f, 1e-5f);
    // A low value, to show that the end of the fade-in sets the countdown back to 250. From then
    // on each idle tick in the shown state takes one off.
    mBoard.mSmartHideCountdown = 3;
    EXPECT_TRUE(mBoard.SmartBoardTimerAction());
    EXPECT_EQ(mBoard.mSmartFadeMode, ESMARTFADE_1);
    EXPECT_EQ(mBoard.mSmartHideCountdown, 250);
    EXPECT_FALSE(mBoard.SmartBoardTimerAction());
    EXPECT_EQ(mBoard.mSmartHideCountdown, 249);

    // Moving more than 8 px from the press during a fade-in hides the ring.
    const struct {
        // Each axis is compared on its own: (8, 8) is about 11.3 pixels away diagonally and still
        // does not hide the ring. The sign does not matter, as (0, -9) shows.
        int dx, dy;
        bool hides;
    } moves[] = {{8, 8, false}, {9, 0, true}, {0, -9, true}};
    for (const auto &m : moves) {
        // Repeated for each row, because a move that hides the ring changes the state the next row
        // needs.
        mBoard.ActivateMoveBox(true);
        mBoard.mSmartFadeMode = ESMARTFADE_FADE_IN;
        // Not zero, so that hiding can be seen to clear it.
        mBoard.mSmartTicks = 20;
        mBoard.SetMouse(300, 300);
        EXPECT_FALSE(mBoard.SmartBoardMouseMove(300 + m.dx, 300 + m.dy));
        EXPECT_EQ(mBoard.mSmartFadeMode, m.hides ? ESMARTFADE_0 : ESMARTFADE_FADE_IN) << m.dx << "," << m.dy;
        EXPECT_EQ(shown("SmVerschiebeBox"), m.hides);
        EXPECT_EQ(mBoard.mSmartTicks, m.hides ? 0 : 20);
    }
}

TEST_F(WhiteboardTest, PanelDraggingAndRings)
{
    // The panel is placed only after it was hidden once.
    for (float factor : {1.0f, 2.0f}) {
        // The factor is global and keeps its value after the loop, so it is set back to 1 before
        // the pixel checks that follow.
        SetGlobalRetinaScaleFactor(factor);
        mBoard.mDialogShown = true;
        // With mDialogShown true this call leaves the panel where it is; ShowDialog(false) below
        // is what makes the next one place it.
        mBoard.TestShowDialog(CVector2<int>(300, 300));
        EXPECT_EQ(position("SmartBoardKnot").x, 0);
        mBoard.ShowDialog(false);
        EXPECT_FALSE(shown("SmartBoardKnot"));
        mBoard.TestShowDialog(CVector2<int>(300, 300));
        EXPECT_TRUE(shown("SmartBoardKnot"));
        const CVector2<int> panel = position("SmartBoardKnot");
        // The panel is centred on the point: 300 - 234/2 = 183 and 300 - 200/2 = 200. With factor
        // 2 both double, to 366 and 400.
        EXPECT_EQ(panel.x, int(factor * 183));
        EXPECT_EQ(panel.y, int(factor * 200));
        // Back to the origin, so that the next round can again tell an unmoved panel by x = 0.
        CG3DResHelper::InterfaceSetpos("SmartBoardKnot", 0, 0, false);
    }
    SetGlobalRetinaScaleFactor(1.0f);

    // Dragging moves the ring and its handle from the second event on.
    const CVector2<int> ring = position("SmartMoveBox");
    const CVector2<int> handle = position("SmVerschiebeBox");
    mBoard.SetMouse(250, 150);
    mBoard.mSmartDragging = true;
    // The first event only records where the drag starts. The second moves by the difference from
    // it: 260 - 250 = 10 and 145 - 150 = -5.
    EXPECT_TRUE(mBoard.SmartBoardMouseMove(250, 150));
    EXPECT_EQ(position("SmartMoveBox").x, ring.x);
    EXPECT_TRUE(mBoard.SmartBoardMouseMove(260, 145));
    EXPECT_EQ(position("SmartMoveBox").x, ring.x + 10);
    EXPECT_EQ(position("SmartMoveBox").y, ring.y - 5);
    EXPECT_EQ(position("SmVerschiebeBox").x, handle.x + 10);
    EXPECT_EQ(position("SmVerschiebeBox").y, handle.y - 5);
    EXPECT_EQ(mBoard.MoveSmartControl(262, 145), 0);
    mBoard.SetMouse(0, 0);
    EXPECT_EQ(mBoard.MoveSmartControl(10, 10), -1);

    // Not dragging, in the shown state: a move keeps the ring up.
    mBoard.mSmartDragging = false;
    mBoard.mSmartHideCountdown = 10;
    EXPECT_FALSE(mBoard.SmartBoardMouseMove(100, 100));
    EXPECT_EQ(mBoard.mSmartHideCountdown, 250);

    // The rings and their knot modes; a release goes back to the main ring.
    const struct {
        void (CG3D_Whiteboard::*set)();
        const char *ring;
        int mode;
    } rings[] = {{&CG3D_Whiteboard::SetModeZoom, "SbZoomKnot", 1},
                 {&CG3D_Whiteboard::SetModeKipp, "SbKippKnot", 4},
                 {&CG3D_Whiteboard::SetModeRotate, "SbDrehKnot", 3},
                 {&CG3D_Whiteboard::SetModeReset, "SbMainKnot", 2}};
    for (const auto &r : rings) {
        (mBoard.*r.set)();
        EXPECT_EQ(mBoard.mSmartKnotMode, r.mode) << r.ring;
        EXPECT_TRUE(shown(r.ring)) << r.ring;
    }
    // Leaves the main ring first, so that the release has something to undo.
    mBoard.SetModeZoom();
    mBoard.LeftButtonUp();
    EXPECT_EQ(mBoard.mSmartKnotMode, 2);
    EXPECT_TRUE(shown("SbMainKnot"));
    EXPECT_FALSE(shown("SbZoomKnot"));
    EXPECT_TRUE(mBoxes.empty());
}

TEST_F(WhiteboardTest, StatusLine)
{
    // The recorder is static and may hold lines from SetUp, so it is emptied before the call under
    // test.
    TraceRecorder::clear();
    mBoard.SmartDebug();
    bool found = false;
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        found |= line == "Status: FadeMode=ESMARTFADE_1 NextMode=ESMARTFADE_VOID IF=50 TI=0";
    EXPECT_TRUE(found);
}

} // namespace
