// The main widget's dialogs and window events: the dialog list, the end dialog, closing,
// hand-off files and the local control port.
#include "CQGL_VelmoraRavave.h"

#include "CDialogRegistry.h"
#include "CG3D_Engine.h"
#include "CG3D_Vars.h"
#include "CG3DResHelper.h"
#include "CHrzFile.h"
#include "CQGL_HRZ_Interface.h"
#include "GlobalMetrics.h"
#include "CQGL_HRZ_Network.h"
#include "CQGL_Http_Daemon.h"
#include "CQtBundeslandDialog.h"
#include "CQtFlypathDialog.h"
#include "CQtKeyboardMini.h"
#include "CQtLegendeDialog.h"
#include "CQtMaterialDialog.h"
#include "CQtModeSelectDialog.h"
#include "CQtNightControlDialog.h"
#include "CQtStandardDialog.h"
#include "CQtSucheingabeDialog.h"
#include "CQtSuchergebnisDialog.h"
#include "CQtSymbolEigenschaftenDialog.h"
#include "CQtTabDialog.h"
#include "CQtVelmoraMapsControl.h"
#include "CQtWerkzeugeDialog.h"
#include "GlobalErrorLog.h"
#include "GlobalIdentity.h"
#include "TraceHooks.h"
#include "RavaveViewFlags.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QFile>

void CQGL_VelmoraRavave::AddDialog(CQtStandardDialog *dialog)
{
    CDialogRegistry::Instance().Add(dialog);
}

void CQGL_VelmoraRavave::HideDialogs(bool hide)
{
    CDialogRegistry::Instance().HideDialogs(hide);
}

namespace {
// The dialogs that exist, in the given order.
std::vector<CQtStandardDialog *> Existing(std::initializer_list<CQtStandardDialog *> dialogs)
{
    std::vector<CQtStandardDialog *> list;
    for (CQtStandardDialog *dialog : dialogs)
        if (dialog)
            list.push_back(dialog);
    return list;
}
} // namespace

std::vector<CQtStandardDialog *> CQGL_VelmoraRavave::ScreenDialogs() const
{
    return Existing({mTabDialog, mKeyboardMini, mWerkzeugeDialog, mVelmoraMapsCtrl, mLegendeDialog,
                     mSymbolPropertiesDialog, mMaterialDialog, mFlypathDialog, mNightDialog, mModeSelectDialog,
                     mBundeslandDialog});
}

std::vector<CQtStandardDialog *> CQGL_VelmoraRavave::LanguageDialogs() const
{
    return Existing({mTabDialog, mKeyboardMini, mWerkzeugeDialog, mVelmoraMapsCtrl, mLegendeDialog,
                     mSuchergebnisDialog, mSymbolPropertiesDialog, mMaterialDialog, mFlypathDialog, mNightDialog,
                     mSucheingabeDialog, mModeSelectDialog, mBundeslandDialog});
}

CQtStandardDialog *CQGL_VelmoraRavave::DialogAt(int x, int y) const
{
    // The dialogs are windows of their own: their frames are in screen pixels.
    const QPoint global = mapToGlobal(QPoint(x, y));
    return CDialogRegistry::DialogAt(ScreenDialogs(), global.x(), global.y());
}

bool CQGL_VelmoraRavave::InDialog(int x, int y) const
{
    return DialogAt(x, y) != nullptr;
}

void CQGL_VelmoraRavave::SetLanguageDialogs(ELanguage language)
{
    for (CQtStandardDialog *dialog : LanguageDialogs())
        dialog->SetLanguage(language);
}

void CQGL_VelmoraRavave::EventMinimizeWindow()
{
    // The end dialog has hidden the dialogs already and brings them back itself.
    if (mAppMode != EAPPMODE_ENDDIALOG)
        HideDialogs(true);
}

void CQGL_VelmoraRavave::EventMaximizeWindow()
{
    if (mAppMode != EAPPMODE_ENDDIALOG)
        HideDialogs(false);
}

void CQGL_VelmoraRavave::moveEvent(QMoveEvent *event)
{
    if (mSucheingabeDialog)
        mSucheingabeDialog->SetRelativePosition(event->pos().x(), event->pos().y());
    CQGL_Basic::moveEvent(event);
}

void CQGL_VelmoraRavave::ShowSearchInput(bool show)
{
    if (show && ShowAfterFrame([this] { ShowSearchInput(true); }))
        return;
    if (!mSucheingabeDialog)
        return;
    if (show) {
        // The box covers the panel's own search field where the interface has one.
        int x = -1;
        int y = -1;
        if (mGuiInterface && mGuiInterface->Loaded())
            CG3DResHelper::InterfaceGetpos("SuchFeld", &x, &y);
        if (x >= 0 && y >= 0) {
            const float f = GlobalRetinaScaleFactor();
            mSucheingabeDialog->SetOffset(int(float(x) / f), int(float(y) / f));
        }
        const QPoint origin = mapToGlobal(QPoint(0, 0));
        mSucheingabeDialog->SetRelativePosition(origin.x(), origin.y());
        mSucheingabeDialog->show();
    } else
        mSucheingabeDialog->hide();
}

int CQGL_VelmoraRavave::MainMenuWidth() const
{
    return mTabDialog ? mTabDialog->width() : 0;
}

bool CQGL_VelmoraRavave::FlypathMode() const
{
    return mFlypathDialog && mFlypathDialog->isVisible();
}

void CQGL_VelmoraRavave::InitEndDialog()
{
    mModeBeforeEnd = mAppMode;
    mAppMode = EAPPMODE_ENDDIALOG;
    if (mGuiInterface) {
        CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", mTabDialog && mTabDialog->isVisible() ? 1 : 0);
        const bool english = mLanguage == 1;
        // Both faces take their buttons from the German picture.
        mGuiInterface->LoadTableau("TabEnd", true);
        if (english)
            mGuiInterface->LoadTableau("TabEndEng", true);
        mGuiInterface->ChangeStatus(2, 1);
        CG3DResHelper::InterfaceActivateKnot(english ? "EndKnotEng" : "EndKnot", true);
        if (!english)
            CG3DResHelper::InterfaceActivateKnot("SmartQuitKnot", false);
        mGuiInterface->Resize(GlobalWindowWidthScaled(), GlobalWindowHeightScaled());
        SetArrowCursor();
        HideDialogs(true);
    }
    if (mG3DEngine)
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::FinishEndDialog()
{
    if (mAppMode != EAPPMODE_ENDDIALOG)
        return;
    mAppMode = mModeBeforeEnd;
    if (mGuiInterface) {
        const bool english = mLanguage == 1;
        // The end face goes with its tableau, whichever face comes back.
        CG3DResHelper::InterfaceActivateKnot(english ? "EndKnotEng" : "EndKnot", false);
        mGuiInterface->LoadTableau("TabEnd", false);
        if (english)
            mGuiInterface->LoadTableau("TabEndEng", false);
        mGuiInterface->RestoreStatus();
        mGuiInterface->Resize(GlobalWindowWidthScaled(), GlobalWindowHeightScaled());
    }
    HideDialogs(false);
    if (mG3DEngine)
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::closeEvent(QCloseEvent *event)
{
    // The first close asks; a close while the question shows (or in the 120 Hz stereo mode,
    // where nothing can be asked) ends.
    if (mAppMode != EAPPMODE_ENDDIALOG && mStereoMode != ESTEREO_120HZ) {
        event->ignore();
        InitEndDialog();
        return;
    }
    event->accept();
    SaveAtEnd();
    if (mAppMode == EAPPMODE_ENDDIALOG)
        GlobalEndProgram(0, "the user ended the program");
}

void CQGL_VelmoraRavave::EndOnRequest()
{
    SaveAtEnd();
    GlobalEndProgram(0, "the program was asked to end (logout, shutdown or a signal)");
}

void CQGL_VelmoraRavave::SaveAtEnd()
{
    if (!mInitDone)
        return;
    WriteSettings();
    CG3D_Vars::SaveVarInt("LANGUAGE", mLanguage);
    // The run ended cleanly: the next start keeps the caches.
    CG3D_Engine::FailSafe(GLOBAL_APP_NAME, CG3D_Engine::EFAILSAFE_REMOVE);
}

bool CQGL_VelmoraRavave::LoadHrzMapfile(const char *path)
{
    mHrzMapfile = QFile::decodeName(path ? path : "");
    if (mNetworkMaps)
        mNetworkMaps->CancelRequests();
    if (mG3DEngine)
        mG3DEngine->ClearDocumentMaps();
    SHrzFileMap map;
    map.size = 32;
    map.kind = 1;
    map.value2 = 1; // a short file that ends before the part asks for part 1
    if (!path || !CHrzFile::ReadHrzFileMap(path, &map)) {
        GlobalDebug("***** Datei nicht gefunden:", path ? path : "", 0);
        return false;
    }
    const SAtlasKarte karte{map.value1, map.value2, map.value3, map.value4, map.value5};
    SlotLoadKarteExtern(&karte);
    return true;
}

void CQGL_VelmoraRavave::InitServerInterface()
{
    // A second reply makes a second port whose listen fails silently, as before.
    if (mStartOptions & ESTART_GRUNDSCHULE)
        mHttpDaemon = new CQGL_Http_Daemon(CQGL_Http_Daemon::kPort, this);
}
