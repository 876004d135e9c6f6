/*
 * Drives modal message boxes from inside their own event loop. A test first queues an inspection
 * with whenOpen, then makes the blocking call; the queued function runs once the box is up, checks
 * it and presses a button, and that press ends the loop and becomes the call's return value. The
 * captured flags and start values let the code after the call notice an inspection that did not
 * run. Two parameterised suites vary the scale and the kind of call, and the remaining tests cover
 * dragging, nesting and the shared drag charm.
 */
#include "DragMoveCharm.h"
#include "HeaderWidget.h"
#include "MessageWidget.h"
#include "MouseEvents.h"
#include "QssSkin.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// With nested boxes the active modal widget is the one opened last, so this finds the inner box
// while it is open and the outer one again afterwards. The result is null when nothing is modal or
// the modal widget is of another class.
MessageWidget *openBox()
{
    return qobject_cast<MessageWidget *>(QApplication::activeModalWidget());
}

// Runs `inspect` on the open box from inside its modal loop; `inspect` must end the box.
void whenOpen(std::function<void(MessageWidget *)> inspect)
{
    // A zero timer fires when an event loop next runs, so whenOpen has to come before the blocking
    // call. The function object is copied into the timer, but locals it captured by reference stay
    // in the caller's frame, which is still alive because the caller is blocked in the modal call.
    QTimer::singleShot(0, [inspect] {
        MessageWidget *box = openBox();
        // Nothing else would end a foreign modal loop, so it is closed here and the test fails
        // instead of hanging.
        if (!box) {
            ADD_FAILURE() << "no message box is open";
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        inspect(box);
    });
}

void press(MessageWidget *box, QMessageBox::StandardButton which)
{
    QAbstractButton *button = box->button(which);
    // ASSERT_NE needs a function returning void, and it leaves press alone, not the inspection
    // that called it.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

struct GridPlace
{
    int row, column, rowSpan, columnSpan;
    bool operator==(const GridPlace &o) const
    {
        return row == o.row && column == o.column && rowSpan == o.rowSpan && columnSpan == o.columnSpan;
    }
};

// A widget that is not in the grid gives -1 in the four fields, which equals no real cell, so the
// comparison fails without a separate check.
GridPlace placeOf(QGridLayout *grid, QWidget *widget)
{
    GridPlace p{-1, -1, -1, -1};
    const int index = grid->indexOf(widget);
    if (index >= 0)
        grid->getItemPosition(index, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
    return p;
}

class MsgBoxTest : public testing::TestWithParam<double>
{
protected:
    void SetUp() override { loadKnownColours(); }
    // The parameter is set before the fixture is constructed, so GetParam can be used in this
    // initialiser; the services therefore exist with the right scale before SetUp runs.
    TestServices services{GetParam()};
};

TEST_P(MsgBoxTest, StyleSheetAndLayout)
{
    const double scale = GetParam();
    // QString::number drops a zero fraction, so the border widths read 1px, 1.5px and 2px.
    const QString width = QString::number(scale);
    const QString expectedStart =
        "QMessageBox, QMessageBox * { background-color: rgb(0, 60, 115); border-style: solid; "
        "border-width: " + width + "px; border-color: rgb(255, 255, 255); }"
        "QLabel { background-color: rgb(0, 70, 130); color: rgb(250, 250, 250); "
        "font: 12pt \"Verdana\"; border: none; }";

    bool inspected = false;
    whenOpen([&](MessageWidget *box) {
        inspected = true;
        EXPECT_EQ(box->styleSheet().toStdString(),
                  (expectedStart + QssSkin::dialogButtonBox() + QssSkin::pushbutton()).toStdString());
        // The scaled margin is 20, 30 and 40 pixels for the three scales.
        EXPECT_EQ(box->contentsMargins(), QMargins(0, 0, 0, int(20 * scale)));
        auto *grid = qobject_cast<QGridLayout *>(box->layout());
        // EXPECT with an if replaces ASSERT here: an ASSERT would leave the lambda before the
        // press at its end, and the box would stay open.
        EXPECT_NE(grid, nullptr);
        if (grid) {
            // The product is cut, not rounded: 5 * 1.5 = 7.5 gives a spacing of 7.
            EXPECT_EQ(grid->spacing(), int(5 * scale));
            EXPECT_TRUE(placeOf(grid, box->header()->titleBarWidget()) == (GridPlace{0, 0, 1, 4}));
            EXPECT_TRUE(placeOf(grid, box->iconLabel()) == (GridPlace{2, 1, 2, 1}));
            EXPECT_EQ(grid->itemAt(grid->indexOf(box->iconLabel()))->alignment(),
                      Qt::AlignLeft | Qt::AlignTop);
            EXPECT_TRUE(placeOf(grid, box->textLabel()) == (GridPlace{2, 2, 1, 1}));
            EXPECT_TRUE(placeOf(grid, box->buttonBox()) == (GridPlace{4, 2, 1, 1}));
            // The minimum sizes of the empty rows and columns around the content are the same at
            // each scale, unlike the margin and the spacing.
            EXPECT_EQ(grid->rowMinimumHeight(1), 10);
            EXPECT_EQ(grid->rowMinimumHeight(3), 20);
            EXPECT_EQ(grid->columnMinimumWidth(0), 10);
            EXPECT_EQ(grid->columnMinimumWidth(3), 10);
            EXPECT_EQ(grid->rowStretch(2), 100);
        }
        // The picture has to be taken before the press, while the box is still open.
        if (scale == 1.5)
            box->grab().save(QStringLiteral(VELMORA_BINARY_DIR "/atlas/app/msgbox-question.png"));
        press(box, QMessageBox::Yes);
    });
    EXPECT_EQ(services.messageWidget()->question(nullptr, "Frage", "Karte speichern?",
                                                 QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    // If the lambda had not run, its expectations would have been skipped without a failure.
    EXPECT_TRUE(inspected);
}

INSTANTIATE_TEST_SUITE_P(Scales, MsgBoxTest, testing::Values(1.0, 1.5, 2.0));

using Call = int (MessageWidget::*)(QWidget *, const QString &, const QString &,
                                    QMessageBox::StandardButtons);

// One row of the call table: the method to call as a member pointer, the icon it should show, the
// buttons offered, the button to press and the answer expected.
struct CallCase
{
    const char *name;
    Call call;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton pressed; // NoButton: Escape
    QMessageBox::StandardButton expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures; without
// it the struct would appear as raw bytes.
void PrintTo(const CallCase &c, std::ostream *os)
{
    *os << c.name;
}

class MsgBoxCallTest : public testing::TestWithParam<CallCase>
{
protected:
    void SetUp() override { loadKnownColours(); }
    TestServices services{1.0};
};

TEST_P(MsgBoxCallTest, ReturnsPressedButtonAndShowsKind)
{
    const CallCase &c = GetParam();
    // Each case runs twice, because the flags and the window state must not depend on a parent.
    for (bool withParent : {false, true}) {
        QWidget window;
        window.show();
        QWidget *parent = withParent ? &window : nullptr;
        bool inspected = false;
        whenOpen([&](MessageWidget *box) {
            inspected = true;
            EXPECT_EQ(box->windowFlags(), Qt::Dialog | Qt::FramelessWindowHint);
            EXPECT_EQ(box->parentWidget(), parent);
            // A parented widget stays a separate window through its Qt::Dialog flag.
            EXPECT_TRUE(box->isWindow());
            EXPECT_EQ(box->icon(), c.icon);
            // Qt::ReturnByValue selects the overload that returns a pixmap instead of a pointer.
            const QPixmap shown = box->iconLabel()->pixmap(Qt::ReturnByValue);
            if (c.icon == QMessageBox::NoIcon) {
                EXPECT_FALSE(box->iconLabel()->isVisible());
            } else {
                EXPECT_TRUE(box->iconLabel()->isVisible());
                // Comparing as images compares the pixels, so two separate copies of the standard
                // icon still match.
                EXPECT_EQ(shown.toImage(), QMessageBox::standardIcon(c.icon).toImage());
            }
            EXPECT_EQ(box->text(), "Der Text");
            EXPECT_EQ(box->header()->titel(), "Der Titel");
            auto *header = static_cast<HeaderWidget *>(box->header()->titleBarWidget());
            EXPECT_TRUE(header->findChild<QLabel *>("label")->isVisible());
            EXPECT_FALSE(header->findChild<QWidget *>("lblMinimize")->isVisible());
            EXPECT_FALSE(header->findChild<QWidget *>("lblClose")->isVisible());
            if (c.pressed == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                press(box, c.pressed);
        });
        MessageWidget *messages = services.messageWidget();
        // The inner parentheses are needed because a call binds tighter than ->*.
        EXPECT_EQ((messages->*c.call)(parent, "Der Titel", "Der Text", c.buttons), c.expected)
            << c.name << (withParent ? " with parent" : " without parent");
        EXPECT_TRUE(inspected);
    }
}

const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
const QMessageBox::StandardButtons okCancel = QMessageBox::Ok | QMessageBox::Cancel;

// In the escape row nothing is pressed, and the box with Yes and No is expected to answer No. The
// about row is the one without an icon.
INSTANTIATE_TEST_SUITE_P(
    Calls, MsgBoxCallTest,
    testing::Values(
        CallCase{"information", &MessageWidget::information, QMessageBox::Information,
                 QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok},
        CallCase{"question yes", &MessageWidget::question, QMessageBox::Question, yesNo,
                 QMessageBox::Yes, QMessageBox::Yes},
        CallCase{"question no", &MessageWidget::question, QMessageBox::Question, yesNo,
                 QMessageBox::No, QMessageBox::No},
        CallCase{"question escape", &MessageWidget::question, QMessageBox::Question, yesNo,
                 QMessageBox::NoButton, QMessageBox::No},
        CallCase{"warning cancel", &MessageWidget::warning, QMessageBox::Warning, okCancel,
                 QMessageBox::Cancel, QMessageBox::Cancel},
        CallCase{"critical", &MessageWidget::critical, QMessageBox::Critical, QMessageBox::Ok,
                 QMessageBox::Ok, QMessageBox::Ok},
        CallCase{"about", &MessageWidget::about, QMessageBox::NoIcon, QMessageBox::Ok,
                 QMessageBox::Ok, QMessageBox::Ok}),
    [](const testing::TestParamInfo<CallCase> &info) {
        // Test names may hold letters, digits and underscores, so "question yes" becomes
        // "question_yes".
        std::string name = info.param.name;
        for (char &ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

class MsgBoxBehaviour : public testing::Test
{
protected:
    void SetUp() override { loadKnownColours(); }
    TestServices services{1.0};
};

TEST_F(MsgBoxBehaviour, DragOnTheTextMovesTheBox)
{
    QPoint moved;
    whenOpen([&](MessageWidget *box) {
        QLabel *text = box->textLabel();
        EXPECT_FALSE(text->isEnabled());
        const QPoint before = box->pos();
        // The label travels with the box, so the pointer positions are kept in global coordinates,
        // where they stay fixed while it moves.
        const QPoint at = text->mapToGlobal(text->rect().center());
        using M = MouseEvents;
        M::sendGlobal(text, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        M::sendGlobal(text, QEvent::MouseMove, at + QPoint(30, 12), Qt::NoButton, Qt::LeftButton);
        // Both moves are offsets from the press point. The box must end 45, 20 away; adding up the
        // two moves would give 75, 32.
        M::sendGlobal(text, QEvent::MouseMove, at + QPoint(45, 20), Qt::NoButton, Qt::LeftButton);
        M::sendGlobal(text, QEvent::MouseButtonRelease, at + QPoint(45, 20), Qt::LeftButton, Qt::NoButton);
        // The distance is read before the press closes the box.
        moved = box->pos() - before;
        press(box, QMessageBox::Ok);
    });
    services.messageWidget()->information(nullptr, "Info", "Ziehen Sie mich", QMessageBox::Ok);
    EXPECT_EQ(moved, QPoint(45, 20));
}

TEST_F(MsgBoxBehaviour, NestedBoxesKeepTheirOwnAnswers)
{
    QWidget window;
    window.show();
    // No standard button has the value -1, so an inner call that did not happen shows up below.
    int inner = -1;
    whenOpen([&](MessageWidget *outer) {
        whenOpen([&](MessageWidget *second) {
            EXPECT_NE(second, outer);
            EXPECT_EQ(second->text(), "Innen");
            press(second, QMessageBox::No);
        });
        // This call blocks inside the outer box's timer callback. The inspection queued just above
        // runs in the inner loop, and the outer box resumes once the second is answered.
        inner = services.messageWidget()->question(nullptr, "Zweite", "Innen", yesNo);
        // The first box is untouched by the second call.
        EXPECT_EQ(openBox(), outer);
        EXPECT_EQ(outer->text(), "Aussen");
        EXPECT_EQ(outer->header()->titel(), "Erste");
        EXPECT_EQ(outer->parentWidget(), &window);
        press(outer, QMessageBox::Cancel);
    });
    const int result = services.messageWidget()->warning(&window, "Erste", "Aussen", okCancel);
    EXPECT_EQ(inner, QMessageBox::No);
    EXPECT_EQ(result, QMessageBox::Cancel);
}

TEST_F(MsgBoxBehaviour, BoxesShareOneDragCharmAndAreForgottenWhenGone)
{
    DragMoveCharm *charm = MessageWidget::dragMoveCharm();
    auto *box = new MessageWidget;
    EXPECT_EQ(MessageWidget::dragMoveCharm(), charm);
    EXPECT_TRUE(charm->isActiveOn(box));
    delete box;
    // The freed address may be handed to a later widget, so an entry left behind could match a
    // widget that was not registered.
    EXPECT_FALSE(charm->isActiveOn(box));
}

} // namespace
