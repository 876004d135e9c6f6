// The on-screen keyboard, the text field that asks for it and the surface choice.
#include "CQtKeyboardMini.h"
#include "CQtModeSelectDialog.h"
#include "InterfaceTexts.h"
#include "QLineEditFocus.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The main widget's slots the surface choice is wired to.
class SurfaceReceiver : public QWidget
{
    Q_OBJECT

public:
    // Each slot adds one to its own counter, so a button wired to the wrong slot or connected
    // twice shows up in the numbers.
    int desktop = 0, whiteboard = 0;

public slots:
    void SlotModeDesktop() { ++desktop; }
    // Chooses nothing by itself: the program decides on its next start.
    void SlotModeWhiteboard() { ++whiteboard; }
};

// Gives each test a keyboard that is set up but not yet attached to a line edit. The keyboard is
// both a child of main and a member, so it is declared after main: members die in reverse order,
// and the keyboard leaves its parent before main would delete its children.
class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        keyboard.Init();
        target.setText(QStringLiteral("alt"));
    }
    // Looks a button up by object name and gives null for an unknown one, which Press would hand
    // straight to QTest. It also finds buttons without the key_ prefix, such as buttonClearAll.
    QPushButton *Key(const char *name) { return keyboard.findChild<QPushButton *>(QLatin1String(name)); }
    void Press(const char *name) { QTest::mousePress(Key(name), Qt::LeftButton); QTest::mouseRelease(Key(name), Qt::LeftButton); }
    QString Line() const { return keyboard.GetText(); }

    QWidget main;
    CQtKeyboardMini keyboard{&main};
    QLineEdit target;
    QPushButton confirm;
};

} // namespace

TEST_F(KeyboardTest, FormHoldsEveryKeyAtItsPlace)
{
    EXPECT_EQ(keyboard.size(), QSize(420, 219));
    EXPECT_EQ(Key("key_backspace")->geometry(), QRect(372, 35, 40, 30));
    EXPECT_EQ(Key("key_shift")->geometry(), QRect(10, 128, 61, 30));
    EXPECT_EQ(Key("key_space")->geometry(), QRect(113, 160, 271, 30));
    EXPECT_EQ(Key("key_ae")->geometry(), QRect(369, 97, 30, 30));
    // The pattern is anchored at the start of the name, so buttonClearAll and pushButtonEingabe
    // are not among the 48.
    EXPECT_EQ(keyboard.findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^key_"))).size(), 48);
    EXPECT_EQ(Key("key_a")->text(), QStringLiteral("a"));
    EXPECT_EQ(Key("key_ue")->text(), QStringLiteral("ü"));
    EXPECT_EQ(Key("key_sz")->text(), QStringLiteral("ß"));
    EXPECT_TRUE(keyboard.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(KeyboardTest, KeysBeforeAttachingDoNothing)
{
    Press("key_a");
    Press("key_shift");
    Press("key_backspace");
    // With no line edit attached even the hand-over must leave target alone, so its text is still
    // the one from SetUp.
    keyboard.SlotEingabeClicked();
    EXPECT_EQ(Line(), QString());
    EXPECT_EQ(target.text(), QStringLiteral("alt"));
}

TEST_F(KeyboardTest, TypingWithOneShotShift)
{
    keyboard.SetLineEdit(&target, &confirm);
    EXPECT_EQ(Line(), QStringLiteral("alt"));
    keyboard.SlotClearAll();
    struct Case {
        std::vector<const char *> keys;
        QString typed;
        bool shiftAfter;
    };
    // Shift holds for one typed character. A second press does not cancel it, so shift, shift, a
    // gives A. The digit and ß come out unchanged but still use the shift up, while backspace and
    // clear-all type nothing and leave it on.
    const Case cases[] = {
        {{"key_shift", "key_1"}, QStringLiteral("1"), false},
        {{"key_shift", "key_shift", "key_a"}, QStringLiteral("A"), false},
        {{"key_shift", "key_sz"}, QStringLiteral("ß"), false},
        {{"key_shift", "key_ue"}, QStringLiteral("Ü"), false},
        {{"key_grad", "key_komma", "key_space", "key_unterstrich"}, QStringLiteral("°, _"), false},
        {{"key_shift", "key_backspace"}, QString(), true},
        {{"key_shift", "buttonClearAll"}, QString(), true},
    };
    for (const Case &c : cases) {
        keyboard.SlotClearAll();
        // Clearing the line leaves shift as it was, as the last two cases show, so it is switched
        // off here before the x goes in.
        keyboard.SetShift(false);
        // The x gives backspace and clear-all something to remove. In the typing cases it stays in
        // front, so shift and key_ue must give xÜ.
        keyboard.AddChar('x');
        for (const char *key : c.keys)
            Press(key);
        // The last key is compared as a std::string because comparing two const char pointers
        // would compare addresses, not names.
        const QString expected = (c.keys.back() == std::string("key_backspace") || c.keys.back() == std::string("buttonClearAll"))
            ? QString()
            : QStringLiteral("x") + c.typed;
        EXPECT_EQ(Line(), expected) << c.keys.back();
        EXPECT_EQ(keyboard.Shift(), c.shiftAfter) << c.keys.back();
        EXPECT_EQ(Key("key_a")->text(), c.shiftAfter ? QStringLiteral("A") : QStringLiteral("a"));
    }
    // Backspace on an empty line does nothing; typing never changes the target.
    keyboard.SetShift(false);
    keyboard.SlotClearAll();
    Press("key_backspace");
    EXPECT_EQ(Line(), QString());
    EXPECT_EQ(target.text(), QStringLiteral("alt"));

    // Keys act when pressed, not on release.
    QTest::mousePress(Key("key_b"), Qt::LeftButton);
    // Read between press and release: a key that acted on the release would still show an empty
    // line here.
    EXPECT_EQ(Line(), QStringLiteral("b"));
    QTest::mouseRelease(Key("key_b"), Qt::LeftButton);
}

TEST_F(KeyboardTest, EingabeHandsTheTextOverAndPressesTheButton)
{
    QSignalSpy clicks(&confirm, &QPushButton::clicked);
    keyboard.SetLineEdit(&target, &confirm);
    keyboard.SlotClearAll();
    Press("key_h");
    Press("key_i");
    QTest::mouseClick(keyboard.findChild<QPushButton *>(QStringLiteral("pushButtonEingabe")), Qt::LeftButton);
    EXPECT_EQ(target.text(), QStringLiteral("hi"));
    EXPECT_EQ(clicks.count(), 1);
    // The hand-over copies the text; the keyboard keeps its own line until it is cleared.
    EXPECT_EQ(Line(), QStringLiteral("hi"));
    keyboard.SlotClearAll();
    keyboard.SlotEingabeClicked();
    // An empty line is handed over like any other text: the old hi is overwritten and the button
    // is pressed a second time.
    EXPECT_EQ(target.text(), QString());
    EXPECT_EQ(clicks.count(), 2);

    // Detached: "Eingabe" does nothing.
    keyboard.SetLineEdit(nullptr, &confirm);
    keyboard.SlotEingabeClicked();
    EXPECT_EQ(clicks.count(), 2);

    // A password field shows the keyboard line as dots.
    QLineEdit password;
    password.setEchoMode(QLineEdit::Password);
    keyboard.SetLineEdit(&password, &confirm);
    EXPECT_EQ(keyboard.findChild<QLineEdit *>(QStringLiteral("lineEditKeyboard"))->echoMode(), QLineEdit::Password);
}

TEST_F(KeyboardTest, LanguageChangePutsTheGermanCaptionsBack)
{
    keyboard.SetLineEdit(&target, &confirm);
    Press("key_shift");
    QEvent change(QEvent::LanguageChange);
    // sendEvent runs the handler before it returns, so the captions can be read at once.
    QCoreApplication::sendEvent(&keyboard, &change);
    EXPECT_EQ(Key("key_a")->text(), QStringLiteral("A"));
    EXPECT_EQ(Key("buttonClearAll")->text(), QStringLiteral("Alles löschen"));
    EXPECT_TRUE(keyboard.Shift());
    keyboard.SetShift(false);
    QCoreApplication::sendEvent(&keyboard, &change);
    // Shift is off, yet the caption is a capital: the event puts the captions in without asking
    // for the shift state, and leaves that state as it is.
    EXPECT_EQ(Key("key_a")->text(), QStringLiteral("A"));
    EXPECT_FALSE(keyboard.Shift());
}

TEST_F(KeyboardTest, InterfaceTextsOfTheLanguage)
{
    // One line for each text: its number, the German and the English wording, separated by tabs.
    // The umlaut is written as its two UTF-8 bytes.
    ASSERT_TRUE(AddInterfaceTexts("2500\tTastatur\tKeyboard\n2501\tUmsch.\tShift\n2502\tAlles l\xc3\xb6schen\tClear all\n"
                                  "2503\tEingabe\tEnter\n"));
    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    keyboard.SetLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(keyboard.findChild<QLabel *>(QStringLiteral("WindowTitle"))->text(), QStringLiteral("Keyboard"));
    EXPECT_EQ(Key("key_shift")->text(), QStringLiteral("Shift"));
    EXPECT_EQ(Key("buttonClearAll")->text(), QStringLiteral("Clear all"));
    EXPECT_EQ(Key("pushButtonEingabe")->text(), QStringLiteral("Enter"));
    // CStr keeps its language outside the fixture, so it is set to German again rather than left
    // at English for later tests.
    CStr::SetLanguage(ELANGUAGE_GERMAN);
    keyboard.SetLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(Key("buttonClearAll")->text(), QStringLiteral("Alles löschen"));
}

TEST(LineEditFocus, AsksForTheKeyboardOrClearsOnce)
{
    QPushButton partner;
    // QSignalSpy stores the arguments as QVariant, so the signal's types are registered before the
    // spy is made; otherwise they could not be read back below.
    qRegisterMetaType<EHrzDialog>("EHrzDialog");
    qRegisterMetaType<QPushButton *>();
    qRegisterMetaType<QLineEdit *>();
    QLineEditFocus field;
    field.mPartnerButton = &partner;
    QSignalSpy requests(&field, &QLineEditFocus::SignalActivateKeyboard);
    QTest::mouseClick(&field, Qt::LeftButton);
    QTest::mouseClick(&field, Qt::RightButton);
    QTest::mouseClick(&field, Qt::LeftButton);
    // Three clicks but two requests: the right button asks for nothing.
    ASSERT_EQ(requests.count(), 2);
    EXPECT_EQ(requests.at(0).at(0).value<QLineEdit *>(), &field);
    EXPECT_EQ(requests.at(0).at(1).value<QPushButton *>(), &partner);

    QLineEditFocus clearing;
    clearing.mDialogType = EHRZDIALOG_CLEAR_ON_CLICK;
    clearing.setText(QStringLiteral("Name der Szene"));
    QSignalSpy none(&clearing, &QLineEditFocus::SignalActivateKeyboard);
    QTest::mouseClick(&clearing, Qt::LeftButton);
    EXPECT_EQ(clearing.text(), QString());
    clearing.setText(QStringLiteral("Rhein"));
    // The first click removed the hint text. The second must keep what was written since, or
    // clicking into a name to correct it would lose it.
    QTest::mouseClick(&clearing, Qt::LeftButton);
    EXPECT_EQ(clearing.text(), QStringLiteral("Rhein"));
    EXPECT_EQ(none.count(), 0);
}

TEST(SurfaceChoice, RememberedOrAskedAgain)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray previousHome = qgetenv("HOME");
    // The stored choice is looked up under HOME, so HOME points at a temporary folder before the
    // first read. A choice stored by the user then neither changes the result nor gets
    // overwritten.
    qputenv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral(".Velmora Ravave Online 4/settings"))));

    // 2 stands for no remembered choice: it is read with nothing stored, and again below after
    // saving with the box unchecked, although 1 was passed.
    EXPECT_EQ(CQtModeSelectDialog::GetwhiteboardSavemode(), 2);
    SurfaceReceiver main;
    CQtModeSelectDialog dialog(&main);
    dialog.Init();
    EXPECT_EQ(dialog.size(), QSize(300, 221));
    EXPECT_EQ(dialog.checkBoxSaveSettings->text(), QStringLiteral("Auswahl merken"));
    dialog.SetLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(dialog.WindowTitle->text(), QStringLiteral("Choose the interface"));
    EXPECT_EQ(dialog.pushButtonDesktop->text(), QStringLiteral("Desktop interface"));
    EXPECT_EQ(dialog.checkBoxSaveSettings->text(), QStringLiteral("Remember the choice"));
    dialog.SetLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(dialog.pushButtonWhiteboard->text(), QStringLiteral("Whiteboard Oberfläche"));
    dialog.checkBoxSaveSettings->setChecked(true);
    dialog.SaveSettings(1);
    EXPECT_EQ(CQtModeSelectDialog::GetwhiteboardSavemode(), 1);
    dialog.checkBoxSaveSettings->setChecked(false);
    dialog.SaveSettings(1);
    EXPECT_EQ(CQtModeSelectDialog::GetwhiteboardSavemode(), 2);
    // Of the two arguments, 1 and 0, it is the second that is read back.
    CQtModeSelectDialog::SaveMode(1, 0);
    EXPECT_EQ(CQtModeSelectDialog::GetwhiteboardSavemode(), 0);

    QTest::mouseClick(dialog.pushButtonDesktop, Qt::LeftButton);
    QTest::mouseClick(dialog.pushButtonWhiteboard, Qt::LeftButton);
    EXPECT_EQ(main.desktop, 1);
    EXPECT_EQ(main.whiteboard, 1);
    // The environment belongs to the whole process, so the old value is put back for the tests
    // that follow.
    qputenv("HOME", previousHome);
}

#include "Globe_Menu_FrameWidgetTest.moc"
