// The main widget's side of the main menu: it builds the standing dialogs, shows the menu,
// asks for the map list it needs and runs what waited for it, and carries out the menu's
// layer, option, language and atlas requests.
#include "CQGL_VelmoraRavave.h"

#include "CG3DResHelper.h"
#include "CG3D_Engine.h"
#include "CG3D_Vars.h"
#include "CMapInfoXml.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQGL_HRZ_Network.h"
#include "CQGL_HRZ_ProxySettings.h"
#include "CQtProxyDialog.h"
#include "CQtAnaglyphSettings.h"
#include "CQtFlypathDialog.h"
#include "CQtKeyboardMini.h"
#include "CQtLegendeDialog.h"
#include "CQtModeSelectDialog.h"
#include "CQtNightControlDialog.h"
#include "CQtSucheingabeDialog.h"
#include "CQtSuchergebnisDialog.h"
#include "CQtSymbolEigenschaftenDialog.h"
#include "CQtTabDialog.h"
#include "CQtTabSuche.h"
#include "CQtVelmoraMapsControl.h"
#include "CQtWaitMessageDialog.h"
#include "CQtWerkzeugeDialog.h"
#include "CQTDialogHelper.h"
#include "CStr.h"
#include "GlobalIdentity.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace {
// The edition whose maps are English.
constexpr unsigned kEnglishEdition = 570300;
// The map table lists every map of an edition.
constexpr int kAllMaps = 100000;
// How far left of the view's centre the search results open, as the tools do.
constexpr int kResultsLeftOfCentre = 300;
// How far around the view's centre a chosen place shows: its marker and the start of its name.
constexpr int kPlaceReach = 32;
} // namespace

void CQGL_VelmoraRavave::CreateDialogs()
{
    // Made once, in this order (the order in which they come back after the window was
    // minimised); the ones made now get the language of this moment.
    std::vector<CQtStandardDialog *> made;
    // The search box sits over the desktop panel, at a fixed offset from the window's corner.
    if (!mSucheingabeDialog && !mSmartGuiMode) {
        mSucheingabeDialog = new CQtSucheingabeDialog(this);
        const QPoint origin = mapToGlobal(QPoint(0, 0));
        mSucheingabeDialog->Init(origin.x(), origin.y(), 27, 18);
        AddDialog(mSucheingabeDialog);
        made.push_back(mSucheingabeDialog);
    }
    // The wait box is shown by its owners, never hidden with the rest.
    if (!mWaitMessage) {
        mWaitMessage = new CQtWaitMessageDialog(this);
        mWaitMessage->Init();
    }
    bool menuMade = false;
    if (!mTabDialog) {
        mTabDialog = new CQtTabDialog(this);
        // The engine first: the menu's scene page and its language change use it.
        mTabDialog->SetEngine(mG3DEngine.get());
        mTabDialog->Init(this);
        mTabDialog->InitLanguage(ELanguage(mLanguage));
        mTabDialog->SetMapsXml(mMapsXml);
        mTabDialog->SetServerName(mGlobeServerHost);
        AddDialog(mTabDialog);
        menuMade = true;
    }
    if (!mVelmoraMapsCtrl) {
        mVelmoraMapsCtrl = new CQtVelmoraMapsControl(this);
        mVelmoraMapsCtrl->Init(mG3DEngine.get(), mMapsXml);
        AddDialog(mVelmoraMapsCtrl);
        made.push_back(mVelmoraMapsCtrl);
    }
    if (!mLegendeDialog) {
        mLegendeDialog = new CQtLegendeDialog(this);
        mLegendeDialog->Init();
        mLegendeDialog->InitStyleSheets();
        AddDialog(mLegendeDialog);
        made.push_back(mLegendeDialog);
    }
    if (!mSuchergebnisDialog) {
        mSuchergebnisDialog = new CQtSuchergebnisDialog(this);
        mSuchergebnisDialog->Init(mNetworkOsm, mG3DEngine.get());
        connect(mSuchergebnisDialog, &CQtSuchergebnisDialog::SignalRedraw, this, &CQGL_VelmoraRavave::SlotRedraw);
        AddDialog(mSuchergebnisDialog);
        made.push_back(mSuchergebnisDialog);
    }
    // The menu has its texts from InitLanguage; its SetLanguage would also switch the engine's
    // labels away from the language the engine was built in.
    for (CQtStandardDialog *dialog : LanguageDialogs())
        if (std::find(made.begin(), made.end(), dialog) != made.end())
            dialog->SetLanguage(ELanguage(mLanguage));
    // The layers stored as on go onto the menu that shows them.
    if (menuMade)
        InitLegende();
}

CQtWerkzeugeDialog *CQGL_VelmoraRavave::WerkzeugeDialog()
{
    // Made when first asked for: the first frame does not show it, and a start that never
    // draws does not pay for its pages.
    if (!mWerkzeugeDialog) {
        mWerkzeugeDialog = new CQtWerkzeugeDialog(this);
        mWerkzeugeDialog->Init();
        mWerkzeugeDialog->InitSymbols(mG3DEngine ? mG3DEngine->GetSymbolTable() : nullptr);
        AddDialog(mWerkzeugeDialog);
        if (mSmartGuiMode)
            mWerkzeugeDialog->SetWhiteboardMode();
        mWerkzeugeDialog->SetLanguage(ELanguage(mLanguage));
    }
    return mWerkzeugeDialog;
}

CQtAnaglyphSettings *CQGL_VelmoraRavave::AnaglyphSettings()
{
    // Like the wait box, shown by its owner and never hidden with the rest.
    if (!mAnaglyphSettings) {
        mAnaglyphSettings = new CQtAnaglyphSettings(this);
        mAnaglyphSettings->hide();
        mAnaglyphSettings->Init();
    }
    return mAnaglyphSettings;
}

void CQGL_VelmoraRavave::ShowMainDialog()
{
    if (ShowAfterFrame([this] { ShowMainDialog(); }) || !mTabDialog)
        return;
    CQTDialogHelper::SetBackgroundColor(mTabDialog);
    if (mGuiInterface)
        mTabDialog->SetInteractionLink(mGuiInterface->GetLinkMode());
    mTabDialog->FitOpeningTab();
    mTabDialog->showAtLastPosition(0, 0);
    mTabDialog->TestShowFirstTime();
    if (mWerkzeugeDialog)
        mWerkzeugeDialog->hide();
    if (mFlypathDialog)
        mFlypathDialog->hide();
    if (mSymbolPropertiesDialog)
        mSymbolPropertiesDialog->hide();
}

void CQGL_VelmoraRavave::ShowWerkzeugDialog()
{
    // The user's drawing tool, not the fly-path pen; the palette takes the main menu's place.
    if (mG3DEngine)
        mG3DEngine->SetAktDrawTool(0);
    WerkzeugeDialog()->showAtLastPosition(-300, 0);
    if (mTabDialog)
        mTabDialog->hide();
    // Hiding the fly-path dialog hands the pen back to the cursor; a hidden one must not undo
    // the tool the page just chose.
    if (mFlypathDialog && mFlypathDialog->isVisible())
        mFlypathDialog->hide();
    if (mSymbolPropertiesDialog)
        mSymbolPropertiesDialog->hide();
    if (mWerkzeugeDialog)
        mWerkzeugeDialog->raise();
    // A keyboard left open for another window types nowhere useful now.
    if (mKeyboardMini)
        mKeyboardMini->hide();
}

void CQGL_VelmoraRavave::SlotShowMainMenu()
{
    if (mAppMode != EAPPMODE_RUN)
        return;
    // A fly path being recorded ends before the menu takes over.
    SlotCloseFlugDialog();
    // The tools menu gives the drawing tool back when it opens again.
    if (mG3DEngine)
        mG3DEngine->SaveToolMode();
    if (mGuiInterface)
        mGuiInterface->FinishToolMode();
    if (mTabDialog) {
        mTabDialog->InitStyleSheets();
        mTabDialog->SlotMaximize();
    }
    ShowMainDialog();
}

void CQGL_VelmoraRavave::SlotShowToolMenu()
{
    if (mAppMode != EAPPMODE_RUN)
        return;
    SlotCloseFlugDialog();
    // The first opening in a run goes straight to the pen.
    if (CQtWerkzeugeDialog::ShowFirst()) {
        SlotActivateDrawTool(true);
        if (mGuiInterface)
            mGuiInterface->SetToolMode(0);
        return;
    }
    ShowWerkzeugDialog();
    // The tool of before the main menu, or the current one when none was remembered.
    if (mG3DEngine)
        mG3DEngine->RestoreToolMode();
    if (mGuiInterface)
        mGuiInterface->SetToolMode(mDrawTool.mToolMode);
    if (mTabDialog)
        mTabDialog->hide();
}

void CQGL_VelmoraRavave::SlotQuit()
{
    close();
}

void CQGL_VelmoraRavave::SlotSetLegendeTowns()
{
    if (mTabDialog)
        mTabDialog->SetLegendeTowns();
}

void CQGL_VelmoraRavave::SlotSucheButton()
{
    if (mTabDialog && mTabDialog->Ui().tab)
        ShowKeyboardFor(mTabDialog->Ui().tab->GetSuchFeld(), mTabDialog->Ui().tab->GetSuchButton());
}

void CQGL_VelmoraRavave::SlotSuchergebnisClicked()
{
    // The chosen place has moved the camera: the panel shows its distance and position.
    ShowCameraOnPanel();
    // On the whiteboard the results would cover the place just chosen.
    if (mSmartGuiMode && mSuchergebnisDialog)
        mSuchergebnisDialog->SlotMinimize();
    FoldMenuOffThePlace();
}

void CQGL_VelmoraRavave::FoldMenuOffThePlace()
{
    // The chosen place stands in the middle of the globe's area, below the panel strip. A
    // search from the menu's search tab leaves the menu over it; folded to its title strip
    // and tab bar the menu keeps its place and opens again with one click.
    if (!mTabDialog || !mTabDialog->isVisible() || mTabDialog->mMinimized)
        return;
    const int viewTop = int(GlobalPanelHeight() / GlobalRetinaScaleFactor());
    const QPoint centre = mapToGlobal(QPoint(width() / 2, (height() + viewTop) / 2));
    const QRect place(centre - QPoint(kPlaceReach, kPlaceReach), QSize(2 * kPlaceReach, 2 * kPlaceReach));
    if (mTabDialog->frameGeometry().intersects(place))
        mTabDialog->Ui().hideButton->click();
}

void CQGL_VelmoraRavave::SlotCloseWhiteboardControl()
{
    if (mGuiInterface)
        mGuiInterface->CloseWhiteboardControl();
}

void CQGL_VelmoraRavave::FillMapTable()
{
    if (mTabDialog)
        mTabDialog->FillMapTable(kAllMaps);
}

void CQGL_VelmoraRavave::ParseActionDeq()
{
    while (!mActionDeq.empty()) {
        const int action = mActionDeq.front();
        mActionDeq.pop_front();
        if (action != EACTION_SHOW_DIALOG)
            continue;
        if (!mAtlasListFilled && mTabDialog) {
            mAtlasListFilled = true;
            mTabDialog->InitAtlasListe(&mAtlasCodesVec);
        }
        FillMapTable();
        ShowMainDialog();
        if (mStereoMode == ESTEREO_OFF && !(QApplication::keyboardModifiers() & Qt::ShiftModifier))
            SetArrowCursor();
    }
}

void CQGL_VelmoraRavave::SlotActivateMaps()
{
    // The map-list client keeps whether the list of the current edition is there.
    const bool listReceived = mNetworkMaps && mNetworkMaps->mFileListReceived;
    if (mLocalMaps >= 1) {
        if (!listReceived)
            ActivateLocalMapList();
        return;
    }
    if (listReceived) {
        ShowMainDialog();
        if (mTabDialog)
            mTabDialog->InitAtlasListe(&mAtlasCodesVec);
        FillMapTable();
        return;
    }
    if (mWaitMessage) {
        mWaitMessage->SetText(CStr::t(3001));
        mWaitMessage->showAtCenterPosition(0, 0);
        mWaitMessage->show();
    }
    setCursor(Qt::BusyCursor);
    mActionDeq.push_back(EACTION_SHOW_DIALOG);
    // The server was away or its version could not be read at the last try: ask it again;
    // its answer brings the list, its silence the message that it cannot be reached.
    if ((mServerUnreachable || mVersionUnreadable) && mNetwork)
        mNetwork->ReceiveVersionInfo();
    RequestMapList();
}

void CQGL_VelmoraRavave::ActivateLocalMapList()
{
    if (!mG3DEngine)
        return;
    mG3DEngine->ParseSavedMapXml(EXmlMapMode(0));
    static const std::vector<unsigned> kStandardEditions = {STANDARD_USER_ATLASCODE, 570260};
    if (mTabDialog) {
        mTabDialog->InitAtlasListe(mAtlasCodesVec.empty() ? &kStandardEditions : &mAtlasCodesVec);
        FillMapTable();
    }
    if (mNetworkMaps)
        mNetworkMaps->mFileListReceived = true;
}

void CQGL_VelmoraRavave::RequestMapList()
{
    SServerAtlasInfo atlas;
    if (mG3DEngine->GetAtlasInfo(unsigned(mUserAtlascode), atlas)) {
        mMapsXml->GetMaplistXml(atlas.mIsbn);
        return;
    }
    // Before the server's version reply no edition is known: the reply asks again.
    if (!mNetwork || !mNetwork->mVersionInfoLoaded)
        return;
    // The server does not offer the edition: no list will come, so nothing may wait for one.
    mActionDeq.erase(std::remove(mActionDeq.begin(), mActionDeq.end(), int(EACTION_SHOW_DIALOG)), mActionDeq.end());
    if (mWaitMessage)
        mWaitMessage->hide();
    SetArrowCursor();
}

void CQGL_VelmoraRavave::SlotChangeLanguage(ELanguage language)
{
    mLanguage = language;
    CStr::SetLanguage(language);
    UseQtCatalogue(language);
    SetLanguageDialogs(language);
    // The network settings window is made by its holder, which keeps the language for it.
    if (mProxySettings) {
        mProxySettings->mLanguage = language;
        if (mProxySettings->ProxyDialog())
            mProxySettings->ProxyDialog()->SetLanguage(language);
    }
    if (mGuiInterface) {
        mGuiInterface->ChangeLanguage(language);
        // The version and the position went into the texts of the previous language; the
        // other language would show the description's placeholders ("0°00'00\" O" in
        // English) until the view moved.
        mGuiInterface->SetString("VersionStr", GLOBAL_APP_VERSION);
        mGuiInterface->SetStrings();
    }
    if (mG3DEngine) {
        mG3DEngine->ResetTowns();
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
        mG3DEngine->SetFlag(EG3D_FLAG_NAVIGATING, true);
    }
}

void CQGL_VelmoraRavave::SlotSetAtlascode(unsigned int code, unsigned int)
{
    if (int(code) == mUserAtlascode)
        return;
    SlotChangeLanguage(code == kEnglishEdition ? ELANGUAGE_ENGLISH : ELANGUAGE_GERMAN);
    if (mNetworkMaps)
        mNetworkMaps->mFileListReceived = false;
    mUserAtlascode = int(code);
    setCursor(Qt::BusyCursor);
    SlotActivateMaps();
}

void CQGL_VelmoraRavave::SlotMapControlDialog(CMapInfoXml *map)
{
    if (!mVelmoraMapsCtrl) {
        GlobalDebug("CQGL_VelmoraRavave::SlotShowDocument mVelmoraMapsCtrl=NULL", 0);
        return;
    }
    if (mLegendeDialog)
        mLegendeDialog->hide();
    mAtlasMapArrived = false;
    mVelmoraMapsCtrl->SetMultiMaps(map && !map->mVariants.empty());
    mVelmoraMapsCtrl->SetDocument(map);
    if (mTabDialog)
        mVelmoraMapsCtrl->show(mTabDialog->GetPos(10, 0));
    else
        mVelmoraMapsCtrl->show();
    if (mSmartGuiMode && mTabDialog)
        mTabDialog->SlotMinimize();
}

void CQGL_VelmoraRavave::SlotKartenAus()
{
    if (mNetworkMaps)
        mNetworkMaps->CancelRequests();
    if (mMapsXml)
        mMapsXml->KartenAus();
    // Hidden, not closed: closing would come back here.
    if (mVelmoraMapsCtrl)
        mVelmoraMapsCtrl->hide();
    if (mG3DEngine) {
        mG3DEngine->ClearMapSegmentNames();
        mG3DEngine->ClearDocumentMaps();
        mG3DEngine->SetActDocument(0);
        mG3DEngine->ClrFlag(EG3D_FLAG_ATLASMAP);
        mG3DEngine->SetFlag(EG3D_FLAG_TILESOURCE, true);
        mG3DEngine->SetReload(10);
    }
    if (mTabDialog) {
        mTabDialog->ActivateProfileSwitch(true);
        mTabDialog->EnableLegende();
    }
    // The towns come back with the night view's time-zone map gone.
    if (mNightDialog)
        mNightDialog->EnableOrteButton(true);
}

void CQGL_VelmoraRavave::SlotClickLegendeButton(int number, bool on)
{
    // 48 has no layer of the engine.
    if (number != 48 && mG3DEngine) {
        mG3DEngine->SwitchLegendButton(number, on);
        GetNewOsmSegmentList();
    }
    SlotUpdateDraw();
}

void CQGL_VelmoraRavave::SlotSetEngineFlag(int flag, bool on)
{
    if (!mG3DEngine)
        return;
    on ? mG3DEngine->SetFlag(flag, true) : mG3DEngine->ClrFlag(flag);
    SlotUpdateDraw();
}

void CQGL_VelmoraRavave::SlotUpdateDraw()
{
    if (mG3DEngine)
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::SlotRedraw()
{
    SlotUpdateDraw();
    updateGL();
}

void CQGL_VelmoraRavave::SlotSucheOkButton()
{
    if (!mSucheingabeDialog)
        return;
    const QString text = mSucheingabeDialog->GetSuchText();
    // The keyboard has typed its text.
    if (mKeyboardMini)
        mKeyboardMini->close();
    SlotSuchDialog(text);
}

void CQGL_VelmoraRavave::SlotSuchDialog(const QString &text)
{
    // The keyboard's "Eingabe" lands here through the menu's search button: its work is done.
    if (mKeyboardMini)
        mKeyboardMini->close();
    if (text.isEmpty() || !mSuchergebnisDialog)
        return;
    mSuchergebnisDialog->LoescheErgebnis();
    mSuchergebnisDialog->SlotMaximize();
    CQTDialogHelper::SetBackgroundColor(mSuchergebnisDialog);
    // A chosen place comes to stand in the view's centre: the list opens beside it, so that
    // the place is seen and the next hit can be chosen, but no further left than the view.
    const int room = std::max(0, (int(GlobalWindowWidth()) - mSuchergebnisDialog->width()) / 2);
    mSuchergebnisDialog->showAtLastPosition(-std::min(kResultsLeftOfCentre, room), 0);
    mSuchergebnisDialog->SlotSucheButton(true, text);
}

void CQGL_VelmoraRavave::SlotSetInteractions(bool on)
{
    if (mG3DEngine)
        on ? mG3DEngine->SetFlag(EG3D_FLAG_INTERACTIONS, true) : mG3DEngine->ClrFlag(EG3D_FLAG_INTERACTIONS);
}

void CQGL_VelmoraRavave::SlotSetInteractions(ELinkMode mode)
{
    // The overlay's mode is the one a click on a town follows.
    if (mGuiInterface)
        mGuiInterface->SetLinkMode(mode);
}

void CQGL_VelmoraRavave::SlotSwitchStereoMode(EStereoMode mode)
{
    mStereoMode = mode;
    SlotUpdateDraw();
}

void CQGL_VelmoraRavave::SlotSetProfileScale(float scale)
{
    if (!mG3DEngine)
        return;
    mG3DEngine->SetFlag(EG3D_FLAG_RELIEFSCALE, true);
    mG3DEngine->ChangeProfileScale(scale);
    mProfileScale = int(scale);
    RebuildShownAtlasMap();
}

void CQGL_VelmoraRavave::SlotShowProfiles(bool on)
{
    if (!mG3DEngine)
        return;
    on ? mG3DEngine->SetFlag(EG3D_FLAG_PROFILESHOW, true) : mG3DEngine->ClrFlag(EG3D_FLAG_PROFILESHOW);
    mG3DEngine->ChangeProfileScale(float(mProfileScale));
    RebuildShownAtlasMap();
}

void CQGL_VelmoraRavave::SlotSwitchProfiles()
{
    if (!mG3DEngine)
        return;
    const bool on = !mG3DEngine->GetFlag(EG3D_FLAG_PROFILESHOW);
    CG3DResHelper::SetButton("ProfileButton", on);
    on ? mG3DEngine->SetFlag(EG3D_FLAG_PROFILESHOW, true) : mG3DEngine->ClrFlag(EG3D_FLAG_PROFILESHOW);
    mG3DEngine->RecreateMapSegments();
    mG3DEngine->ChangeProfileScale(float(mProfileScale));
    if (mTabDialog)
        mTabDialog->SwitchProfiles(on);
    RebuildShownAtlasMap();
}

void CQGL_VelmoraRavave::RebuildShownAtlasMap()
{
    // The menu loads its last map again, now with the new relief.
    if (mG3DEngine->GetFlag(EG3D_FLAG_ATLASMAP) && mTabDialog)
        mTabDialog->LastMapTableClicked();
}

void CQGL_VelmoraRavave::SlotSetRavaveTextur(ELandscape landscape)
{
    if (!mG3DEngine)
        return;
    // The tiles of the old texture are of no use any more, nor is the night or stereo view.
    if (mNetworkOsm)
        mNetworkOsm->ClearSegList();
    SlotDeactivateNightGlobe();
    mStereoMode = ESTEREO_OFF;
    mG3DEngine->SwitchRavaveTextur(landscape);
    SlotUpdateDraw();
    ShowCameraOnPanel();
    if (mNetworkOsm)
        mNetworkOsm->CancelRequests();
    // The web-map tiles follow the physical and the satellite texture; the other kinds keep
    // the source the engine chose for them.
    if (landscape == ELANDSCAPE_PHYSICAL)
        SlotSetOsmServer(EOSM_PHYSICAL);
    else if (landscape == ELANDSCAPE_SATELLITE)
        SlotSetOsmServer(EOSM_SATELLITE);
}

void CQGL_VelmoraRavave::SlotSaveDesktopScheme()
{
    CQtModeSelectDialog::SaveMode(1, 0);
}

void CQGL_VelmoraRavave::SlotSaveWhiteboardScheme()
{
    CQtModeSelectDialog::SaveMode(1, 1);
}
