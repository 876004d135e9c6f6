/*
 * Lays out the start-up choice at fixed pixel positions, words it in the current language and
 * stores the answer as two integer variables. The constructor builds the widgets with their
 * captions; Init then makes the dialog a window of its own and links both buttons to the parent.
 * SaveMode and GetwhiteboardSavemode are static, so the stored answer can be read without creating
 * a dialog.
 */
#include "CQtModeSelectDialog.h"

#include "DialogWidgets.h"

#include "CG3D_Vars.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

using DialogWidgets::Place;

int Var(const char *key)
{
    // Preset because the result of GetVarInt is not looked at: a lookup that writes nothing reads
    // as 0.
    int value = 0;
    CG3D_Vars::GetVarInt(key, &value);
    return value;
}

} // namespace

CQtModeSelectDialog::CQtModeSelectDialog(QWidget *parent) : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtModeSelectDialog"));
    resize(300, 221);
    auto *headline = Place<QWidget>(this, "headline", 0, 0, 300, kTitleHeight);
    WindowTitle = Place<QLabel>(headline, "WindowTitle", 10, 0, 280, kTitleHeight);
    pushButtonDesktop = Place<QPushButton>(this, "pushButtonDesktop", 40, 40, 220, 50);
    pushButtonWhiteboard = Place<QPushButton>(this, "pushButtonWhiteboard", 40, 105, 220, 50);
    checkBoxSaveSettings = Place<QCheckBox>(this, "checkBoxSaveSettings", 40, 175, 220, 25);
    Retranslate();
}

void CQtModeSelectDialog::SetLanguage(ELanguage language)
{
    // The base class stores mLanguage, which Retranslate reads, so it has to run first.
    CQtStandardDialog::SetLanguage(language);
    Retranslate();
}

void CQtModeSelectDialog::Retranslate()
{
    setWindowTitle(QStringLiteral("Dialog"));
    if (mLanguage == ELANGUAGE_ENGLISH) {
        WindowTitle->setText(QStringLiteral("Choose the interface"));
        pushButtonDesktop->setText(QStringLiteral("Desktop interface"));
        pushButtonWhiteboard->setText(QStringLiteral("Whiteboard interface"));
        checkBoxSaveSettings->setText(QStringLiteral("Remember the choice"));
        return;
    }
    WindowTitle->setText(QStringLiteral("Oberfläche wählen"));
    pushButtonDesktop->setText(QStringLiteral("Desktop Oberfläche"));
    pushButtonWhiteboard->setText(QStringLiteral("Whiteboard Oberfläche"));
    checkBoxSaveSettings->setText(QStringLiteral("Auswahl merken"));
}

void CQtModeSelectDialog::Init()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    DialogWidgets::ConnectToParent(pushButtonDesktop, SIGNAL(clicked()), mParent, SLOT(SlotModeDesktop()),
                                   "SlotModeDesktop()");
    DialogWidgets::ConnectToParent(pushButtonWhiteboard, SIGNAL(clicked()), mParent, SLOT(SlotModeWhiteboard()),
                                   "SlotModeWhiteboard()");
}

void CQtModeSelectDialog::SaveSettings(int mode)
{
    SaveMode(checkBoxSaveSettings->isChecked() ? 1 : 0, mode);
}

int CQtModeSelectDialog::GetwhiteboardSavemode()
{
    // With SAVE_WB 1 and MODE_WB 1 this gives 1; with SAVE_WB 0 it gives kAsk, whatever MODE_WB
    // holds.
    return Var("SAVE_WB") != 0 ? Var("MODE_WB") : kAsk;
}

void CQtModeSelectDialog::SaveMode(int remember, int mode)
{
    // The mode is written even when it is not to be remembered; SAVE_WB alone decides whether it
    // counts.
    CG3D_Vars::SaveVarInt("MODE_WB", mode);
    CG3D_Vars::SaveVarInt("SAVE_WB", remember);
}

void CQtModeSelectDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    CQtStandardDialog::changeEvent(event);
}
