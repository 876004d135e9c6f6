/*
 * Tests the message boxes, the start stage they hold while open, and the colour helper of the
 * dialogs. Most box tests swap the real window for a runner that records the request and returns a
 * preset button index, so nothing has to be clicked. The QtBoxTest cases take the default runner
 * instead and operate the real window from a timer. Runner, main widget, text source and stage are
 * global state, which is why the fixture sets and resets them around each of its tests.
 */
#include "CQTDialogHelper.h"
#include "GlobalBoxes.h"
#include "GlobalStartState.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

// The stage is copied at the moment the box opens, because it has changed back by the time the
// test can look.
struct SShownBox {
    SBoxRequest request;
    int stage;
};

// Fixture whose runner stands in for the user: mAnswer is the index of the button "pressed", and
// mShown keeps the boxes in the order they were opened.
class BoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            mShown.push_back({request, GlobalGetInitStage()});
            // The callable is moved out before it runs, so a box that it opens itself comes back
            // through this runner without starting it a second time.
            if (mInside) {
                auto inside = std::move(mInside);
                inside();
            }
            return mAnswer;
        });
        GlobalSetInitStage(EINITSTAGE_INITIALISED);
    }
    void TearDown() override
    {
        // The runner captures this fixture and the widget pointer may refer to a local of the test
        // body, so neither may stay registered for the next test.
        GlobalSetBoxRunner(nullptr);
        GlobalSetInterfaceTextSource(nullptr);
        GlobalSetWidget(nullptr);
        GlobalSetInitStage(EINITSTAGE_NONE);
    }

    std::vector<SShownBox> mShown;
    std::function<void()> mInside; // runs while the next box is open
    int mAnswer = 0;
};

// Expects stage ERRORBOX in the record taken while the box was open and INITIALISED again after
// the call has returned.
TEST_F(BoxesTest, ErrorBoxHoldsStage3WhileOpen)
{
    QWidget mainWidget;
    GlobalSetWidget(&mainWidget);
    GlobalShowErrorBox("Fehler");
    // ASSERT instead of EXPECT: with no box recorded the test must stop here, since the next lines
    // read mShown[0].
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mShown[0].stage, EINITSTAGE_ERRORBOX);
    EXPECT_EQ(GlobalGetInitStage(), EINITSTAGE_INITIALISED);
    EXPECT_EQ(mShown[0].request.parent, &mainWidget);
    EXPECT_EQ(mShown[0].request.title, QStringLiteral("Velmora Ravave Online 4"));
    EXPECT_EQ(mShown[0].request.icon, QMessageBox::Warning);
    EXPECT_EQ(mShown[0].request.text, QStringLiteral("Fehler"));
    ASSERT_EQ(mShown[0].request.buttons.size(), 1u);
    EXPECT_TRUE(mShown[0].request.buttons[0].caption.isEmpty()); // the standard OK button
}

// The inner box opens when the stage is already ERRORBOX, so closing it must give back ERRORBOX;
// INITIALISED returns with the outer box. A box that reset the stage to a fixed value would fail
// here.
TEST_F(BoxesTest, NestedBoxesRestoreTheirStagesInReverseOrder)
{
    // Stays -1 if the inner callback never runs, which the comparison below then reports.
    int stageAfterInner = -1;
    mInside = [&]() {
        GlobalShowError(QStringLiteral("innen"));
        stageAfterInner = GlobalGetInitStage();
    };
    GlobalShowErrorBox("aussen");
    ASSERT_EQ(mShown.size(), 2u);
    EXPECT_EQ(mShown[1].stage, EINITSTAGE_ERRORBOX);
    EXPECT_EQ(stageAfterInner, EINITSTAGE_ERRORBOX);
    EXPECT_EQ(GlobalGetInitStage(), EINITSTAGE_INITIALISED);
}

// One table row for each way to show a box. The error forms and the yes/no question hold the error
// stage, the raw form and ShowMessageBox do not, and of these rows just the stream form passes the
// main widget as parent.
TEST_F(BoxesTest, WhichFormsTakeAParentAndTheStage)
{
    QWidget mainWidget;
    GlobalSetWidget(&mainWidget);
    const struct {
        const char *name;
        std::function<void()> show;
        bool stage3;
        bool parented;
        QString text;
    } cases[] = {
        {"QString", [] { GlobalShowError(QStringLiteral("q")); }, true, false, "q"},
        {"wide", [] { GlobalShowError(L"w\u00e4"); }, true, false, QStringLiteral("w\u00e4")},
        {"stream", [] { std::stringstream s; s << "s" << 1; GlobalShowErrorBox(s); }, true, true, "s1"},
        {"raw", [] { GlobalShowErrorRaw("r"); }, false, false, "r"},
        {"two buttons", [] { ShowMessageBox("m", "Ja", "Nein"); }, false, false, "m"},
        {"yes/no", [] { MessageBoxYesNo("y"); }, true, false, "y"},
    };
    for (const auto &c : cases) {
        // Each row reads mShown[0], so the box of the row before has to go first.
        mShown.clear();
        c.show();
        ASSERT_EQ(mShown.size(), 1u) << c.name;
        // Compares two truth values, so a row with stage3 false also fails when the box did take
        // the error stage.
        EXPECT_EQ(mShown[0].stage == EINITSTAGE_ERRORBOX, c.stage3) << c.name;
        EXPECT_EQ(mShown[0].request.parent != nullptr, c.parented) << c.name;
        EXPECT_EQ(mShown[0].request.text, c.text) << c.name;
        EXPECT_EQ(GlobalGetInitStage(), EINITSTAGE_INITIALISED) << c.name;
    }
}

// Button index 0 means yes: answer 0 gives true, while 1 (the second button) and -1 (no button)
// both give false.
TEST_F(BoxesTest, QuestionBoxesAnswerTrueForTheirFirstButton)
{
    GlobalSetInterfaceTextSource([](int id) { return id == 1110 ? std::string("Ja") : std::string("Nein"); });
    mAnswer = 0;
    EXPECT_TRUE(MessageBoxYesNo("Weiter?"));
    // This reference points into mShown, which the next box may reallocate, so its uses all come
    // before the next call.
    const auto &buttons = mShown[0].request.buttons;
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].caption, QStringLiteral("Ja"));
    EXPECT_EQ(buttons[0].role, QMessageBox::AcceptRole);
    EXPECT_EQ(buttons[1].caption, QStringLiteral("Nein"));
    EXPECT_EQ(buttons[1].role, QMessageBox::RejectRole);
    mAnswer = 1;
    EXPECT_FALSE(MessageBoxYesNo("Weiter?"));
    mAnswer = 0;
    EXPECT_TRUE(ShowMessageBox("t", "Eins", "Zwei"));
    EXPECT_EQ(mShown.back().request.buttons[0].caption, QStringLiteral("Eins"));
    mAnswer = -1; // closed without a button
    EXPECT_FALSE(ShowMessageBox("t", "Eins", "Zwei"));
}

// The fixture sets no text source, so the lookup of the button captions has to fall back to a
// question mark instead of failing.
TEST_F(BoxesTest, WithoutATextTableTheCaptionsAreQuestionMarks)
{
    MessageBoxYesNo("?");
    EXPECT_EQ(mShown[0].request.buttons[0].caption, QStringLiteral("?"));
}

// The wrapped runner answers 0 when the timer has fired by then, so the true result proves that
// events were handled during the box.
TEST_F(BoxesTest, NestedLoopRunnerLetsTimersRunWhileTheBoxIsOpen)
{
    bool timerRan = false;
    GlobalSetBoxRunner(GlobalNestedLoopBoxRunner([&](const SBoxRequest &) {
        QCoreApplication::processEvents();
        return timerRan ? 0 : 1;
    }));
    // Queued before the box opens, yet it cannot fire until events are processed, which this test
    // does just inside the runner.
    QTimer::singleShot(0, [&] { timerRan = true; });
    EXPECT_TRUE(ShowMessageBox("t", "a", "b"));
}

// The real Qt box: closing its window is accepted and counts as its escape button.
TEST(QtBoxTest, ClosingTheWindowEndsTheBox)
{
    // No fixture here: the null runner selects the real Qt box.
    GlobalSetBoxRunner(nullptr);
    QTimer closer;
    QString seenTitle;
    // ShowMessageBox blocks until the box ends, so the closing has to come from a timer that fires
    // in the box's own event loop. A tick that finds no such modal window does nothing, and the
    // timer tries again 10 ms later.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<CRavaveMessageBox *>(QApplication::activeModalWidget())) {
            seenTitle = box->windowTitle();
            box->close();
        }
    });
    closer.start(10);
    EXPECT_FALSE(ShowMessageBox("schliessen", "Ja", "Nein"));
    EXPECT_EQ(seenTitle, QStringLiteral("Velmora Ravave Online 4"));
}

TEST(QtBoxTest, TheClickedButtonIsAnswered)
{
    GlobalSetBoxRunner(nullptr);
    QTimer clicker;
    // The same timer scheme, but it looks for the button by its caption, so the test does not
    // depend on the order in which Qt lists the buttons.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("Ja"))
                    button->click();
        }
    });
    clicker.start(10);
    EXPECT_TRUE(ShowMessageBox("klicken", "Ja", "Nein"));
}

TEST(DialogHelperTest, ColoursOfTextAndWindow)
{
    QLabel first, second;
    // The null pointer ends the list; the check on the second label shows that the walk goes on
    // past the first.
    QWidget *list[] = {&first, &second, nullptr};
    CQTDialogHelper::SetWidgetsColor(list, 1.0f, 0.5f, 0.0f);
    // 0.5 * 255 = 127.5 is cut to 127, not rounded to 128. The checks in this test read a
    // different palette group each time: inactive, disabled and active.
    EXPECT_EQ(second.palette().color(QPalette::Inactive, QPalette::WindowText), QColor(255, 127, 0));
    CQTDialogHelper::SetWhiteColor(&first);
    EXPECT_EQ(first.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
    QWidget dialog;
    CQTDialogHelper::SetBackgroundColor(&dialog);
    EXPECT_EQ(dialog.palette().color(QPalette::Active, QPalette::Window), QColor(8, 118, 178));
}

} // namespace
