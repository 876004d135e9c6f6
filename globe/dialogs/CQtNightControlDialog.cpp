/*
 * Builds the night globe's controls at fixed pixel positions and passes the user's actions on to
 * the parent. The table mCaptions pairs widgets with a German literal and a text number:
 * Retranslate writes the literals, SetLanguage the numbered texts, and whichever ran last decides
 * what shows. Init belongs between construction and showing, since it makes the dialog a window of
 * its own and connects the controls. The view buttons and closing go through the dialog's own
 * signals, the slider and check boxes straight to the parent's slots.
 */
#include "CQtNightControlDialog.h"

#include "DialogTitleStrip.h"
#include "DialogWidgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using DialogWidgets::Place;

// Push buttons, check boxes and radio buttons all derive from QAbstractButton, so two casts cover
// the whole caption table; a widget of another kind is left alone.
void SetCaption(QWidget *widget, const QString &text)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
}

QFrame *Line(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *line = Place<QFrame>(parent, name, x, y, w, 3);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

CQtNightControlDialog::CQtNightControlDialog(QWidget *parent) : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtNightControlDialog"));
    resize(400, 285);
    DialogTitleStrip strip;
    strip.Build(this, nullptr);
    // The strip is a local variable; its widgets are kept in members because Init connects the two
    // buttons and the caption table needs the title.
    WindowTitle = strip.WindowTitle;
    hideButton = strip.hideButton;
    closeButton = strip.closeButton;

    horizontalSliderTime = Place<QSlider>(this, "horizontalSliderTime", 20, 34, 360, 22);
    horizontalSliderTime->setOrientation(Qt::Horizontal);
    horizontalSliderTime->setRange(0, 99);
    // The seasons along the slider, from the winter solstice to the next one: five names side
    // by side across the window, the outer two flush with the window's edges, none over
    // another. Both ends light the globe alike, so both say winter.
    auto *winter = Place<QLabel>(this, "labelSummer", 5, 58, 78, 16);
    // Each label is 78 wide and starts 78 after the one before: 5, 83, 161, 239, 317. The fifth
    // ends at 395, leaving 5 of the 400 pixels, as on the left.
    auto *spring = Place<QLabel>(this, "labelAutumn", 83, 58, 78, 16);
    auto *summer = Place<QLabel>(this, "labelWinter", 161, 58, 78, 16);
    auto *autumn = Place<QLabel>(this, "labelSpring", 239, 58, 78, 16);
    auto *winter2 = Place<QLabel>(this, "labelWinter_2", 317, 58, 78, 16);
    for (QLabel *centred : {spring, summer, autumn})
        centred->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    winter2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *note = Place<QLabel>(this, "labelAnmerkung", 20, 80, 360, 32);
    // The interface texts hold one line each; the note needs two.
    note->setWordWrap(true);
    Line(this, "line", 10, 118, 380);
    checkBoxRotation = Place<QCheckBox>(this, "checkBoxRotation", 20, 128, 160, 20);
    Line(this, "line_2", 10, 154, 380);
    radioButtonAnsicht1 = Place<QRadioButton>(this, "radioButtonAnsicht1", 20, 164, 160, 20);
    radioButtonAnsicht2 = Place<QRadioButton>(this, "radioButtonAnsicht2", 200, 164, 160, 20);
    Line(this, "line_3", 10, 190, 380);
    checkBoxZeitzonen = Place<QCheckBox>(this, "checkBoxZeitzonen", 20, 198, 160, 20);
    Line(this, "line_4", 10, 222, 380);
    checkBoxShowTowns = Place<QCheckBox>(this, "checkBoxShowTowns", 20, 228, 160, 20);
    Line(this, "line_5", 10, 252, 380);
    pushButtonBeenden = Place<QPushButton>(this, "pushButtonBeenden", 290, 257, 100, 24);
    pushButtonBeenden->setFont(QFont(QStringLiteral("Lucida Grande"), 13));
    pushButtonBeenden->setFocusPolicy(Qt::NoFocus);
    Line(this, "line_6", 10, 282, 380);

    mCaptions = {{WindowTitle, "Tag/Nacht", 175},
                 {winter, "Winter", 171},
                 {spring, "Frühling", 172},
                 {summer, "Sommer", 173},
                 {autumn, "Herbst", 174},
                 {winter2, "Winter", 171},
                 {note, "Anmerkung: die Angabe der Jahrenzeiten bezieht sich auf die \nNordhalbkugel der Erde.", 181},
                 {radioButtonAnsicht1, "Ansicht 1", 176},
                 {radioButtonAnsicht2, "Ansicht 2", 177},
                 {checkBoxZeitzonen, "Zeitzonen", 178},
                 {checkBoxShowTowns, "Orte anzeigen", 179},
                 {pushButtonBeenden, "Beenden", 180}};
    // Needs the filled table: run earlier, its loop would find no entries and those widgets would
    // stay without text.
    Retranslate();
}

void CQtNightControlDialog::Retranslate()
{
    setWindowTitle(QStringLiteral("Dialog"));
    for (const SCaption &caption : mCaptions)
        SetCaption(caption.widget, QString::fromUtf8(caption.german));
    // This box is not in mCaptions, so SetLanguage leaves its caption alone.
    checkBoxRotation->setText(QStringLiteral("Rotation"));
}

void CQtNightControlDialog::Init()
{
    // Qt::Tool makes a window of a widget that has a parent. Changing the flags hides a visible
    // widget, so this comes before the showing.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(hideButton, &QPushButton::clicked, this, &CQtStandardDialog::SlotMinimize);
    connect(closeButton, &QPushButton::clicked, this, &CQtNightControlDialog::SlotClose);
    connect(pushButtonBeenden, &QPushButton::clicked, this, &CQtNightControlDialog::SlotClose);
    // Only a drag moves the light; a click on the track jumps without a word.
    ConnectToMainWidget(horizontalSliderTime, SIGNAL(sliderMoved(int)), mParent, SLOT(SlotNightTimeChanged(int)));
    ConnectToMainWidget(checkBoxRotation, SIGNAL(clicked(bool)), mParent, SLOT(SlotAutoRotation(bool)));
    connect(radioButtonAnsicht1, &QRadioButton::clicked, this, &CQtNightControlDialog::SlotChangeNightView1);
    connect(radioButtonAnsicht2, &QRadioButton::clicked, this, &CQtNightControlDialog::SlotChangeNightView2);
    ConnectToMainWidget(checkBoxZeitzonen, SIGNAL(clicked(bool)), mParent, SLOT(SlotActivateZeitzonen(bool)));
    ConnectToMainWidget(checkBoxShowTowns, SIGNAL(clicked(bool)), mParent, SLOT(SlotNightShowTowns(bool)));
    ConnectToMainWidget(this, SIGNAL(SignalChangeNightView(int)), mParent, SLOT(SlotChangeNightView(int)));
    ConnectToMainWidget(this, SIGNAL(SignalEndNightMode()), mParent, SLOT(SlotDeactivateNightGlobe()));
    // setChecked emits no clicked signal, so these two lines set only what the dialog shows and
    // the parent is not told. The radio buttons share a parent and so exclude each other.
    radioButtonAnsicht1->setChecked(true);
    checkBoxShowTowns->setChecked(true);
}

void CQtNightControlDialog::SetLanguage(ELanguage language)
{
    CQtStandardDialog::SetLanguage(language);
    // Another language leaves the captions as they stand, though the base class has already stored
    // it.
    if (language != ELANGUAGE_GERMAN && language != ELANGUAGE_ENGLISH)
        return;
    for (const SCaption &caption : mCaptions)
        SetCaption(caption.widget, QString::fromUtf8(CStr::t(caption.text)));
}

void CQtNightControlDialog::EnableOrteButton(bool enable)
{
    // Only the access changes; the check mark stays as it was.
    checkBoxShowTowns->setEnabled(enable);
}

void CQtNightControlDialog::SlotClose()
{
    // Unchecking in code emits no clicked(bool), so SlotAutoRotation is not called from here; the
    // parent hears of the closing through SignalEndNightMode.
    checkBoxRotation->setChecked(false);
    emit SignalEndNightMode();
    // The base class's close, which remembers the geometry before hiding.
    close();
}

void CQtNightControlDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    CQtStandardDialog::changeEvent(event);
}
