// The OpenGL widget base: the initialisation stages its resizes set, the window states it
// reports, and the mouse positions it keeps for the main widget.
#include "CQGL_Basic.h"
#include "GlobalStartState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace {

// Records which operation the base called, with the mouse as it was then.
class RecordingWidget : public CQGL_Basic
{
public:
    using CQGL_Basic::event;
    using CQGL_Basic::resizeGL;
    // Entries are appended in call order, so where a test compares the whole list, an extra or
    // swapped call fails too.
    std::vector<std::string> calls;

protected:
    void Draw() override { calls.push_back("draw"); }
    void Resize() override { calls.push_back("resize"); }
    void MouseMove() override { calls.push_back("move"); }
    // The delta is cut to a whole number: 1.5 would be logged as "wheel 1".
    void MouseWheel(float delta) override { calls.push_back("wheel " + std::to_string(int(delta))); }
    void LeftMouseButton(bool down) override { calls.push_back(down ? "left down" : "left up"); }
    void RightMouseButton(bool down) override { calls.push_back(down ? "right down" : "right up"); }
    void KeyPress(int key) override { calls.push_back("key " + std::to_string(key)); }
    void EventMinimizeWindow() override { calls.push_back("minimise"); }
    void EventMaximizeWindow() override { calls.push_back("maximise"); }
};

class BasicWidget : public ::testing::Test
{
protected:
    // The stage lives outside the widget and would carry over between tests, so it is put back
    // both before and after each one. The widget, a member, is already constructed when this runs.
    void SetUp() override { GlobalSetInitStage(EINITSTAGE_NONE); }
    void TearDown() override { GlobalSetInitStage(EINITSTAGE_NONE); }
    RecordingWidget mWidget;
};

TEST_F(BasicWidget, ResizeSetsTheFirstStageAndLaterResizesTheInterface)
{
    // Only a resize with no stage yet moves the stage on, and only the initialised stage passes
    // the resize to the interface.
    struct {
        int stage;
        int stageAfter;
        bool resized;
    } const cases[] = {{EINITSTAGE_NONE, EINITSTAGE_WINDOWSIZE, false},
                       {EINITSTAGE_WINDOWSIZE, EINITSTAGE_WINDOWSIZE, false},
                       {EINITSTAGE_INITIALISED, EINITSTAGE_INITIALISED, true},
                       {EINITSTAGE_ERRORBOX, EINITSTAGE_ERRORBOX, false}};
    for (const auto &c : cases) {
        mWidget.calls.clear();
        GlobalSetInitStage(c.stage);
        mWidget.resizeGL(800, 600);
        EXPECT_EQ(GlobalGetInitStage(), c.stageAfter) << "from stage " << c.stage;
        // The list comparison yields a bool, so a row with false asks only that the log is not
        // exactly one resize.
        EXPECT_EQ(mWidget.calls == std::vector<std::string>{"resize"}, c.resized) << "from stage " << c.stage;
    }
}

TEST_F(BasicWidget, WindowStatesAreReportedAndNotPassedOn)
{
    // The old state travels in the event while the new one is set on the widget, so a row needs
    // both. With both bits set, minimised wins over maximised.
    const struct {
        Qt::WindowStates before;
        Qt::WindowStates state;
        const char *call;
    } cases[] = {{Qt::WindowNoState, Qt::WindowMinimized, "minimise"},
                 {Qt::WindowNoState, Qt::WindowMaximized, "maximise"},
                 {Qt::WindowNoState, Qt::WindowMinimized | Qt::WindowMaximized, "minimise"},
                 {Qt::WindowNoState, Qt::WindowNoState, nullptr},
                 {Qt::WindowNoState, Qt::WindowFullScreen, nullptr},
                 // Back from minimised to a window that was not maximised.
                 {Qt::WindowMinimized, Qt::WindowNoState, "maximise"},
                 {Qt::WindowMinimized, Qt::WindowFullScreen, "maximise"}};
    for (const auto &c : cases) {
        mWidget.calls.clear();
        mWidget.setWindowState(c.state);
        mWidget.calls.clear(); // setWindowState may deliver its own change event
        QWindowStateChangeEvent change(c.before);
        EXPECT_FALSE(mWidget.event(&change));
        // A null call marks a change that must leave the log empty.
        if (c.call)
            EXPECT_EQ(mWidget.calls, std::vector<std::string>{c.call}) << int(c.before) << " -> " << int(c.state);
        else
            EXPECT_TRUE(mWidget.calls.empty()) << int(c.before) << " -> " << int(c.state);
    }
}

TEST_F(BasicWidget, PressPositionsAreRoundedAndThePreviousOneKept)
{
    // 10.6 rounds up to 11 and 20.4 down to 20.
    QMouseEvent first(QEvent::MouseButtonPress, QPointF(10.6, 20.4), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&mWidget, &first);
    EXPECT_EQ(mWidget.MouseX(), 11);
    EXPECT_EQ(mWidget.MouseY(), 20);
    // 13.5 rounds to 14, so the step from (11, 20) is 3 across and 4 down, a distance of 5.
    // Cutting it to 13 would give about 4.47.
    QMouseEvent second(QEvent::MouseButtonPress, QPointF(13.5, 24.0), Qt::RightButton, Qt::RightButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&mWidget, &second);
    EXPECT_EQ(mWidget.LastMouseX(), 11);
    EXPECT_EQ(mWidget.LastMouseY(), 20);
    EXPECT_FLOAT_EQ(mWidget.DiffLastMouse(), 5.0f);
    // The middle button has no operation of its own: the list at the end holds no entry for this
    // press.
    QMouseEvent middle(QEvent::MouseButtonPress, QPointF(1, 1), Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&mWidget, &middle);
    // A release moves the kept position as well, hence the 2 expected for MouseX.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&mWidget, &up);
    EXPECT_EQ(mWidget.MouseX(), 2);
    EXPECT_EQ(mWidget.calls, (std::vector<std::string>{"left down", "right down", "left up"}));
}

} // namespace
