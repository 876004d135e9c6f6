/*
 * Builds the menu page for finding a place by name or jumping to typed coordinates, and passes
 * both requests to the main widget as signals. The constructor creates the controls, Init()
 * connects them, and SetLanguage() fills the hint labels, which are empty until then. The decimal
 * radio button is the shared state: it selects the hint shown and the notation the parser expects.
 * A coordinate entry travels from the field through ParseGradeingabe() into a position, and only a
 * successful parse is sent on.
 */
#include "CQtTabSuche.h"

#include "CPositionInput.h"
#include "CQtTabDialog.h" // the page's texts translate in the tab dialog's context
#include "DialogTitleStrip.h"
#include "QLineEditFocus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CQtTabSuche::CQtTabSuche(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tab"));
    auto *layout = new QVBoxLayout(this);
    groupBoxSuchen = Named(new QGroupBox(CQtTabDialog::tr("  Suchen  "), this), "groupBoxOrtSuchen");
    auto *search = new QHBoxLayout(groupBoxSuchen);
    lineEditOrtSuchen = Named(new QLineEditFocus(groupBoxSuchen), "lineEditOrtSuchen");
    pushButtonOrtSuchen = Named(new QPushButton(CQtTabDialog::tr("Suchen"), groupBoxSuchen), "pushButtonOrtSuchen");
    // Ties the field to the button that belongs to it; the position field below is paired with its
    // own button in the same way.
    lineEditOrtSuchen->mPartnerButton = pushButtonOrtSuchen;
    search->addWidget(lineEditOrtSuchen, 1);
    search->addWidget(pushButtonOrtSuchen);
    layout->addWidget(groupBoxSuchen);

    groupBoxPosition = Named(new QGroupBox(CQtTabDialog::tr("  Gehe zu Position  "), this), "groupBoxGotoPosition");
    auto *position = new QGridLayout(groupBoxPosition);
    radioButtonDezimal = Named(new QRadioButton(CQtTabDialog::tr("Dezimal"), groupBoxPosition), "radioButtonDezimal");
    radioButtonGrad = Named(new QRadioButton(CQtTabDialog::tr("Grad, Minuten, Sekunden"), groupBoxPosition), "radioButtonGrad");
    labelPositionText1 = Named(new QLabel(groupBoxPosition), "labelPositionText1");
    labelPositionText2 = Named(new QLabel(groupBoxPosition), "labelPositionText2");
    labelPositionText3 = Named(new QLabel(groupBoxPosition), "labelPositionText3");
    lineEditPosition = Named(new QLineEditFocus(groupBoxPosition), "lineEditPosition");
    pushButtonGotoPosition = Named(new QPushButton(CQtTabDialog::tr("Gehe zu"), groupBoxPosition), "pushButtonGotoPosition");
    lineEditPosition->mPartnerButton = pushButtonGotoPosition;
    position->addWidget(radioButtonDezimal, 0, 0);
    position->addWidget(radioButtonGrad, 0, 1);
    position->addWidget(labelPositionText1, 1, 0, 1, 2);
    position->addWidget(labelPositionText2, 2, 0, 1, 2);
    position->addWidget(labelPositionText3, 3, 0, 1, 2);
    position->addWidget(lineEditPosition, 4, 0);
    position->addWidget(pushButtonGotoPosition, 4, 1);
    layout->addWidget(groupBoxPosition);
    layout->addStretch(1);
    // Nothing is connected yet, so this sets the starting notation without running the hint slot.
    radioButtonDezimal->setChecked(true);
}

// Connects the page's own slots and its signals to the main widget. It is meant to run once: Qt
// keeps repeated connections, and a second call would make one click search or jump twice.
void CQtTabSuche::Init(QObject *mainWidget)
{
    connect(pushButtonOrtSuchen, SIGNAL(clicked()), this, SLOT(SlotOrtSuchen()));
    connect(pushButtonGotoPosition, SIGNAL(clicked()), this, SLOT(SlotGotoPosition()));
    // One connection covers both notations. The two radio buttons share a parent and exclude each
    // other, so choosing either one toggles this button.
    connect(radioButtonDezimal, SIGNAL(toggled(bool)), this, SLOT(SlotLanguageGradEingabeHinweis(bool)));
    ConnectToMainWidget(this, SIGNAL(SignalSuchDialog(QString)), mainWidget, SLOT(SlotSuchDialog(QString)));
    // On a whiteboard a click in either field opens the on-screen keyboard.
    for (QLineEditFocus *field : {lineEditOrtSuchen, lineEditPosition})
        ConnectToMainWidget(field, SIGNAL(SignalActivateKeyboard(QLineEdit *, QPushButton *, EHrzDialog)), mainWidget,
                            SLOT(SlotActivateKeyboard(QLineEdit *, QPushButton *, EHrzDialog)));
    ConnectToMainWidget(this, SIGNAL(SignalGotoPosition(CG3D_Position<double>)), mainWidget,
                        SLOT(SlotGotoPosition(CG3D_Position<double>)));
    radioButtonDezimal->setChecked(true);
}

// The language argument is not used: CStr::t() answers in the language set through
// CStr::SetLanguage(), so that has to be switched before this call.
void CQtTabSuche::SetLanguage(ELanguage)
{
    labelPositionText1->setText(QString::fromUtf8(CStr::t(39)));
    SlotLanguageGradEingabeHinweis(true);
}

// Shows the two hint lines for the chosen notation: 1039 and 1040 for decimal, 1041 and 1042 for
// degrees, minutes and seconds. The state is read from the button, not from the argument, which is
// why SetLanguage() can pass true in either case.
void CQtTabSuche::SlotLanguageGradEingabeHinweis(bool)
{
    const bool decimal = radioButtonDezimal->isChecked();
    labelPositionText2->setText(QString::fromUtf8(CStr::t(decimal ? 1039 : 1041)));
    labelPositionText3->setText(QString::fromUtf8(CStr::t(decimal ? 1040 : 1042)));
}

QLineEdit *CQtTabSuche::GetSuchFeld() const
{
    return lineEditOrtSuchen;
}

void CQtTabSuche::SlotOrtSuchen()
{
    // The text goes out as typed, an empty field included.
    emit SignalSuchDialog(lineEditOrtSuchen->text());
}

// Reads the notation from the same radio button as the hint, so the field is parsed in the form
// the labels describe.
bool CQtTabSuche::ParseGradeingabe(const QString &text, double *latitude, double *longitude) const
{
    return CPositionInput::ParseGradeingabe(text, radioButtonDezimal->isChecked(), latitude, longitude);
}

void CQtTabSuche::SlotGotoPosition()
{
    double latitude = 0.0;
    double longitude = 0.0;
    // An entry that cannot be parsed ends here without a signal, so the zeros above are not sent
    // as a position. The typed text stays in the field for correction.
    if (!ParseGradeingabe(lineEditPosition->text(), &latitude, &longitude))
        return;
    CG3D_Position<double> position;
    // Longitude is x and latitude is y, the reverse of the parser's order. Latitude 52.5 and
    // longitude 13.4 become x = 13.4 and y = 52.5, with the fixed kGotoDistance as z.
    position.x = longitude;
    position.y = latitude;
    position.z = kGotoDistance;
    emit SignalGotoPosition(position);
}
