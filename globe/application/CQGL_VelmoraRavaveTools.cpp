// The main widget's part for the user's drawing tools: the tools dialog's pages, the pen's
// colour, width and transparency, deleting, measuring units, user texts and the on-screen
// keyboard. The overlay keeps the tool state, the engine the drawings and texts.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"
#include "CQtKeyboardMini.h"
#include "CQtSymbolEigenschaftenDialog.h"
#include "CQtWerkzeugeDialog.h"
#include "QLineEditFocus.h"
#include "RavaveViewFlags.h"

#include <QByteArray>

namespace {
// The measuring units the tools dialog sends.
constexpr int kUnitKilometres = 74;
constexpr int kUnitMiles = 75;
// ToolDelete's bit of all measurements.
constexpr unsigned kDeleteMeasurements = 0x08;
} // namespace

void CQGL_VelmoraRavave::InitMiniKeyboard()
{
    if (mKeyboardMini)
        return;
    mKeyboardMini = new CQtKeyboardMini(this);
    mKeyboardMini->Init();
    mKeyboardMini->SetLanguage(ELanguage(mLanguage));
}

void CQGL_VelmoraRavave::ShowToolPage(ETabToolPage page)
{
    WerkzeugeDialog()->SetCurrentIndex(page);
    ShowWerkzeugDialog();
}

void CQGL_VelmoraRavave::SlotActivateDrawTool(bool show)
{
    if (mGuiInterface)
        mGuiInterface->SetToolMode(WerkzeugeDialog()->GetToolMode());
    if (!show)
        return;
    if (mSmartGuiMode) {
        // The whiteboard draws from its own control, opened where the pen is.
        if (mGuiInterface) {
            mGuiInterface->TestWhiteboardShowDialog();
            mGuiInterface->InterfaceSimulateClick("SbStiftBt");
        }
        return;
    }
    ShowToolPage(ETABTOOLPAGE_PEN);
}

void CQGL_VelmoraRavave::SlotActivateToolPage(ETabToolPage page)
{
    // A fly path being recorded ends before another tool takes the pen.
    SlotCloseFlugDialog();
    ShowToolPage(page);
}

void CQGL_VelmoraRavave::SlotActivateTextTool()
{
    ShowToolPage(ETABTOOLPAGE_TEXT);
    ShowKeyboardFor(WerkzeugeDialog()->GetTextToolFeld(), WerkzeugeDialog()->GetTextToolButton());
}

void CQGL_VelmoraRavave::SlotTrafficSignsClicked()
{
    ShowToolPage(ETABTOOLPAGE_OBJECTS);
}

void CQGL_VelmoraRavave::SlotSetSmartButton(ETabToolPage)
{
    SlotUpdateDraw();
}

void CQGL_VelmoraRavave::SlotWerkzeugDialogClosed()
{
    if (mSymbolPropertiesDialog)
        mSymbolPropertiesDialog->close();
    if (mSmartGuiMode && mGuiInterface)
        mGuiInterface->ResetWhiteboardToolmode();
    SetArrowCursor();
}

void CQGL_VelmoraRavave::SlotUnselectPoly()
{
    if (mG3DEngine)
        mG3DEngine->UnselectPoly();
}

void CQGL_VelmoraRavave::SlotSetToolColor(const float *rgba, bool apply)
{
    if (!rgba)
        return;
    if (mGuiInterface)
        mGuiInterface->SetToolColor(rgba);
    if (apply && mG3DEngine)
        mG3DEngine->ChangeSelectedColor(rgba);
}

void CQGL_VelmoraRavave::SlotSetToolLineWidth(float width)
{
    if (mGuiInterface)
        mGuiInterface->SetToolLineWidth(width);
    if (mG3DEngine)
        mG3DEngine->ChangeSelectedLineWidth(width);
}

void CQGL_VelmoraRavave::SlotSetToolTransparency(float transparency)
{
    if (mGuiInterface)
        mGuiInterface->SetTransparenz(transparency);
    if (mG3DEngine)
        mG3DEngine->ChangeSelectedTransparency(transparency);
}

void CQGL_VelmoraRavave::SlotLoeschen(unsigned int flags)
{
    if (!mG3DEngine)
        return;
    mG3DEngine->ToolDelete(flags, EG3D_HoldObject(mClickObject));
    SlotUpdateDraw();
    // On the whiteboard the palette makes way once something is deleted; a new measurement
    // goes on with it.
    if (mSmartGuiMode && flags != kDeleteMeasurements && mWerkzeugeDialog)
        mWerkzeugeDialog->close();
}

void CQGL_VelmoraRavave::SlotDeleteLastLine()
{
    if (mG3DEngine) {
        mG3DEngine->UnselectPoly();
        mG3DEngine->ToolDeleteLast();
        mG3DEngine->ToolPenUp();
    }
    if (mGuiInterface)
        mGuiInterface->SetToolNewline();
}

void CQGL_VelmoraRavave::SlotDeleteLast()
{
    if (!mGuiInterface)
        return;
    const int mode = mGuiInterface->GetToolMode();
    // Symbols and cuts have deletes of their own: undo leaves them alone.
    if (mode == TOOLMODE_TEXT)
        SlotDeleteLastText();
    else if (mode >= TOOLMODE_FREIHAND && mode <= TOOLMODE_FLUGPFAD && mode != TOOLMODE_SYMBOL)
        SlotDeleteLastLine();
}

void CQGL_VelmoraRavave::SlotDeleteLastText()
{
    if (mG3DEngine)
        mG3DEngine->DeleteLastUserString();
}

void CQGL_VelmoraRavave::SlotFinishPolyline()
{
    if (mGuiInterface)
        mGuiInterface->SetToolNewline();
}

void CQGL_VelmoraRavave::SlotMeasureUnit(int unit)
{
    if (!mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    if (unit == kUnitKilometres) {
        engine.ClrFlag(EG3D_FLAG_MEILEN);
        engine.SetFlag(EG3D_FLAG_KILOMETER, true);
    } else if (unit == kUnitMiles) {
        engine.ClrFlag(EG3D_FLAG_KILOMETER);
        engine.SetFlag(EG3D_FLAG_MEILEN, true);
    }
    SlotUpdateDraw();
}

void CQGL_VelmoraRavave::SlotMeasureGkreis(bool on)
{
    SlotSetEngineFlag(EG3D_FLAG_GROSSKREIS, on);
}

void CQGL_VelmoraRavave::SlotAddUserText(const QString &text)
{
    // An empty text would be an invisible object that only "delete last text" finds.
    if (!mG3DEngine || text.trimmed().isEmpty())
        return;
    CG3D_Engine &engine = *mG3DEngine;
    if (mGuiInterface) {
        mGuiInterface->SetUserText(text);
        mGuiInterface->SetToolMode(TOOLMODE_TEXT);
    }
    SlotUpdateDraw();
    mClickObject = 1;
    // The engine's texts are Latin-1, like the labels of the globe.
    const QByteArray latin1 = text.toLatin1();
    const CVector2<double> centre(engine.mFrontLong, engine.mFrontLati);
    engine.AddUserText(latin1.constData(), &centre, 0);
}

void CQGL_VelmoraRavave::SlotActivateKeyboard(QLineEdit *edit, QPushButton *button, EHrzDialog)
{
    // At a desk the real keyboard types; the whiteboard has only this one.
    if (mSmartGuiMode)
        ShowKeyboardFor(edit, button);
}

void CQGL_VelmoraRavave::ShowKeyboardFor(QLineEdit *edit, QPushButton *button)
{
    InitMiniKeyboard();
    mKeyboardMini->SetLanguage(ELanguage(mLanguage));
    mKeyboardMini->showAtCenterPosition(MainMenuWidth() * 3 / 4, 0);
    mKeyboardMini->show();
    mKeyboardMini->SetLineEdit(edit, button);
}

void CQGL_VelmoraRavave::SlotDisableKeyboard()
{
    if (mKeyboardMini)
        mKeyboardMini->close();
}
