/*
 * Builds a fixed-size form with one radio button per table row and translates between the checked
 * button and an atlas edition number. The constructor creates the buttons in row order, so an
 * index into mStateButtons is also a row of kStates; captions, preselection and the answer all
 * rest on that match. Init follows the constructor and connects the buttons, and after it
 * GetSelectedBundesland can be asked at any time.
 */
#include "CQtBundeslandDialog.h"

#include "DialogWidgets.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using DialogWidgets::Place;

// One radio button: object name, UTF-8 caption, top edge and width inside the group box, and the
// edition it stands for. The left edge and height are the same for the whole column and are set in
// the constructor.
struct SState {
    const char *name;
    const char *caption;
    int y;
    int width;
    EAtlasNummer edition;
};

// Rows lie 20 pixels apart, but Luxemburg starts 40 below Thüringen (310 after 270), which leaves
// room for the dividing line at 290.
const SState kStates[] = {
    {"radioButtonLandBW", "Baden-Würtemberg", 30, 141, EATLAS_GS_BW},
    {"radioButtonLandBY", "Bayern", 50, 82, EATLAS_GS_BY},
    {"radioButtonLandBR", "Brandenburg/Berlin", 70, 171, EATLAS_GS_BR},
    {"radioButtonLandHH", "Hamburg", 90, 201, EATLAS_GS_HH},
    {"radioButtonLandHE", "Hessen", 110, 82, EATLAS_GS_HE},
    {"radioButtonLandMV", "Mecklenburg-Vorpommern", 130, 171, EATLAS_GS_MV},
    {"radioButtonLandNI", "Niedersachsen/Bremen", 150, 191, EATLAS_GS_NI},
    {"radioButtonLandNRW", "Nordrhein-Westfalen", 170, 221, EATLAS_GS_NRW},
    {"radioButtonLandRP", "Rheinland-Pfalz", 190, 181, EATLAS_GS_RP},
    {"radioButtonLandSN", "Sachsen", 210, 82, EATLAS_GS_SN},
    {"radioButtonLandST", "Sachsen-Anhalt", 230, 131, EATLAS_GS_ST},
    {"radioButtonLandSH", "Schleswig-Holstein", 250, 171, EATLAS_GS_SH},
    {"radioButtonLandTH", "Thüringen", 270, 82, EATLAS_GS_TH},
    {"radioButtonLandLUX", "Luxemburg", 310, 82, EATLAS_GS_NONE},
};
// The rows before Luxemburg. Loops bounded by this count leave the last row out, so a further
// state belongs above Luxemburg and raises the count by one.
constexpr int kGermanStates = 13;

} // namespace

CQtBundeslandDialog::CQtBundeslandDialog(QWidget *parent) : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtBundeslandDialog"));
    resize(400, 419);
    auto *outer = Place<QWidget>(this, "widget1", 0, 0, 400, 419);
    auto *inner = Place<QWidget>(outer, "widget", 0, 0, 400, 419);
    auto *frame = Place<QWidget>(inner, "widget_2", 0, 0, 400, 419);
    auto *headline = Place<QWidget>(frame, "headline", 0, 0, 400, kTitleHeight + 1);
    hideButton = Place<QPushButton>(headline, "hideButton", 340, 0, 24, 19);
    hideButton->setCheckable(true);
    hideButton->setFocusPolicy(Qt::NoFocus);
    closeButton = Place<QPushButton>(headline, "closeButton", 370, 0, 24, 19);
    closeButton->setFocusPolicy(Qt::NoFocus);
    WindowTitle = Place<QLabel>(headline, "WindowTitle", 10, 0, 151, 20);
    auto *body = Place<QWidget>(frame, "body", 0, kTitleHeight + 1, 400, 419 - kTitleHeight - 1);
    auto *group = Place<QGroupBox>(body, "groupBox", 13, 10, 370, 341);
    // A QButtonGroup is exclusive by default, so checking one button unchecks the previous one.
    auto *exclusive = new QButtonGroup(this);
    for (const SState &state : kStates) {
        auto *button = Place<QRadioButton>(group, state.name, 20, state.y, state.width, 17);
        // As wide as its name in the form's font; set on each button, since under the
        // program's style sheet a font set on the group does not reach them.
        button->setFont(DialogWidgets::FormFont());
        exclusive->addButton(button);
        mStateButtons << button;
    }
    Place<QFrame>(group, "line", 20, 290, 321, 20)->setFrameShape(QFrame::HLine);
    pushButtonOk = Place<QPushButton>(body, "pushButtonOk", 23, 360, 75, 23);
    pushButtonCancel = Place<QPushButton>(body, "pushButtonCancel", 113, 360, 75, 23);
    Retranslate();
}

void CQtBundeslandDialog::Retranslate()
{
    setWindowTitle(QStringLiteral("Dialog"));
    WindowTitle->setText(QStringLiteral("Land auswählen"));
    // The group box has no member and is found by its object name, which must stay the one given
    // in the constructor: a miss returns null.
    findChild<QGroupBox *>(QStringLiteral("groupBox"))->setTitle(QStringLiteral("  Land / Bundesland  "));
    for (int i = 0; i < mStateButtons.size(); ++i)
        mStateButtons[i]->setText(QString::fromUtf8(kStates[i].caption));
    pushButtonOk->setText(QStringLiteral("Ok"));
    pushButtonCancel->setText(QStringLiteral("Abbrechen"));
}

// Checks the button of the given edition, for example row 1, Bayern, for 569547. A number that
// matches none of the thirteen states, 0 included, leaves the first row checked.
void CQtBundeslandDialog::Init(EAtlasNummer edition, bool compulsory)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(hideButton, &QPushButton::clicked, this, &CQtStandardDialog::SlotMinimize);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    mStateButtons.front()->setChecked(true);
    SetButtonColors();
    DialogWidgets::ConnectToParent(pushButtonOk, SIGNAL(clicked()), mParent, SLOT(SlotGrundschulAtlasAuswahl()),
                                   "SlotGrundschulAtlasAuswahl()");
    connect(pushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    // Nothing here enables the two buttons again, so a compulsory choice stays so for this dialog.
    // Minimising remains possible.
    if (compulsory) {
        pushButtonCancel->setEnabled(false);
        closeButton->setEnabled(false);
    }
    for (int i = 0; i < kGermanStates; ++i)
        if (kStates[i].edition == edition)
            mStateButtons[i]->setChecked(true);
}

// Searches the whole list, Luxemburg included, unlike the loop in Init. The exclusive group allows
// one checked button at most, so the order of the search does not matter.
EAtlasNummer CQtBundeslandDialog::GetSelectedBundesland() const
{
    for (int i = 0; i < mStateButtons.size(); ++i)
        if (mStateButtons[i]->isChecked())
            return kStates[i].edition;
    return EATLAS_GS_NONE;
}

void CQtBundeslandDialog::SetButtonColors()
{
    for (int i = 0; i < kGermanStates; ++i)
        SetWhiteColor(mStateButtons[i]);
}

void CQtBundeslandDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}
