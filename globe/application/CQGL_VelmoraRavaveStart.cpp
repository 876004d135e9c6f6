// The start sequence of the main widget: the one-time initialisation on the first
// start-screen frame, the splash, the version-information reply and run-mode entry.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CG3D_OsmTiles.h"
#include "CG3D_Vars.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_NaviRavave.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQGL_HRZ_Network.h"
#include "CQGL_HRZ_ProxySettings.h"
#include "CQT_LoadThread.h"
#include "CQtModeSelectDialog.h"
#include "CQtWaitMessageDialog.h"
#include "CStr.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalIdentity.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "GlobalTime.h"
#include "GlobeMain.h"
#include "NQTools.h"
#include "RavaveViewFlags.h"
#include "SGlobalVars.h"
#include "SNetworkSettings.h"
#include "TraceHooks.h"
#include "WebPages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <algorithm>
#include <sstream>

namespace {
constexpr int kServerMessageTicks = 400;
// Long enough to read twice; the globe goes on showing what it has meanwhile.
constexpr int kUnreachableMessageTicks = 1500;
// An idle globe looks for its server twice a minute: one small request, and a user who
// stops or starts the server is told within half a minute.
constexpr int kServerWatchMs = 30000;
constexpr int kFirstSegmentCountdown = 30;
constexpr int kRunRedrawTicks = 100;

// The interface texts are read by the first main widget of the process that finds them. The
// table only grows (an id read again appends its texts), so a later main widget reading the
// file again would show every text twice.
void ReadInterfaceTextsOnce()
{
    static bool read = false;
    if (!read)
        read = CStr::Init("daten/strings.tabsv");
}
} // namespace

bool CQGL_VelmoraRavave::InitRavave()
{
    if (mInitDone) {
        GlobalDebug("***** Init FAILED", 0);
        return false;
    }
    std::stringstream gl;
    gl << "OpenGL " << reinterpret_cast<const char *>(glGetString(GL_VENDOR)) << " / "
       << reinterpret_cast<const char *>(glGetString(GL_RENDERER)) << " / "
       << reinterpret_cast<const char *>(glGetString(GL_VERSION));
    GlobalDebug(gl, 0);
    if (!CheckCriticalFolders())
        return false;
    mInitDone = true;

    mG3DEngine = std::make_unique<CG3D_Engine>();
    mG3DEngine->AttachUserContent(&mDrawTool, &mFlyTool, &mMessKreisList);
    mNetwork = new CQGL_HRZ_Network(this);
    mNetworkMaps = new CQGL_HRZ_Network(this);
    mNetworkOsm = new CQGL_HRZ_Network(this);
    for (CQGL_HRZ_Network *client : {mNetwork, mNetworkMaps, mNetworkOsm})
        connect(client, &CQGL_HRZ_Network::SignalMapFile, this, &CQGL_VelmoraRavave::SlotMapFile);
    connect(mNetworkOsm, &CQGL_HRZ_Network::SignalHeight, this, &CQGL_VelmoraRavave::SlotGetHeight);
    // Each client connects its replies to this widget's slots itself; a second connection here
    // would hand the version reply in twice, and the first call deletes it.
    mMapsXml = new CQGL_HRZ_MapsXml(this);

    ReadConfig();
    if (!mG3DEngine)
        return false; // the configuration ended the program
    // The language the user chose last replaces the configured one before anything is built
    // in it: the engine's labels, the overlay and the dialogs all start in the same language.
    int stored = 0;
    if (CG3D_Vars::GetVarInt("LANGUAGE", &stored))
        mLanguage = stored == ELANGUAGE_ENGLISH ? ELANGUAGE_ENGLISH : ELANGUAGE_GERMAN;
    CStr::SetLanguage(ELanguage(mLanguage));
    ReadSettings();
    ReadInterfaceTextsOnce();
    InitEngine();
    InitCacheBounds();
    InitInterface();
    InitConfigInterface();
    InitTimer();
    mLoadThread = std::make_unique<CQT_LoadThread>(this);
    mLoadThread->start(QThread::InheritPriority);
    GlobalSetInitStage(EINITSTAGE_INITIALISED);
    mGuiInterface->SetZoomSlider();
    // The stored proxy choice holds before the first request; the user name is set by
    // ReadConfig.
    mProxySettings = new CQGL_HRZ_ProxySettings(this);
    mProxySettings->mLanguage = ELanguage(mLanguage);
    connect(mProxySettings, &CQGL_HRZ_ProxySettings::SignalProxyDialogCreated, this,
            &CQGL_VelmoraRavave::AddDialog);
    if (mProxySettings->GetProxySettings())
        mProxySettings->ApplyProxySettings();
    mNetwork->ConnectToServer(mGlobeServerHost, "");
    mNetwork->ReceiveVersionInfo();
    mNetwork->WatchServer(kServerWatchMs);
    return true;
}

bool CQGL_VelmoraRavave::CheckCriticalFolders()
{
    QDir::setCurrent(GlobeResourceFolder());
    for (const char *folder : {"Resource1x", "Resource2x", "daten"}) {
        if (!QFileInfo(QString::fromLatin1(folder)).isDir()) {
            const std::string text = std::string("Ordner nicht gefunden:") + folder + " ft=0";
            GlobalShowError(text.c_str());
            GlobalEndProgram(1, text.c_str());
            return false;
        }
    }
    return true;
}

void CQGL_VelmoraRavave::InitEngine()
{
    CG3D_Engine &engine = *mG3DEngine;
    if (CG3D_Engine::FailSafe(GLOBAL_APP_NAME, CG3D_Engine::EFAILSAFE_TEST))
        engine.SetFlag(EG3D_FLAG_FAILSAFE, true);
    InitConfigEngine();
    engine.InitParameter();
    // The planes of the start level, so frames before the first segment choice (30 ticks
    // later) show the globe too.
    engine.SetLevelPerspective(engine.mLevel);
    engine.InitObjects(mLanguage);
    // The tile layer sends its requests through the tile client, and a tile that got its
    // texture is drawn at the next frame.
    if (CG3D_OsmTiles *tiles = engine.OsmTileLayer()) {
        tiles->StartRequests(engine, *mNetworkOsm);
        connect(tiles, &CG3D_OsmTiles::RedrawWanted, this, [this] { mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true); });
    }
    engine.GetReplayFiles("replays");
    engine.mReloadCount = kFirstSegmentCountdown;

    const QString marker = QString::fromStdString(engine.GetSettingsDir() + "/start.txt");
    if (!QFile::exists(marker)) {
        QFile file(marker);
        if (file.open(QIODevice::WriteOnly))
            file.write("test=1");
        for (int flag : {EG3D_FLAG_STARS, EG3D_FLAG_HALO, EG3D_FLAG_CROSS, EG3D_FLAG_INTERACTIONS})
            engine.SetFlag(flag, true);
        CG3D_Vars::SaveVarInt("CHECKVERSION", 1);
    }
    // The symbol catalogue: the traffic signs first, then the material icons and the 3D symbols.
    engine.LoadSymbolsTrafficSigns();
    engine.LoadSymbolTable("daten/symbols/iconlist.tabsv");
    engine.LoadSymbolTable("daten/symbols/wneu.tabsv");
}

void CQGL_VelmoraRavave::InitInterface()
{
    mGuiInterface = std::make_unique<CQGL_HRZ_Interface>(mG3DEngine.get(), this);
    mGuiInterface->Init(GlobalWindowWidthScaled(), GlobalWindowHeightScaled(), mLanguage);
    UseQtCatalogue(ELanguage(mLanguage));
    mGuiInterface->SetSmartMode(mSmartGuiMode != 0);
    mG3DEngine->SetFlag(EG3D_FLAG_ORTHODROM, true);
    mG3DEngine->SetFlag(EG3D_FLAG_TILELAYER, true);
    // The standing dialogs are made on the tick after the first globe frame (see
    // ShowWindowsAfterFrame): none of them is drawn before it.
    mNaviRavave = std::make_unique<CQGL_HRZ_NaviRavave>();
    if (!mNaviRavave->Init())
        GlobalDebug("***** the navigation globe has no picture: daten/levelk.png", 0);
    GlobalTime().start();
}

bool CQGL_VelmoraRavave::InitTranslator(const char *code)
{
    if (!mTranslator)
        mTranslator = new QTranslator(this);
    if (!mTranslator->load(QStringLiteral("daten/translations/qt_") + QLatin1String(code) + QStringLiteral(".qm")))
        return false;
    QCoreApplication::installTranslator(mTranslator);
    return true;
}

void CQGL_VelmoraRavave::UseQtCatalogue(ELanguage language)
{
    const bool german = language == ELANGUAGE_GERMAN;
    if (german == mQtCatalogueInstalled)
        return;
    if (german) {
        if (!InitTranslator("de"))
            return;
    } else {
        QCoreApplication::removeTranslator(mTranslator);
    }
    mQtCatalogueInstalled = german;
    // Qt answers the swap with a language change posted to every window, which puts the
    // forms' German captions back. Delivered now, it comes before the dialogs get their
    // language, not after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void CQGL_VelmoraRavave::InitTimer()
{
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &CQGL_VelmoraRavave::SlotTimer50hz);
    mTimer->start(kTickMs);
}

void CQGL_VelmoraRavave::StartScreenFrame()
{
    if (GlobalGetInitStage() == EINITSTAGE_WINDOWSIZE) {
        if (!InitRavave()) {
            GlobalError("***** CQGL_VelmoraRavave::Init() FAILED");
            return;
        }
        GlobalSetInitStage(EINITSTAGE_INITIALISED);
    }
    if (GlobalGetInitStage() != EINITSTAGE_INITIALISED)
        return;
    if (!mStartClock)
        mStartClock = mClockFactory();
    if (mStartClock->ElapsedMs() <= kSplashMs - 1) {
        DrawStartScreen();
        return;
    }
    mStartClock.reset();
    // What the start changed in the engine (the configured tile source above all) is taken
    // now, not by a tick: on a slow machine no tick may have come since, and the first globe
    // would be drawn from the default source, its level-3 tiles decoded again a tick later.
    mG3DEngine->TestFlags();
    mWindowsWaitForFrame = true;
    if (TestFileParameter() && CQtModeSelectDialog::GetwhiteboardSavemode() == CQtModeSelectDialog::kAsk) {
        // A file opened from the desktop: ask which interface to use first.
        mAppMode = EAPPMODE_MODESELECT;
        mModeSelectDialog = new CQtModeSelectDialog(this);
        mModeSelectDialog->Init();
        mModeSelectDialog->SetLanguage(ELanguage(mLanguage));
        mModeSelectDialog->show();
    } else if (mG3DEngine->mOnline > 0) {
        LeaveStartScreen();
    }
    // This frame has no picture yet: the view that follows the splash draws it, or the
    // window would stand black, with only the search field and the menu on it, until the next.
    if (mAppMode == EAPPMODE_STARTSCREEN) {
        DrawStartScreen();
        mWindowsWaitForFrame = false;
        return;
    }
    Draw();
    // The first globe is on screen once this frame ends; the dialogs follow on the next tick.
    mWindowsDueAtTick = true;
}

void CQGL_VelmoraRavave::ShowWindowsAfterFrame()
{
    if (!mWindowsDueAtTick)
        return;
    mWindowsDueAtTick = false;
    mWindowsWaitForFrame = false;
    CreateDialogs();
    const std::vector<std::function<void()>> shows = std::move(mWindowsAfterFrame);
    mWindowsAfterFrame.clear();
    for (const auto &show : shows)
        show();
}

bool CQGL_VelmoraRavave::ShowAfterFrame(std::function<void()> show)
{
    if (!mWindowsWaitForFrame)
        return false;
    mWindowsAfterFrame.push_back(std::move(show));
    return true;
}

bool CQGL_VelmoraRavave::StartScreenNeedsFrame() const
{
    if (!mStartClock || !mSplashShownText || mStartClock->ElapsedMs() > kSplashMs - 1)
        return true;
    return *mSplashShownText != SplashHoldText();
}

std::string CQGL_VelmoraRavave::SplashHoldText() const
{
    // A server that holds the start (state below 0) says why under the version text.
    return mG3DEngine && mG3DEngine->mOnline < 0 ? mG3DEngine->mOnlineText : std::string();
}

void CQGL_VelmoraRavave::SlotModeDesktop()
{
    if (mModeSelectDialog) {
        mModeSelectDialog->SaveSettings(0);
        mModeSelectDialog->close();
        mModeSelectDialog->deleteLater();
        mModeSelectDialog = nullptr;
    }
    LeaveStartScreen();
}

void CQGL_VelmoraRavave::LeaveStartScreen()
{
    mAppMode = EAPPMODE_EDITIONCHOICE;
    mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    // Primary-school mode chooses its edition first; its dialog enters run mode afterwards.
    if (mStartOptions & ESTART_GRUNDSCHULE) {
        StartGrundschulModus();
        return;
    }
    StartRunMode();
    if (!mSmartGuiMode)
        ShowSearchInput(true);
}

void CQGL_VelmoraRavave::StartRunMode()
{
    mRunModeEntered = true;
    if (mNetwork->mVersionInfoLoaded)
        CheckForNewVersion();
    else
        mNetwork->ReceiveVersionInfo();
    mAppMode = EAPPMODE_RUN;
    mG3DEngine->mReloadCount = kFirstSegmentCountdown;
    mRedrawCount = kRunRedrawTicks;
    mAtlasCodesVec.clear();
    mG3DEngine->GetSortedServerAtlasVec(mAtlasCodesVec);
    mUserAtlascode = STANDARD_USER_ATLASCODE;
    openWaitingHandOffFile();
    // A first start opens the menu; later runs keep what the user left.
    int menuVisible = 1;
    CG3D_Vars::GetVarInt("MENU_DIALOG_VISIBLE", &menuVisible);
    if (menuVisible > 0)
        ShowMainDialog();
}

void CQGL_VelmoraRavave::openWaitingHandOffFile()
{
    if (TestFileParameter() && LoadHrzMapfile(GlobalArg1))
        GlobalArg1 = nullptr;
}

void CQGL_VelmoraRavave::SlotVersionInfo(QByteArray *reply)
{
    CG3D_Engine &engine = *mG3DEngine;
    if (engine.ParseVersionInfo(reply->constData(), reply->size())) {
        mTileServerHost = GlobalVars.mOsmServer;
        if (engine.mOnline == 0) {
            QMessageBox box(QMessageBox::Critical,
                            mLanguage == ELANGUAGE_ENGLISH ? QStringLiteral("Server notice")
                                                           : QStringLiteral("Server Hinweis"),
                            QString::fromStdString(engine.mOnlineText), QMessageBox::Ok);
            box.exec();
            delete reply;
            GlobalEndProgram(1, "***** the globe server is out of service");
            return;
        }
        ShowMessage(QString::fromStdString("Server:" + mGlobeServerHost + " Tiles:" + mTileServerHost),
                    kServerMessageTicks);
        mNetworkOsm->ConnectToServer(mTileServerHost, "");
        mNetworkMaps->ConnectToServer(mSecondHost, "");
        mMapsXml->mHost = engine.mMapXmlHost;
        CheckForNewVersion();
        InitServerInterface();
        TestCacheVersions();
        mNetwork->mVersionInfoLoaded = true;
        // Atlas codes that arrive after run-mode entry are taken again.
        if (mRunModeEntered) {
            mAtlasCodesVec.clear();
            engine.GetSortedServerAtlasVec(mAtlasCodesVec);
        }
        // A menu opened before the reply waits for a map list nobody could ask for yet.
        const bool listAwaited =
            std::find(mActionDeq.begin(), mActionDeq.end(), int(EACTION_SHOW_DIALOG)) != mActionDeq.end();
        if (listAwaited && !mMapsXml->MapListPending())
            RequestMapList();
        LoadKarteAwaitingAtlasList();
        mVersionUnreadable = false;
    } else {
        // An answer without a version (empty or garbled) names no edition, so no map list
        // can be asked for: whoever waits for one is told instead of waiting for ever, and
        // the next look at the maps asks the server again.
        mVersionUnreadable = true;
        const QString text = mLanguage == ELANGUAGE_ENGLISH
            ? QStringLiteral("The globe server %1 sent an answer that cannot be read. Imagery stored on this computer is still shown.")
            : QStringLiteral("Die Antwort des Globus-Servers %1 ist nicht lesbar. Gespeicherte Bilder werden weiter gezeigt.");
        TellMapListWaiters(text.arg(QString::fromStdString(mGlobeServerHost)));
    }
    openWaitingHandOffFile();
    delete reply;
}

void CQGL_VelmoraRavave::TellMapListWaiters(const QString &text)
{
    const auto waiting = std::remove(mActionDeq.begin(), mActionDeq.end(), int(EACTION_SHOW_DIALOG));
    const bool listAwaited = waiting != mActionDeq.end();
    mActionDeq.erase(waiting, mActionDeq.end());
    if (mWaitMessage && (listAwaited || mWaitMessage->isVisible())) {
        mWaitMessage->SetText(text.toUtf8().constData());
        mWaitMessage->showAtCenterPosition(0, 0);
        mWaitMessage->show();
        SetArrowCursor();
    }
}

void CQGL_VelmoraRavave::SlotServerUnreachable()
{
    const bool toldBefore = mServerUnreachable;
    mServerUnreachable = true;
    const QString host = QString::fromStdString(mGlobeServerHost);
    const QString text = mLanguage == ELANGUAGE_ENGLISH
        ? QStringLiteral("The globe server %1 cannot be reached. Imagery stored on this computer is still shown.")
        : QStringLiteral("Der Globus-Server %1 ist nicht erreichbar. Gespeicherte Bilder werden weiter gezeigt.");
    // No map list will come: whoever waits for one is told why instead.
    TellMapListWaiters(text.arg(host));
    if (!toldBefore) {
        ShowMessage(text.arg(host), kUnreachableMessageTicks);
        if (mG3DEngine)
            mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
    }
}

void CQGL_VelmoraRavave::SlotServerReachable()
{
    if (!mServerUnreachable)
        return;
    mServerUnreachable = false;
    const QString text = mLanguage == ELANGUAGE_ENGLISH
        ? QStringLiteral("The globe server %1 can be reached again.")
        : QStringLiteral("Der Globus-Server %1 ist wieder erreichbar.");
    ShowMessage(text.arg(QString::fromStdString(mGlobeServerHost)), kServerMessageTicks);
    if (mG3DEngine)
        mG3DEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQGL_VelmoraRavave::CheckForNewVersion()
{
    if (!mRunModeEntered)
        return;
    if (!(G3D_CLIENT_VERSION < int(mG3DEngine->mServerVersion)) || !CG3D_Vars::GetBoolVar("CHECKVERSION", true))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral(GLOBAL_APP_NAME), QString::fromUtf8(CStr::t(1002)));
    // Qt's catalogue is German only: English buttons are named here, beside the English text.
    const bool english = mLanguage == ELANGUAGE_ENGLISH;
    QPushButton *yes = box.addButton(english ? QStringLiteral("Yes") : tr("Ja"), QMessageBox::AcceptRole);
    box.addButton(english ? QStringLiteral("No") : tr("Nein"), QMessageBox::RejectRole);
    GlobalSetInitStage(EINITSTAGE_ERRORBOX);
    box.exec();
    GlobalSetInitStage(EINITSTAGE_INITIALISED);
    if (box.clickedButton() != yes)
        return;
    const std::string &page = mLanguage == 0 ? mG3DEngine->mLinkText : mG3DEngine->mLinkText2;
    OpenWebPage(page, "download page");
}

bool CQGL_VelmoraRavave::OpenWebPage(const std::string &page, const char *what)
{
    // Servers and scene files name the page; only a web page is opened, never a file or a program.
    return OpenWebPageUrl(QUrl(QString::fromStdString(page)), what);
}

void CQGL_VelmoraRavave::TestCacheVersions()
{
    // Tiles and atlas-map files of an older server version are thrown away; the folders
    // stay, and the user's settings, scenes and files lie outside them.
    std::vector<std::string> folders;
    std::vector<std::string> files;
    if (!mG3DEngine->CacheVersionTest(folders, files))
        return;
    for (const std::string &file : files)
        NQTools::RemoveFile(file);
    for (const std::string &folder : folders)
        if (!NQTools::RemoveDir(folder, 0))
            GlobalDebug("***** an outdated cache folder could not be emptied: ", folder.c_str(), 0);
}
