/*
 * An on-screen keyboard that types into its own line edit and, on Eingabe, copies the text to a
 * target field and clicks that field's confirm button. The table kKeys drives it: setupUi makes a
 * button per entry and files it in characterKeys under its character code, and Init connects those
 * buttons to AddChar. SetLineEdit chooses the target and sets mLineEdit; while that pointer is
 * null, key presses have no effect. Shift is a single flag that holds for one character.
 */
#include "CQtKeyboardMini.h"

#include "DialogWidgets.h"

#include "TraceHooks.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using DialogWidgets::Place;

// One key: the character it types (Latin-1; lower case for letters), its left edge and row top.
struct SKey {
    const char *name;
    int code;
    int x, y;
};

constexpr int kUpper = 128; // marks the umlauts, whose upper case is 32 below
// The character rows lie 31 pixels apart, one more than the key height of 30. Codes must be
// unique, since they are the lookup keys of characterKeys.
const SKey kKeys[] = {
    {"key_grad", 176, 0, 35}, {"key_1", '1', 31, 35}, {"key_2", '2', 62, 35}, {"key_3", '3', 93, 35},
    {"key_4", '4', 124, 35}, {"key_5", '5', 155, 35}, {"key_6", '6', 186, 35}, {"key_7", '7', 217, 35},
    {"key_8", '8', 248, 35}, {"key_9", '9', 279, 35}, {"key_0", '0', 310, 35}, {"key_sz", 223, 341, 35},
    {"key_q", 'q', 51, 66}, {"key_w", 'w', 81, 66}, {"key_e", 'e', 113, 66}, {"key_r", 'r', 144, 66},
    {"key_t", 't', 175, 66}, {"key_z", 'z', 206, 66}, {"key_u", 'u', 237, 66}, {"key_i", 'i', 268, 66},
    {"key_o", 'o', 299, 66}, {"key_p", 'p', 330, 66}, {"key_ue", 252, 361, 66},
    {"key_a", 'a', 61, 97}, {"key_s", 's', 92, 97}, {"key_d", 'd', 123, 97}, {"key_f", 'f', 152, 97},
    {"key_g", 'g', 183, 97}, {"key_h", 'h', 214, 97}, {"key_j", 'j', 245, 97}, {"key_k", 'k', 276, 97},
    {"key_l", 'l', 307, 97}, {"key_oe", 246, 338, 97}, {"key_ae", 228, 369, 97},
    {"key_y", 'y', 71, 128}, {"key_x", 'x', 102, 128}, {"key_c", 'c', 133, 128}, {"key_v", 'v', 164, 128},
    {"key_b", 'b', 195, 128}, {"key_n", 'n', 226, 128}, {"key_m", 'm', 257, 128}, {"key_komma", ',', 288, 128},
    {"key_punkt", '.', 319, 128}, {"key_minus", '-', 350, 128}, {"key_unterstrich", '_', 381, 128},
    {"key_space", ' ', 113, 160},
};

// 228, 246 and 252 are ä, ö and ü. The ß (223) is left out because Latin-1 has no capital for it:
// 223 - 32 = 191 would give an inverted question mark.
bool IsLetter(int code)
{
    return (code >= 'a' && code <= 'z') || code == 228 || code == 246 || code == 252;
}

// Upper case of a-z and ä, ö, ü; every other code unchanged.
int Upper(int code)
{
    // Upper case lies 32 below in Latin-1, for the umlauts too: 'a' 97 becomes 65, ä 228 becomes
    // 196.
    return IsLetter(code) ? code - 32 : code;
}

// Works without a conversion table because Latin-1 codes equal the first 256 Unicode code points.
QString Latin1(int code)
{
    return QString(QChar(ushort(code)));
}

QVBoxLayout *Column(QWidget *owner, int margin)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setSpacing(0);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

} // namespace

void Ui_CQtKeyboardMini::setupUi(QWidget *window)
{
    window->setObjectName(QStringLiteral("CQtKeyboardMini"));
    window->resize(420, 219);
    auto *widget1 = new QWidget(window);
    widget1->setObjectName(QStringLiteral("widget1"));
    Column(window, 0)->addWidget(widget1);
    auto *widget = new QWidget(widget1);
    widget->setObjectName(QStringLiteral("widget"));
    // The margin of 1, here and one level further in, leaves a one-pixel rim of the outer widget
    // uncovered.
    Column(widget1, 1)->addWidget(widget);
    auto *widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    Column(widget, 1)->addWidget(widget_2);
    QVBoxLayout *inner = Column(widget_2, 0);

    headline = new QWidget(widget_2);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setFixedHeight(CQtStandardDialog::kTitleHeight);
    WindowTitle = Place<QLabel>(headline, "WindowTitle", 10, 0, 101, 20);
    hideButton = Place<QPushButton>(headline, "hideButton", 360, 0, 24, 19);
    hideButton->setCheckable(true);
    closeButton = Place<QPushButton>(headline, "closeButton", 390, 0, 24, 19);
    for (QPushButton *button : {hideButton, closeButton})
        button->setFocusPolicy(Qt::NoFocus);
    inner->addWidget(headline);

    body = new QWidget(widget_2);
    body->setObjectName(QStringLiteral("body"));
    inner->addWidget(body);
    lineEditKeyboard = Place<QLineEdit>(body, "lineEditKeyboard", 24, 10, 281, 20);
    pushButtonEingabe = Place<QPushButton>(body, "pushButtonEingabe", 314, 10, 91, 23);
    for (const SKey &key : kKeys) {
        QPushButton *button = Place<QPushButton>(body, key.name, key.x, key.y, key.code == ' ' ? 271 : 30, 30);
        button->setMinimumHeight(30);
        // Init, SetShift and retranslateUi walk this map, so a new entry in kKeys is connected and
        // labelled without further code.
        characterKeys.insert(key.code, button);
    }
    // The space bar is an ordinary entry of the map and types through AddChar like the others;
    // this pointer serves for its font.
    key_space = characterKeys.value(' ');
    key_backspace = Place<QPushButton>(body, "key_backspace", 372, 35, 40, 30);
    key_shift = Place<QPushButton>(body, "key_shift", 10, 128, 61, 30);
    buttonClearAll = Place<QPushButton>(body, "buttonClearAll", 10, 160, 101, 30);
    for (QPushButton *button : {key_backspace, key_shift, buttonClearAll})
        button->setMinimumHeight(30);
    QFont small = key_shift->font();
    small.setPointSize(11);
    for (QPushButton *button : {buttonClearAll, key_space, key_shift})
        button->setFont(small);
    retranslateUi(window);
}

void Ui_CQtKeyboardMini::retranslateUi(QWidget *window)
{
    window->setWindowTitle(QStringLiteral("Dialog"));
    WindowTitle->setText(QStringLiteral("Tastatur"));
    pushButtonEingabe->setText(QStringLiteral("Eingabe"));
    key_backspace->setText(QStringLiteral("<-"));
    key_shift->setText(QStringLiteral("Umsch."));
    buttonClearAll->setText(QStringLiteral("Alles löschen"));
    // Letters get capitals here, and SetShift(false) in Init then turns them to lower case. The
    // space bar stays blank.
    for (auto it = characterKeys.cbegin(); it != characterKeys.cend(); ++it)
        if (it.key() != ' ')
            it.value()->setText(Latin1(Upper(it.key())));
}

CQtKeyboardMini::CQtKeyboardMini(QWidget *parent) : CQtStandardDialog(parent), mUi(new Ui_CQtKeyboardMini)
{
    mUi->setupUi(this);
}

CQtKeyboardMini::~CQtKeyboardMini()
{
    delete mUi;
}

void CQtKeyboardMini::Init()
{
    // Keys act when pressed down, so a quick tap on a board is never lost.
    for (auto it = mUi->characterKeys.cbegin(); it != mUi->characterKeys.cend(); ++it) {
        // Where char is signed, codes above 127 turn negative here: ü, 252, becomes -4. AddChar
        // undoes this with its cast to unsigned char.
        const char code = char(it.key());
        connect(it.value(), &QPushButton::pressed, this, [this, code] { AddChar(code); });
    }
    connect(mUi->key_backspace, &QPushButton::pressed, this, &CQtKeyboardMini::SlotKey_backspace);
    connect(mUi->key_shift, &QPushButton::pressed, this, &CQtKeyboardMini::SlotKey_shift);
    connect(mUi->buttonClearAll, &QPushButton::pressed, this, &CQtKeyboardMini::SlotClearAll);
    // Eingabe acts on release, unlike the typing keys, and so do the title buttons.
    connect(mUi->pushButtonEingabe, &QPushButton::clicked, this, &CQtKeyboardMini::SlotEingabeClicked);
    SetShift(false);
    mMinimizeButton = mUi->hideButton;
    connect(mUi->hideButton, &QPushButton::clicked, this, &CQtStandardDialog::SlotMinimize);
    // This way closes without remembering the place; only close() remembers it.
    connect(mUi->closeButton, &QPushButton::clicked, this, [this] { QWidget::close(); });
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

// Loads the target's text for editing and takes over its echo mode, so a password field stays
// masked here as well. Without a target the field starts empty, the given button is ignored and
// the typed text can be read with GetText.
void CQtKeyboardMini::SetLineEdit(QLineEdit *edit, QPushButton *button)
{
    mTarget = edit;
    mLineEdit = mUi->lineEditKeyboard;
    if (edit) {
        mLineEdit->setEchoMode(edit->echoMode());
        mLineEdit->setText(edit->text());
        mConfirm = button;
    } else {
        mLineEdit->clear();
        mConfirm = nullptr;
    }
}

// Appends at the end wherever the cursor stands. Shift is used up by one character: after Umsch.
// the ü key types Ü (252 - 32 = 220), and the next press types ü again.
void CQtKeyboardMini::AddChar(char c)
{
    if (!mLineEdit)
        return;
    const int code = static_cast<unsigned char>(c);
    mLineEdit->setText(mLineEdit->text() + Latin1(mShift ? Upper(code) : code));
    if (mShift)
        SetShift(false);
}

void CQtKeyboardMini::SetShift(bool on)
{
    mShift = on;
    // Relabels letters alone; digits, ß and punctuation type the same with or without shift.
    for (auto it = mUi->characterKeys.cbegin(); it != mUi->characterKeys.cend(); ++it)
        if (IsLetter(it.key()))
            it.value()->setText(Latin1(on ? Upper(it.key()) : it.key()));
}

QString CQtKeyboardMini::GetText() const
{
    return mUi->lineEditKeyboard->text();
}

// Switches on and does not toggle: a second press leaves shift on until a character is typed.
void CQtKeyboardMini::SlotKey_shift()
{
    SetShift(true);
}

void CQtKeyboardMini::SlotKey_backspace()
{
    // Removing one QChar removes one whole character, as the keys here type single-unit
    // characters. The test skips an empty field.
    if (mLineEdit && !mLineEdit->text().isEmpty())
        mLineEdit->setText(mLineEdit->text().chopped(1));
}

void CQtKeyboardMini::SlotClearAll()
{
    if (mLineEdit)
        mLineEdit->clear();
}

void CQtKeyboardMini::SlotEingabeClicked()
{
    GlobalDebug("CQtKeyboardMini::SlotEingabeClicked()", 1);
    if (!mLineEdit) {
        GlobalDebug("***** mLineEdit == NULL!", 1);
        return;
    }
    GlobalDebug("Text=", mLineEdit->text().toLocal8Bit().constData(), 1);
    // Without a confirm button the text is not copied to the target either.
    if (!mConfirm)
        return;
    // The text has to be in the target before the click, because click() runs the button's
    // handlers at once and they may read it.
    if (mTarget)
        mTarget->setText(mLineEdit->text());
    mConfirm->click();
}

// Replaces the word captions only; the character keys are the same in every language.
void CQtKeyboardMini::SetLanguage(ELanguage language)
{
    CQtStandardDialog::SetLanguage(language);
    mUi->WindowTitle->setText(QString::fromUtf8(CStr::t(2500)));
    mUi->key_shift->setText(QString::fromUtf8(CStr::t(2501)));
    mUi->buttonClearAll->setText(QString::fromUtf8(CStr::t(2502)));
    mUi->pushButtonEingabe->setText(QString::fromUtf8(CStr::t(2503)));
}

void CQtKeyboardMini::show()
{
    // Restores the place before the window appears, so it does not jump after being shown.
    LoadGeometry();
    // value() returns null for a missing code, so the 'a' key must stay in kKeys.
    mUi->characterKeys.value('a')->clearFocus();
    CQtStandardDialog::show();
    raise();
}

bool CQtKeyboardMini::close()
{
    // Stored before closing, for LoadGeometry to use at the next show().
    SaveGeometry();
    return CQtStandardDialog::close();
}

void CQtKeyboardMini::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        mUi->retranslateUi(this);
    CQtStandardDialog::changeEvent(event);
}
