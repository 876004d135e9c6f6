/*
 * Checks how the program's text fields treat focus, mouse presses and context menus. The
 * placeholder and press tests run the same steps on PlainTextEdit and LineEdit, holding either as
 * a QWidget and using Kind to get back to the real class. Focus events are sent directly where
 * only the handler matters, while the press and real focus tests need a shown window. The language
 * is shared by the process and decides which placeholder counts, so the fixture sets it back after
 * each test.
 */
#include "Application.h"
#include "LineEdit.h"
#include "LineEdit2.h"
#include "LineEdit3.h"
#include "MouseEvents.h"
#include "PlainTextEdit.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

class LineEditsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }
    // Runs even after a failed assertion, so a test that stops while English is set does not pass
    // that on to the next one.
    void TearDown() override { Application::setLanguage(QStringLiteral("de")); }
};

enum class Kind { Plain, Line };

// The casts are unchecked, so kind must name the class the widget was created with.
QString textOf(QWidget *edit, Kind kind)
{
    return kind == Kind::Plain ? static_cast<PlainTextEdit *>(edit)->toPlainText()
                               : static_cast<LineEdit *>(edit)->text();
}

// A field is cleared when its text is exactly the placeholder of the current language and it
// qualifies by name: its own object name is the usual one for its class, or its parent is called
// "textstyle" or "body_keyboard".
TEST_F(LineEditsTest, PlaceholderIsClearedOnFocusOnlyWhereTheFieldQualifies)
{
    const QString german = "Hier Text eingeben..";
    const QString english = "Enter text here..";
    struct Case {
        Kind kind;
        const char *name;
        const char *parentName;
        const char *language;
        QString text;
        bool cleared;
    };
    // The false rows each break one condition: "Textstyle" differs in case, "lineEdit" is the name
    // for the other class, a trailing space spoils the match, and the German placeholder is
    // ordinary text while English is set.
    const Case cases[] = {
        {Kind::Plain, "plainTextEdit", "panel", "de", german, true},
        {Kind::Plain, "other", "textstyle", "de", german, true},
        {Kind::Plain, "other", "body_keyboard", "de", german, true},
        {Kind::Plain, "other", "panel", "de", german, false},
        {Kind::Plain, "other", "Textstyle", "de", german, false},
        {Kind::Plain, "lineEdit", "panel", "de", german, false},
        {Kind::Plain, "plainTextEdit", "panel", "de", german + " ", false},
        {Kind::Plain, "plainTextEdit", "panel", "de", "Rom", false},
        {Kind::Plain, "plainTextEdit", "panel", "en", english, true},
        {Kind::Plain, "plainTextEdit", "panel", "en", german, false},
        {Kind::Plain, "plainTextEdit", "panel", "de", english, false},
        {Kind::Line, "lineEdit", "panel", "de", german, true},
        {Kind::Line, "other", "textstyle", "de", german, true},
        {Kind::Line, "other", "body_keyboard", "en", english, true},
        {Kind::Line, "plainTextEdit", "panel", "de", german, false},
        {Kind::Line, "lineEdit", "panel", "de", "hier Text eingeben..", false},
        {Kind::Line, "lineEdit", "panel", "en", english, true},
        {Kind::Line, "lineEdit", "panel", "en", english + " ", false},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(Application::setLanguage(c.language));
        QWidget parent;
        parent.setObjectName(c.parentName);
        QWidget *edit = c.kind == Kind::Plain ? static_cast<QWidget *>(new PlainTextEdit(c.text, &parent))
                                              : static_cast<QWidget *>(new LineEdit(c.text, &parent));
        // The name is given after construction, so the field can only judge it when the focus
        // arrives.
        edit->setObjectName(c.name);
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        // Sending the event directly needs neither a visible window nor real keyboard focus.
        QApplication::sendEvent(edit, &focusIn);
        EXPECT_EQ(textOf(edit, c.kind), c.cleared ? QString() : c.text)
            << c.name << " in " << c.parentName << ", " << c.language << ": " << c.text.toStdString();
    }
}

TEST_F(LineEditsTest, EveryPressIsReportedBeforeItIsHandled)
{
    for (const Kind kind : {Kind::Plain, Kind::Line}) {
        QWidget window;
        QWidget *edit = kind == Kind::Plain ? static_cast<QWidget *>(new PlainTextEdit("Hamburg", &window))
                                            : static_cast<QWidget *>(new LineEdit("Hamburg", &window));
        edit->setGeometry(0, 0, 200, 60);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto cursor = [&] {
            return kind == Kind::Plain ? static_cast<PlainTextEdit *>(edit)->textCursor().position()
                                       : static_cast<LineEdit *>(edit)->cursorPosition();
        };
        // The cursor starts at 0, away from the end of the text, so that the effect of a press can
        // be seen.
        if (kind == Kind::Plain) {
            QTextCursor start = static_cast<PlainTextEdit *>(edit)->textCursor();
            start.setPosition(0);
            static_cast<PlainTextEdit *>(edit)->setTextCursor(start);
        } else {
            static_cast<LineEdit *>(edit)->setCursorPosition(0);
        }
        // Holds the cursor position at the moment of each signal, which shows whether the press
        // had already been handled by then.
        QList<int> cursorsAtSignal;
        auto record = [&](QWidget *sender, bool focus) {
            EXPECT_EQ(sender, edit);
            EXPECT_TRUE(focus);
            cursorsAtSignal << cursor();
        };
        if (kind == Kind::Plain)
            QObject::connect(static_cast<PlainTextEdit *>(edit), &PlainTextEdit::signalFocus, record);
        else
            QObject::connect(static_cast<LineEdit *>(edit), &LineEdit::signalFocus, record);

        // A press far right of the text puts the cursor at its end, after the signal.
        QWidget *target = kind == Kind::Plain ? static_cast<PlainTextEdit *>(edit)->viewport() : edit;
        for (int i = 0; i < 2; ++i) {
            MouseEvents::press(target, QPoint(190, 10));
            MouseEvents::release(target, QPoint(190, 10));
        }
        // The first signal still sees the cursor at 0; handling that press moves it behind the
        // seven letters of "Hamburg", so the second sees 7. Two entries also show that a press is
        // reported when the field already has the focus.
        EXPECT_EQ(cursorsAtSignal, (QList<int>{0, 7}));
        EXPECT_EQ(cursor(), 7);
    }
}

TEST_F(LineEditsTest, LineEdit3KeepsOnlyFocusFromAClickOrTab)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit;
    auto *edit = new LineEdit3;
    layout->addWidget(other);
    layout->addWidget(edit);
    window.show();
    window.activateWindow();
    // hasFocus() is true only in the active window, so the checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The forward tab key counts but the backward one does not, and focus set by program code with
    // the "other" reason is given up as well.
    const QList<QPair<Qt::FocusReason, bool>> cases = {
        {Qt::MouseFocusReason, true},       {Qt::TabFocusReason, true},
        {Qt::BacktabFocusReason, false},    {Qt::ActiveWindowFocusReason, false},
        {Qt::OtherFocusReason, false},      {Qt::ShortcutFocusReason, false},
    };
    for (const auto &c : cases) {
        // The focus goes back to the plain field first, so each case starts with the edit
        // unfocused and setFocus() really causes a change.
        other->setFocus();
        ASSERT_TRUE(other->hasFocus());
        edit->setFocus(c.first);
        EXPECT_EQ(edit->hasFocus(), c.second) << c.first;
    }
}

TEST_F(LineEditsTest, ContextMenus)
{
    struct Case {
        const char *what;
        // A factory delays creation until the loop and lets the table choose between constructors.
        std::function<QWidget *()> make;
        Qt::ContextMenuPolicy policy;
    };
    // For LineEdit the constructor decides: without a text the context menu is off, with a text
    // the default policy stays. PlainTextEdit keeps the default either way.
    const Case cases[] = {
        {"LineEdit2", [] { return new LineEdit2; }, Qt::NoContextMenu},
        {"LineEdit3", [] { return new LineEdit3; }, Qt::NoContextMenu},
        {"LineEdit", [] { return new LineEdit; }, Qt::NoContextMenu},
        {"LineEdit with text", [] { return new LineEdit("Rom"); }, Qt::DefaultContextMenu},
        {"PlainTextEdit", [] { return new PlainTextEdit; }, Qt::DefaultContextMenu},
        {"PlainTextEdit with text", [] { return new PlainTextEdit("Rom"); }, Qt::DefaultContextMenu},
    };
    for (const Case &c : cases) {
        // The widgets have no parent, so the pointer has to delete them.
        std::unique_ptr<QWidget> widget(c.make());
        EXPECT_EQ(widget->contextMenuPolicy(), c.policy) << c.what;
    }
}

} // namespace
