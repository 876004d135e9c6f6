// The main menu's options tab: interactions, elevation profiles, language, display, the
// version check, the stereo mode, and the primary-school layout of the whole menu.
#include "CQtTabDialog.h"

#include "CG3D_Vars.h"
#include "CQtTabSuche.h"
#include "CQtTabSzenen.h"
#include "GlobalStartState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// The order matters: SetProfileButton() uses the position as its number, so 0 to 3 mean 100 to 400
// percent.
QList<QAbstractButton *> CQtTabDialog::ProfileScaleButtons() const
{
    return {mUi.radioButtonProfile100p, mUi.radioButtonProfile200p, mUi.radioButtonProfile300p,
            mUi.radioButtonProfile400p};
}

// Handles a click on a profile scale. The scale goes out only while the scale buttons are enabled,
// but the profiles are switched on in either case; the return value tells which case it was.
bool CQtTabDialog::ProfileScaleClicked(float scale)
{
    const bool enabled = mUi.radioButtonProfile100p->isEnabled();
    if (enabled)
        emit SignalSetProfileScale(scale);
    // A scale asks for the profiles: the switch follows without a click of its own.
    mUi.checkBoxProfileActive->setChecked(true);
    // Sent explicitly, because setChecked() above does not emit clicked().
    emit SignalShowProfiles(true);
    return enabled;
}

// Brings the check box in line with the given state; SignalShowProfiles is not emitted here.
void CQtTabDialog::SwitchProfiles(bool on)
{
    mUi.checkBoxProfileActive->setChecked(on);
}

// Checks scale button n and unchecks the others: n = 1 selects 200 percent, and a number outside 0
// to 3 leaves none selected. Returns false without a change while the scales are disabled; the
// first button can answer for all four because ActivateProfileSwitch() sets them together.
bool CQtTabDialog::SetProfileButton(int n)
{
    if (!mUi.radioButtonProfile100p->isEnabled())
        return false;
    const QList<QAbstractButton *> buttons = ProfileScaleButtons();
    // Radio buttons of one group cannot all be unchecked while exclusive.
    for (QAbstractButton *button : buttons)
        button->setAutoExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == n);
    // Exclusivity returns only after the new states are set; from then on a click again releases
    // the other buttons.
    for (QAbstractButton *button : buttons)
        button->setAutoExclusive(true);
    return true;
}

// Enables or disables the four scale buttons without touching which one is checked. ActivateMap()
// enables them for a map that has no variants.
void CQtTabDialog::ActivateProfileSwitch(bool on)
{
    for (QAbstractButton *button : ProfileScaleButtons())
        button->setEnabled(on);
}

// Marks the radio button for a link mode. An unknown mode leaves the present choice standing.
void CQtTabDialog::SetInteractionLink(int link)
{
    QRadioButton *button = nullptr;
    switch (link) {
    case ELINKMODE_LEXICON: button = mUi.radioButtonInterLexicon; break;
    case ELINKMODE_SEARCHENGINE: button = mUi.radioButtonInterSearchengine; break;
    case ELINKMODE_TOWNMAP: button = mUi.radioButtonInterMap; break;
    case ELINKMODE_WEATHER: button = mUi.radioButtonInterWeather; break;
    default: break;
    }
    if (button)
        button->setChecked(true);
}

void CQtTabDialog::EnableRedMode()
{
    mUi.radioButtonInterChangeTown->show();
}

void CQtTabDialog::SlotMauszeiger(bool on)
{
    // The global flag is set before SignalUpdateDraw goes out, so a redraw it triggers already
    // sees the new value. The saved setting holds 1 or 0.
    GlobalShowCursorWhiteboard = on;
    CG3D_Vars::SaveVarInt("SHOWMOUSE", on ? 1 : 0);
    emit SignalUpdateDraw();
}

void CQtTabDialog::SlotNewVersion(bool on)
{
    CG3D_Vars::SaveVarInt("CHECKVERSION", on ? 1 : 0);
}

void CQtTabDialog::SlotLanguageGer()
{
    // The text table is switched before the signal, so receivers that fetch their texts through
    // CStr::t() get the new language. The English slot keeps the same order.
    CStr::SetLanguage(ELANGUAGE_GERMAN);
    emit SignalChangeLanguage(ELANGUAGE_GERMAN);
}

void CQtTabDialog::SlotLanguageEng()
{
    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    emit SignalChangeLanguage(ELANGUAGE_ENGLISH);
}

// Reduces the menu to the primary-school layout by hiding controls on this dialog and on the scene
// and search pages. Hiding a group box takes the controls inside it along. Nothing in this method
// brings them back.
void CQtTabDialog::GrundschulModus()
{
    // The casts give the list a single element type; with mixed widget pointers the loop's braced
    // list would not compile.
    for (QWidget *widget : {static_cast<QWidget *>(mUi.radioButtonPhy), static_cast<QWidget *>(mUi.radioButtonNight),
                            static_cast<QWidget *>(mUi.groupBoxSprache), static_cast<QWidget *>(mUi.groupBoxInteract),
                            static_cast<QWidget *>(mUi.tab_Szenen->reduzurUvevevButton),
                            static_cast<QWidget *>(mUi.tab_Szenen->eigeneSzenenButton),
                            static_cast<QWidget *>(mUi.tab->groupBoxPosition)})
        widget->hide();
    mUi.pushButtonBundesland->show();
    SetWidgetPosition(mUi.pushButtonBundesland, 10, 210);
}

// Gives the menu's controls, including those on the scene and search pages, one common colour.
void CQtTabDialog::SetButtonColors()
{
    QWidget *widgets[] = {mUi.radioButtonPhy,
                          mUi.radioButtonSat,
                          mUi.radioButtonNight,
                          mUi.checkBoxInteractions,
                          mUi.radioButtonInterSearchengine,
                          mUi.radioButtonInterLexicon,
                          mUi.radioButtonInterWeather,
                          mUi.radioButtonInterMap,
                          mUi.radioButtonInterChangeTown,
                          mUi.checkBoxProfileActive,
                          mUi.radioButtonProfile100p,
                          mUi.radioButtonProfile200p,
                          mUi.radioButtonProfile300p,
                          mUi.radioButtonProfile400p,
                          mUi.radioButtonLangGer,
                          mUi.radioButtonLangEng,
                          mUi.checkBoxHalo,
                          mUi.checkBoxCross,
                          mUi.checkBoxSterne,
                          mUi.checkBoxMauszeiger,
                          mUi.radioButtonWhiteboardScheme,
                          mUi.radioButtonDesktopScheme,
                          mUi.tab_Szenen->reduzurUvevevButton,
                          mUi.tab_Szenen->eigeneSzenenButton,
                          mUi.sortAlpha,
                          mUi.sortPage,
                          mUi.themenBox,
                          mUi.tab->pushButtonOrtSuchen,
                          mUi.tab->pushButtonGotoPosition,
                          mUi.tab->radioButtonDezimal,
                          mUi.tab->radioButtonGrad,
                          mUi.checkNewVersion,
                          nullptr};
    // The array is passed without a length, so the closing nullptr has to stay last and new
    // widgets go before it. The colour parts are fractions of 1: 69/255 is about 0.27 and 139/255
    // about 0.55, a dark blue.
    SetWidgetsColor(widgets, 0.0f, 69.0f / 255.0f, 139.0f / 255.0f);
}
