// The main widget on a small resource folder: the start sequence with an injected splash
// clock, the configuration and settings files, run-mode entry, closing, and the globe the
// run view draws.
#include "CConfig.h"
#include "CDialogRegistry.h"
#include "CGlobeServer.h"
#include "CHrzFile.h"
#include "CQGL_HRZ_ProxySettings.h"
#include "CQtFlypathDialog.h"
#include "CQtMaterialDialog.h"
#include "CQtModeSelectDialog.h"
#include "CQtSymbolEigenschaftenDialog.h"
#include "CQtBundeslandDialog.h"
#include "CQtNightControlDialog.h"
#include "CQtSucheingabeDialog.h"
#include "CQtSuchergebnisDialog.h"
#include "CQtLegendeDialog.h"
#include "CQtAnaglyphSettings.h"
#include "CQtKeyboardMini.h"
#include "CQtWerkzeugeDialog.h"
#include "QLineEditFocus.h"
#include "SMapInfoFile.h"
#include "COsmApi.h"
#include "CG3DReslistInterface.h"
#include "CG3DResHelper.h"
#include "CG3DResChild.h"
#include "CG3DResourceString.h"
#include "CG3DResourceList.h"
#include "CG3DResourceTableau.h"
#include "CG3D_NightGlobe.h"
#include "CGL_NGO_ShaderNighttexture.h"
#include "GlobalIdentity.h"
#include "SG3DcomData.h"
#include "CG3D_SymbolTable.h"
#include "CQtProxyDialog.h"
#include "CQGL_Http_Daemon.h"
#include "CQtStandardDialog.h"
#include "CG3D_Engine.h"
#include "CGL_StringList.h"
#include "CGL_StringListInterface.h"
#include "CG3D_Vars.h"
#include "CQGL_HRZ_Interface.h"
#include "CQtTabDialog.h"
#include "CQtTabSuche.h"
#include "CQtVelmoraMapsControl.h"
#include "CQtWaitMessageDialog.h"
#include "GlobalBoxes.h"
#include "CG3D_VelmoraMap.h"
#include "SNetworkSettings.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQGL_HRZ_Network.h"
#include "CQGL_HRZ_NaviRavave.h"
#include "CQGL_VelmoraRavave.h"
#include "CQT_LoadThread.h"
#include "GlobalFlypathMutex.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "GlobalTrace.h"
#include "GlobeWidgetHarness.h"
#include "RavaveViewFlags.h"
#include "RunViewRules.h"
#include "MainWidgetSupport.h"
#include "SampleInterface.h"
#include "EncodedImage.h"
#include "MapCacheMessage.h"
#include "CG3D_Symbol.h"
#include "CG3D_VelmoraMap.h"
#include "TraceRecorder.h"
#include "CHRZSzene.h"
#include "CPlaceIndex.h"
#include "CQtTabSzenen.h"
#include "CG3D_TownEngine.h"
#include "COsmTileApi.h"
#include "CG3D_LocalScene.h"
#include "CStr.h"
#include "NRavaveTools.h"
#include "SharedSmallSample.h"

#include <cmath>
#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QComboBox>
#include <QTabWidget>
#include <QSlider>
#include <QTableWidget>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QHostAddress>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

std::optional<int> gExitStatus;

// Reads how often a client's signal is connected. The protected member is reached through
// its pointer: the client is not cast to a class it is not.
class NetworkPeek : public CQGL_HRZ_Network
{
public:
    static int Receivers(CQGL_HRZ_Network *network, const char *signal)
    {
        const auto receivers = &NetworkPeek::receivers;
        return (network->*receivers)(signal);
    }
};

// Answers the next message box with the button of that text and remembers its texts.
struct BoxAnswer {
    QString mButton;
    QStringList mSeen;
    void Arm()
    {
        QTimer::singleShot(20, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                Arm();
                return;
            }
            mSeen << box->windowTitle() + QLatin1Char('|') + box->text();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == mButton || mButton.isEmpty()) {
                    button->click();
                    return;
                }
        });
    }
};

int MapListRequests(const CGlobeServer &server)
{
    int n = 0;
    for (const CGlobeServer::SRequestRecord &request : server.Requests())
        n += request.mLine.contains("/xml/?ISBN=");
    return n;
}

int VersionRequests(const CGlobeServer &server)
{
    int n = 0;
    for (const CGlobeServer::SRequestRecord &request : server.Requests())
        n += request.mLine.contains("/cgi-bin/version41.pl");
    return n;
}

class MainWidget : public GlobeProgramTest
{
protected:
    void SetUp() override
    {
        GlobeProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteFile(mResources + QStringLiteral("/daten/config3.txt"),
                  "ATLASCODE\tINT\t570280\nLANGUAGE\tSTR\tGER\nLOCALMAPS\tINT\t1\nGLOBESERVER\tSTR\t127.0.0.1\n"
                  "USERNAME\tSTR\tlehrer.1\n");
        // The view centre at 10 E, 20 N.
        WriteFile(mResources + QStringLiteral("/daten/settings3.txt"),
                  "Landscape\tINT\t1\nLongitude\tDBL\t-100\nLatitude\tDBL\t-20\nOpt_Halo\tINT\t1\n");
        TraceRecorder::clear();
        gExitStatus.reset();
        GlobalSetExitFunction([](int status) { gExitStatus = status; });
    }

    void TearDown() override
    {
        mWidget.reset();
        GlobalSetExitFunction(nullptr);
        GlobeProgramTest::TearDown();
    }

    // The widget shown at 1280 x 720, its first resize done (stage 1).
    template <class Widget = CQGL_VelmoraRavave>
    Widget &Show()
    {
        Widget &made = ShowWidget<Widget>();
        TraceRecorder::setWindowHeight(GlobalWindowHeightValue());
        return made;
    }

    // The interface texts in both languages, the symbols and the tools' icons of the sample.
    void LinkSampleTextsSymbolsAndIcons()
    {
        const QString sample = SampleGlobeResources();
        ASSERT_FALSE(sample.isEmpty());
        for (const char *entry : {"strings.tabsv", "symbols", "icons"})
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/daten/") + QLatin1String(entry),
                                    mResources + QStringLiteral("/daten/") + QLatin1String(entry)));
    }

    // One frame at the clock's time; after the frame that ends the splash, the part of the
    // next tick that makes and shows the dialogs.
    void Frame(qint64 now)
    {
        mNow = now;
        mWidget->updateGL();
        mWidget->ShowWindowsAfterFrame();
        TraceRecorder::setWindowHeight(GlobalWindowHeightValue());
    }

    // The shown widget past its start into run mode with the menu kept closed, the stand-in's
    // version reply taken, its map lists asked of the stand-in and every queued action done.
    void RunWithTheStandInsLists(CQGL_VelmoraRavave &widget)
    {
        Frame(0);
        CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
        ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
        GlobalNetworkSettings().mMapXmlServer = mHost;
        Frame(2000);
        ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
        ASSERT_TRUE(WaitFor([&] { return widget.ActionDeq().empty(); }));
    }

    // The stand-in globe server over TLS on the loopback address, named in the
    // configuration with its certificate as the trusted authority. A user name, when given,
    // is the owner of the user's server files.
    void UseStandIn(const char *user = nullptr)
    {
        ASSERT_TRUE(mServer.Listen());
        ASSERT_TRUE(mServer.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        mHost = "127.0.0.1:" + std::to_string(mServer.serverPort());
        QByteArray config = QByteArray("ATLASCODE\tINT\t570310\nLANGUAGE\tSTR\tGER\nGLOBESERVER\tSTR\t")
                            + QByteArray::fromStdString(mHost) + "\nCAFILE\tSTR\t" GLOBESERVER_TEST_CERT "\n";
        if (user)
            config += QByteArray("USERNAME\tSTR\t") + user + '\n';
        WriteFile(mResources + QStringLiteral("/daten/config3.txt"), config);
    }

    // A file or folder of the sample resources' "daten" (the night view's "nighttime", the
    // interface texts "strings.tabsv") in the test's resources.
    void LinkSampleData(const char *name)
    {
        const QString sample = SampleGlobeResources();
        ASSERT_FALSE(sample.isEmpty());
        const QString path = QStringLiteral("/daten/") + QLatin1String(name);
        ASSERT_TRUE(QFile::link(sample + path, mResources + path));
    }

    QString SettingsFile(const char *name) const
    {
        return mHome + QStringLiteral("/.Velmora Ravave Online 4/settings/") + QLatin1String(name);
    }

    CGlobeServer mServer;
    std::string mHost;
};

TEST_F(MainWidget, SplashThenRunModeAndTheGlobeIsDrawn)
{
    // The first frame, on the first expose, initialises; the splash holds until 2000 ms.
    CQGL_VelmoraRavave &widget = Show();
    EXPECT_EQ(widget.mAppMode, EAPPMODE_STARTSCREEN);
    Frame(0);
    ASSERT_EQ(GlobalGetInitStage(), EINITSTAGE_INITIALISED);
    ASSERT_NE(widget.Engine(), nullptr);
    EXPECT_FALSE(gExitStatus.has_value());
    EXPECT_EQ(QDir::currentPath(), QDir(mResources).absolutePath());
    Frame(1999);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_STARTSCREEN);
    Frame(2000);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_TRUE(widget.RunModeEntered());
    EXPECT_EQ(widget.RedrawCount(), 100);
    EXPECT_EQ(widget.Engine()->mReloadCount, 30);
    EXPECT_EQ(widget.mUserAtlascode, 570310);

    // The run view: the base texture at the view centre, stars and halo around it.
    CG3D_Engine &engine = *widget.Engine();
    EXPECT_NEAR(engine.mFrontLong, 10.0, 1e-9);
    EXPECT_NEAR(engine.mFrontLati, 20.0, 1e-9);
    Frame(2016);
    const QImage frame = widget.grabFrameBuffer();
    const float panel = GlobalPanelHeight();
    EXPECT_FLOAT_EQ(panel, 62.0f);
    // The globe viewport is the window less the panel, the cross at its centre: look
    // beside the cross.
    const QColor centre = frame.pixelColor(frame.width() / 2 + 30, int(frame.height() / 2 + panel / 2) + 30);
    EXPECT_GT(centre.red(), centre.blue() + 40) << centre.name().toStdString();
    EXPECT_GT(centre.red(), 60);
    const QColor south = frame.pixelColor(frame.width() / 2, int(frame.height() / 2 + panel / 2) + 200);
    EXPECT_GT(south.blue(), south.red()) << south.name().toStdString();
    // Far beside the globe: the black sky.
    const QColor sky = frame.pixelColor(20, frame.height() / 2);
    EXPECT_LT(sky.red() + sky.green() + sky.blue(), 60);
    ASSERT_TRUE(frame.save(QStringLiteral(VELMORA_BINARY_DIR "/mainwidget.png")));

    // The version reply reaches the widget once: it deletes the reply it is handed.
    ASSERT_NE(widget.Network(), nullptr);
    EXPECT_EQ(NetworkPeek::Receivers(widget.Network(), SIGNAL(SignalVersionInfo(QByteArray *))), 1);

    // A second initialisation creates nothing.
    CG3D_Engine *before = widget.Engine();
    EXPECT_FALSE(widget.InitRavave());
    EXPECT_EQ(widget.Engine(), before);
}

// The configured tile source holds from the first globe on, also when no tick came between
// the splash and that frame (a slow machine): the level-3 tiles are decoded once, from the
// configured source's container.
TEST_F(MainWidget, TheFirstGlobeUsesTheConfiguredTileSource)
{
    LinkSampleData("OsmTilesLevel3");
    // The physical map: the default source would take the satellite container.
    WriteFile(mResources + QStringLiteral("/daten/settings3.txt"),
              "Landscape\tINT\t0\nLongitude\tDBL\t-100\nLatitude\tDBL\t-20\n");
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    EXPECT_EQ(engine.GetOsmServer(), EOSM_PHYSICAL);
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_TILESOURCE)) << "a source change still waits for a tick";
    ASSERT_TRUE(engine.HasLevel3Tiles());
    EXPECT_EQ(engine.OsmTiles()->Level3Record(0).mKey.mSource, EOSM_PHYSICAL);

    // Without the shipped containers a second decoding would find no tiles.
    ASSERT_TRUE(QFile::remove(mResources + QStringLiteral("/daten/OsmTilesLevel3")));
    widget.SlotTimer50hz();
    Frame(2016);
    EXPECT_TRUE(engine.HasLevel3Tiles());
    EXPECT_EQ(engine.OsmTiles()->Level3Record(0).mKey.mSource, EOSM_PHYSICAL);
}

// The first globe is drawn before the standing dialogs are made: the tick after it makes
// them and shows the menu and the search box. Making them changes nothing on the globe (the
// layers the menu gets from the settings were the engine's before).
TEST_F(MainWidget, TheDialogsComeWithTheTickAfterTheFirstGlobe)
{
    CQGL_VelmoraRavave &widget = Show();
    mNow = 0;
    widget.updateGL();
    mNow = 2000;
    widget.updateGL();
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_EQ(widget.MainDialog(), nullptr);
    EXPECT_EQ(widget.SearchInput(), nullptr);
    EXPECT_EQ(widget.MapsControl(), nullptr);
    const QImage first = widget.grabFrameBuffer();

    widget.SlotTimer50hz();
    ASSERT_NE(widget.MainDialog(), nullptr);
    ASSERT_NE(widget.SearchInput(), nullptr);
    ASSERT_NE(widget.MapsControl(), nullptr);
    ASSERT_NE(widget.WaitMessage(), nullptr);
    EXPECT_TRUE(widget.MainDialog()->isVisible());
    EXPECT_TRUE(widget.SearchInput()->isVisible());
    EXPECT_FALSE(widget.MapsControl()->isVisible());
    // Registered in the order in which they come back after the window was minimised.
    const std::vector<CQtStandardDialog *> &registered = CDialogRegistry::Instance().Dialogs();
    ASSERT_GE(registered.size(), 3u);
    EXPECT_EQ(registered[0], widget.SearchInput());
    EXPECT_EQ(registered[1], widget.MainDialog());
    EXPECT_EQ(registered[2], widget.MapsControl());
    // A later tick makes nothing again.
    CQtTabDialog *menu = widget.MainDialog();
    widget.SlotTimer50hz();
    EXPECT_EQ(widget.MainDialog(), menu);

    widget.updateGL();
    const QImage again = widget.grabFrameBuffer();
    ASSERT_EQ(first.size(), again.size());
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = again.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8
                || std::abs(qBlue(a) - qBlue(b)) > 8)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// The whiteboard's picture is decoded when its face is first drawn: the start, which shows
// the normal face, does not wait for it.
TEST_F(MainWidget, TheWhiteboardPictureWaitsForTheWhiteboard)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    const auto tableau = [](const char *name) -> CG3DResourceTableau * {
        SG3DcomData data;
        data.mName = name;
        const bool found = gReslistInterface->SendCommand(EG3DcomSearchResource, &data) && data.mChild.Node();
        return found ? static_cast<CG3DResourceTableau *>(data.mChild.Node()) : nullptr;
    };
    CG3DResourceTableau *controls = tableau("Tab1");
    CG3DResourceTableau *fan = tableau("TabFaecher");
    ASSERT_TRUE(controls && fan);
    EXPECT_NE(controls->mTexId, 0u);
    EXPECT_TRUE(fan->mLoaded);
    EXPECT_EQ(fan->mTexId, 0u);
    EXPECT_GT(fan->mWidth, 0);

    widget.GuiInterface()->SetSmartMode(true);
    Frame(2016);
    EXPECT_NE(fan->mTexId, 0u);
}

TEST_F(MainWidget, EndDialogDialogListAndHandOffFiles)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);

    // The standing dialogs are registered as they are made; the stereo panel and the wait box
    // are not (their owners show and hide them). The tools dialog is made when first asked for.
    std::vector<CQtStandardDialog *> expected = {widget.SearchInput(), widget.MainDialog(), widget.MapsControl(),
                                                 widget.LegendDialog(), widget.SearchResults()};
    for (CQtStandardDialog *dialog : expected)
        ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CDialogRegistry::Instance().Dialogs(), expected);
    expected.push_back(widget.WerkzeugeDialog());
    ASSERT_NE(expected.back(), nullptr);
    EXPECT_EQ(widget.WerkzeugeDialog(), expected.back());
    EXPECT_EQ(CDialogRegistry::Instance().Dialogs(), expected);

    // The dialog list (after the standing dialogs): a dialog hidden before minimising stays
    // hidden after restoring.
    const size_t standing = CDialogRegistry::Instance().Dialogs().size();
    auto *shown = new CQtStandardDialog(&widget);
    auto *hidden = new CQtStandardDialog(&widget);
    widget.AddDialog(shown);
    widget.AddDialog(hidden);
    widget.AddDialog(shown);
    shown->show();
    EXPECT_EQ(CDialogRegistry::Instance().Dialogs().size(), standing + 2);
    widget.HideDialogs(true);
    EXPECT_FALSE(shown->isVisible());
    widget.HideDialogs(false);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());

    // The window's own minimising and restoring, also to a window that was not maximised; a
    // dialog closed after the restore stays closed when the window is maximised later.
    for (Qt::WindowState back : {Qt::WindowNoState, Qt::WindowMaximized}) {
        widget.setWindowState(Qt::WindowMinimized);
        EXPECT_FALSE(shown->isVisible()) << back;
        widget.setWindowState(back);
        EXPECT_TRUE(shown->isVisible()) << back;
        EXPECT_FALSE(hidden->isVisible()) << back;
    }
    shown->hide();
    widget.setWindowState(Qt::WindowNoState);
    widget.setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(shown->isVisible());
    widget.setWindowState(Qt::WindowNoState);
    shown->show();
    // A window manager minimises the dialogs with the window; they come back as normal
    // windows (shown minimised, one would take the window down again).
    widget.setWindowState(Qt::WindowMinimized);
    shown->setWindowState(Qt::WindowMinimized);
    widget.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->windowState() & Qt::WindowMinimized);

    // The night window joins the list when it is first shown, once.
    widget.SlotActivateNightGlobe();
    widget.SlotDeactivateNightGlobe();
    widget.SlotActivateNightGlobe();
    widget.SlotDeactivateNightGlobe();
    ASSERT_NE(widget.NightDialog(), nullptr);
    EXPECT_EQ(std::count(CDialogRegistry::Instance().Dialogs().begin(), CDialogRegistry::Instance().Dialogs().end(),
                         widget.NightDialog()),
              1);
    EXPECT_EQ(CDialogRegistry::Instance().Dialogs().size(), standing + 3);

    // The network settings window joins the list when it is first made.
    ASSERT_NE(widget.ProxySettings(), nullptr);
    widget.ProxySettings()->SlotProxySettings();
    ASSERT_EQ(CDialogRegistry::Instance().Dialogs().size(), standing + 4);
    widget.ProxySettings()->ProxyDialog()->hide();

    // Closing asks first: the end dialog remembers the open main menu, hides the dialogs,
    // and staying brings them back.
    widget.ShowMainDialog();
    ASSERT_NE(widget.MainDialog(), nullptr);
    EXPECT_TRUE(widget.MainDialog()->isVisible());
    const auto knotActive = [](const char *name) {
        SG3DcomData data;
        data.mName = name;
        EXPECT_TRUE(gReslistInterface->SendCommand(EG3DcomSearchChild, &data) && data.mChild.Child()) << name;
        return data.mChild.Child() && data.mChild.Child()->Active();
    };
    // The end dialog's pictures are loaded for the dialog alone, not at the start.
    const auto tableauLoaded = [](const char *name) {
        SG3DcomData data;
        data.mName = name;
        const bool found = gReslistInterface->SendCommand(EG3DcomSearchResource, &data) && data.mChild.Node();
        EXPECT_TRUE(found) << name;
        return found && static_cast<CG3DResourceTableau *>(data.mChild.Node())->mLoaded;
    };
    EXPECT_FALSE(tableauLoaded("TabEnd"));
    EXPECT_FALSE(tableauLoaded("TabEndEng"));
    const unsigned status = widget.GuiInterface()->Status();
    widget.setCursor(Qt::BusyCursor);
    QCloseEvent ask;
    QApplication::sendEvent(&widget, &ask);
    EXPECT_FALSE(ask.isAccepted());
    EXPECT_EQ(widget.mAppMode, EAPPMODE_ENDDIALOG);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(widget.MainDialog()->isVisible());
    int menuVisible = -1;
    EXPECT_TRUE(CG3D_Vars::GetVarInt("MENU_DIALOG_VISIBLE", &menuVisible) && menuVisible == 1);
    EXPECT_TRUE(knotActive("EndKnot"));
    EXPECT_FALSE(knotActive("EndKnotEng"));
    EXPECT_FALSE(knotActive("SmartQuitKnot"));
    EXPECT_TRUE(tableauLoaded("TabEnd"));
    EXPECT_EQ(widget.GuiInterface()->Status(), (status | 2u) & ~1u);
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
    // Minimised and restored under the end question, the dialogs stay away and come back
    // only when the user stays.
    widget.setWindowState(Qt::WindowMinimized);
    widget.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(shown->isVisible());
    widget.FinishEndDialog();
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_EQ(widget.GuiInterface()->Status(), status);
    EXPECT_FALSE(knotActive("EndKnot"));
    EXPECT_FALSE(tableauLoaded("TabEnd"));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(widget.MainDialog()->isVisible());
    EXPECT_FALSE(gExitStatus.has_value());

    // In English the English face, without a menu to remember.
    widget.MainDialog()->hide();
    widget.mLanguage = ELANGUAGE_ENGLISH;
    widget.InitEndDialog();
    EXPECT_TRUE(CG3D_Vars::GetVarInt("MENU_DIALOG_VISIBLE", &menuVisible) && menuVisible == 0);
    EXPECT_TRUE(knotActive("EndKnotEng"));
    EXPECT_FALSE(knotActive("EndKnot"));
    // The English face draws its buttons from the German picture.
    EXPECT_TRUE(tableauLoaded("TabEndEng"));
    EXPECT_TRUE(tableauLoaded("TabEnd"));
    widget.FinishEndDialog();
    EXPECT_FALSE(knotActive("EndKnotEng"));
    EXPECT_FALSE(tableauLoaded("TabEndEng"));
    EXPECT_FALSE(tableauLoaded("TabEnd"));
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    widget.mLanguage = ELANGUAGE_GERMAN;

    // A hand-off file hands its atlas, part, page, map and time slice on.
    const QString file = mDir.filePath(QStringLiteral("karte.hrzfile"));
    ASSERT_FALSE(CHrzFile::WriteHrzFileMap(QFile::encodeName(file).constData(), 570280, 1, 12, 3, 2, 4).empty());
    EXPECT_TRUE(widget.LoadHrzMapfile(QFile::encodeName(file).constData()));
    const SAtlasKarte &karte = widget.LastKarte();
    EXPECT_EQ(karte.mAtlas, 570280);
    EXPECT_EQ(karte.mTeil, 1);
    EXPECT_EQ(karte.mSeite, 12);
    EXPECT_EQ(karte.mKarte, 3);
    EXPECT_EQ(karte.mVariante, 2);
    EXPECT_EQ(widget.KartenRequests(), 1);
    // A file that ends after the atlas number asks for part 1 of that atlas.
    const std::string full = CHrzFile::Encode(SHrzFileMap{32, 1, 570281, 7, 8, 9, 0, 0});
    QFile shortFile(mDir.filePath(QStringLiteral("kurz.hrzfile")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(full.data(), 24);
    shortFile.close();
    EXPECT_TRUE(widget.LoadHrzMapfile(QFile::encodeName(shortFile.fileName()).constData()));
    EXPECT_EQ(widget.LastKarte().mAtlas, 570281);
    EXPECT_EQ(widget.LastKarte().mTeil, 1);
    EXPECT_EQ(widget.LastKarte().mSeite, 0);
    EXPECT_EQ(widget.KartenRequests(), 2);
    const QByteArray missing = QFile::encodeName(mDir.filePath(QStringLiteral("fehlt.hrzfile")));
    TraceRecorder::clear();
    EXPECT_FALSE(widget.LoadHrzMapfile(missing.constData()));
    EXPECT_EQ(widget.KartenRequests(), 2);
    bool traced = false;
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        traced |= line == "***** Datei nicht gefunden:" + missing.toStdString();
    EXPECT_TRUE(traced);

    // The control port exists only in primary-school mode, and only on the loopback address.
    widget.InitServerInterface();
    EXPECT_EQ(widget.HttpDaemon(), nullptr);
    widget.mStartOptions |= ESTART_GRUNDSCHULE;
    widget.InitServerInterface();
    ASSERT_NE(widget.HttpDaemon(), nullptr);
    if (widget.HttpDaemon()->isListening()) {
        EXPECT_EQ(widget.HttpDaemon()->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    }

    // In the 120 Hz stereo mode a close saves and closes at once, without ending the process.
    widget.SwitchStereoMode120Hz();
    QFile::remove(SettingsFile("settings3.txt"));
    QCloseEvent close;
    QApplication::sendEvent(&widget, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(QFile::exists(SettingsFile("settings3.txt")));
    EXPECT_FALSE(gExitStatus.has_value());
}

TEST_F(MainWidget, TileQueueFollowsTheView)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    ASSERT_NE(widget.TileQueue(), nullptr);
    engine.mAbstandErde = 800.0;
    engine.mRotLati = -70.0;
    EXPECT_EQ(widget.GetOsmLevel(), 7);

    // The segment countdown running out with the tile layer on rebuilds the tile list.
    ASSERT_TRUE(engine.GetFlag(EG3D_FLAG_TILELAYER));
    engine.mReloadCount = 1;
    widget.SlotTimer50hz();
    EXPECT_EQ(engine.GetOsmLevel(), 7);
    const int listed = widget.TileQueue()->OsmTileDequeSize();
    EXPECT_GT(listed, 0);

    // Without it, the list is left alone: the tick only sends its next request.
    engine.mAbstandErde = 100.0;
    engine.ClrFlag(EG3D_FLAG_TILELAYER);
    engine.mReloadCount = 1;
    widget.SlotTimer50hz();
    EXPECT_EQ(widget.TileQueue()->OsmTileDequeSize(), listed - 1);
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    widget.SlotSetOsmMode(true);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_TILELAYER));
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
}

// When the segment countdown runs out the view has settled: the texts are chosen again for
// the segments now in view, not left as the last choice had them.
TEST_F(MainWidget, TheSettledViewChoosesItsTextsAgain)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    engine.mReloadCount = 1;
    widget.SlotTimer50hz();
    // A text at the centre of the view (longitude -90 minus the turn about y).
    const CVector2<double> centre(-90.0 - engine.mRotLong, -engine.mRotLati);
    engine.AddUserText("Mitte", &centre, 0);
    CGL_StringList *texts = CGL_StringListInterface::UserList();
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->VisibleStrings().size(), 1u);

    texts->CheckVisible(nullptr, 0, 0, 1); // nothing in range at distance 0: an empty choice
    ASSERT_TRUE(texts->VisibleStrings().empty());
    engine.mReloadCount = 2;
    widget.SlotTimer50hz();
    EXPECT_TRUE(texts->VisibleStrings().empty()); // still moving: no new choice yet
    widget.SlotTimer50hz();
    EXPECT_EQ(texts->VisibleStrings().size(), 1u);
}

TEST_F(MainWidget, VersionReplyBeforeTheSplashEnds)
{
    UseStandIn();
    mServer.mVersion = 3004;
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_NE(widget.Network(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    // Not in run mode yet: no question; the server line shows for 400 ticks.
    EXPECT_EQ(widget.MessageText().toStdString(), "Server:" + mHost + " Tiles:" + mHost);
    // Set to 400 ticks; the widget's own timer may have ticked while the test waited.
    EXPECT_LE(widget.MessageCountdown(), 400);
    EXPECT_GT(widget.MessageCountdown(), 380);
    EXPECT_EQ(VersionRequests(mServer), 1);
    // The map-XML client takes the map-XML host the configuration named.
    ASSERT_NE(widget.MapsXml(), nullptr);
    EXPECT_EQ(widget.MapsXml()->mHost, widget.Engine()->mMapXmlHost);

    // Run-mode entry asks once, because the reply is in; "Nein" opens nothing.
    UrlSpy spy;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &spy, "open");
    BoxAnswer answer{QStringLiteral("Nein"), {}};
    answer.Arm();
    Frame(2000);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_EQ(answer.mSeen.size(), 1);
    EXPECT_TRUE(spy.mOpened.isEmpty());
    EXPECT_EQ(VersionRequests(mServer), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

TEST_F(MainWidget, VersionReplyAfterRunModeEntryAndAWaitingHandOffFile)
{
    UseStandIn();
    const QString file = mDir.filePath(QStringLiteral("karte.hrzfile"));
    const QByteArray path = QFile::encodeName(file);
    ASSERT_FALSE(CHrzFile::WriteHrzFileMap(path.constData(), 570280, 1, 7, 2, 0, 1).empty());
    GlobalArg1 = path.constData();
    GlobalNetworkSettings().mMapXmlServer = mHost;
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CQtModeSelectDialog::SaveMode(1, 0); // the desktop interface remembered: no question
    Frame(2000); // before any answer: run-mode entry asks for the version again
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    // The file is opened at run-mode entry, once.
    EXPECT_EQ(widget.KartenRequests(), 1);
    EXPECT_EQ(GlobalArg1, nullptr);
    // A first start opens the menu on its map tab, which waits for a map list that cannot be
    // asked for before the server has named the edition.
    ASSERT_NE(widget.MainDialog(), nullptr);
    EXPECT_TRUE(widget.MainDialog()->isVisible());
    EXPECT_EQ(MapListRequests(mServer), 0);
    ASSERT_TRUE(WaitFor([&] { return VersionRequests(mServer) == 2 && widget.Network()->mVersionInfoLoaded; }));
    WaitFor([] { return false; }, 300); // the second reply too
    EXPECT_EQ(widget.KartenRequests(), 1);
    EXPECT_EQ(widget.AtlasCodes(), std::vector<unsigned>{570310});
    // The reply asks for the list once; its answer lets the menu go on and takes the wait box.
    ASSERT_TRUE(WaitFor([&] { return widget.ActionDeq().empty(); }));
    EXPECT_EQ(MapListRequests(mServer), 1);
    EXPECT_FALSE(widget.WaitMessage()->isVisible());

    // An edition the server does not offer: no list can come, so nothing waits for one.
    widget.SlotSetAtlascode(570999, 0);
    EXPECT_TRUE(widget.ActionDeq().empty());
    EXPECT_FALSE(widget.WaitMessage()->isVisible());
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(MapListRequests(mServer), 1);
}

TEST_F(MainWidget, ServerStatesOfTheVersionReply)
{
    // Out of service: the notice in a box, then the program ends with status 1.
    {
        UseStandIn();
        mServer.mOnline = 0;
        mServer.mOnlineText = "Wartung bis 18 Uhr";
        BoxAnswer answer{QString(), {}};
        answer.Arm();
        CQGL_VelmoraRavave &widget = Show();
        Frame(0);
        ASSERT_TRUE(WaitFor([&] { return gExitStatus.has_value(); }));
        EXPECT_EQ(*gExitStatus, 1);
        ASSERT_EQ(answer.mSeen.size(), 1);
        EXPECT_EQ(answer.mSeen[0], QStringLiteral("Server Hinweis|Wartung bis 18 Uhr"));
        EXPECT_FALSE(widget.Network()->mVersionInfoLoaded);
    }
}

TEST_F(MainWidget, TheSplashIsDrawnAgainOnlyWhenItChangesOrEnds)
{
    CountingWidget &widget = Show<CountingWidget>();
    Frame(0);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_STARTSCREEN);
    CG3D_Engine &engine = *widget.Engine();
    const auto tickRepaints = [&widget] {
        const int before = widget.mRepaints;
        widget.SlotTimer50hz();
        return widget.mRepaints != before;
    };
    mNow = 1000;
    EXPECT_FALSE(tickRepaints());
    // A server that holds the start: its text appears under the version, once.
    engine.mOnline = -1;
    engine.mOnlineText = "Bitte warten";
    EXPECT_TRUE(tickRepaints());
    EXPECT_FALSE(tickRepaints());
    engine.mOnline = 1;
    EXPECT_TRUE(tickRepaints());
    EXPECT_FALSE(tickRepaints());
    // The end of the splash's time needs the frame that leaves it.
    mNow = 2000;
    EXPECT_TRUE(tickRepaints());
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
}

TEST_F(MainWidget, AStartHeldByTheServerKeepsTheSplash)
{
    UseStandIn();
    mServer.mOnline = -1;
    mServer.mOnlineText = "Bitte warten";
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_TRUE(WaitFor([&] { return widget.Engine()->mOnline == -1; }));
    Frame(2000);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_STARTSCREEN);
    Frame(4000);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_STARTSCREEN);
    // The server lets the program in: the next test after the splash enters run mode.
    widget.Engine()->mOnline = 1;
    Frame(6000);
    Frame(6000);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
}

TEST_F(MainWidget, NewVersionQuestion)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CG3D_Engine &engine = *widget.Engine();
    UrlSpy spy;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &spy, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &spy, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("ftp"), &spy, "open");
    engine.mLinkText = "https://example.invalid/neu.html";
    engine.mLinkText2 = "https://example.invalid/new.html";

    // Before run-mode entry nothing is asked.
    engine.mServerVersion = 3004;
    widget.CheckForNewVersion();
    EXPECT_TRUE(spy.mOpened.isEmpty());
    Frame(2000);
    ASSERT_TRUE(widget.RunModeEntered());
    spy.mOpened.clear();

    const struct {
        unsigned version;
        int checkVersion; // -1: not stored
        int language;
        const char *link;
        const char *button;
        bool asked;
        const char *opened;
    } cases[] = {
        {3003, 1, 0, nullptr, "Ja", false, nullptr},
        {3004, 0, 0, nullptr, "Ja", false, nullptr},
        {3004, 1, 0, nullptr, "Nein", true, nullptr},
        {3004, 1, 0, nullptr, "Ja", true, "https://example.invalid/neu.html"},
        // The English text comes with English buttons.
        {3004, 1, 1, nullptr, "Yes", true, "https://example.invalid/new.html"},
        {3004, 1, 1, nullptr, "No", true, nullptr},
        {3004, 1, 0, "file:///etc/passwd", "Ja", true, nullptr},
        {3004, 1, 0, "ftp://example.invalid/x", "Ja", true, nullptr},
    };
    for (const auto &c : cases) {
        engine.mServerVersion = c.version;
        CG3D_Vars::SaveVarInt("CHECKVERSION", c.checkVersion);
        widget.mLanguage = c.language;
        engine.mLinkText = c.link ? c.link : "https://example.invalid/neu.html";
        spy.mOpened.clear();
        BoxAnswer answer{QString::fromLatin1(c.button), {}};
        if (c.asked)
            answer.Arm();
        widget.CheckForNewVersion();
        EXPECT_EQ(answer.mSeen.size(), c.asked ? 1 : 0) << c.version << " " << c.button;
        if (c.opened) {
            ASSERT_EQ(spy.mOpened.size(), 1);
            EXPECT_EQ(spy.mOpened[0], QUrl(QString::fromLatin1(c.opened)));
        } else {
            EXPECT_TRUE(spy.mOpened.isEmpty()) << (c.link ? c.link : "");
        }
    }
    for (const char *scheme : {"http", "https", "file", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST_F(MainWidget, TickRepaintsByModeAndFlags)
{
    CountingWidget &widget = Show<CountingWidget>();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    const auto tickRepaints = [&widget] {
        const int before = widget.mRepaints;
        widget.SlotTimer50hz();
        return widget.mRepaints != before;
    };
    // Right after run-mode entry the next 100 ticks repaint, then the globe stands.
    int repainting = 0;
    for (int tick = 0; tick < 160; ++tick)
        repainting += tickRepaints();
    EXPECT_EQ(repainting, 100);

    // Flag 2: the engine's flag test, a repaint, the flag cleared; flag 3 alone the same.
    for (int flag : {int(EG3D_FLAG_REDRAW), int(EG3D_FLAG_TILT)}) {
        engine.SetFlag(flag, true);
        EXPECT_TRUE(tickRepaints()) << "flag " << flag;
        EXPECT_FALSE(engine.GetFlag(flag)) << "flag " << flag;
        EXPECT_FALSE(tickRepaints()) << "flag " << flag;
    }
    // The reload of a view that moved draws one frame: the redraw the tile queue's rebuild
    // asks for is done with it (the next tick drew the same frame again).
    engine.SetFlag(EG3D_FLAG_TILELAYER, true);
    engine.mReloadCount = 1;
    EXPECT_TRUE(tickRepaints());
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_REDRAW));
    EXPECT_FALSE(tickRepaints());
    // The start screen (its splash over) and the end dialog repaint on every tick; the
    // interface choice does nothing at all.
    const struct {
        int mode;
        bool repaints;
    } modes[] = {{EAPPMODE_RUN, false}, {EAPPMODE_MODESELECT, false}, {EAPPMODE_ENDDIALOG, true},
                 {EAPPMODE_STARTSCREEN, true}};
    for (const auto &m : modes) {
        widget.mAppMode = m.mode;
        engine.SetFlag(EG3D_FLAG_REDRAW, m.mode == EAPPMODE_MODESELECT);
        EXPECT_EQ(tickRepaints(), m.repaints) << "mode " << m.mode;
        engine.ClrFlag(EG3D_FLAG_REDRAW);
    }
    widget.mAppMode = EAPPMODE_RUN;

    // A flight advances in stage 2 only; its end hands the tile source on (flag 8).
    engine.StartFly(10.0, 50.0, 2000.0);
    GlobalSetInitStage(EINITSTAGE_ERRORBOX);
    const double before = engine.mAbstandErde;
    widget.SlotTimer50hz();
    EXPECT_EQ(engine.mAbstandErde, before);
    GlobalSetInitStage(EINITSTAGE_INITIALISED);
    widget.SlotTimer50hz();
    EXPECT_NE(engine.mAbstandErde, before);
    bool ended = false;
    for (int tick = 0; tick < 2000 && !ended; ++tick) {
        widget.SlotTimer50hz();
        ended = engine.GetFlag(EG3D_FLAG_TILESOURCE) || std::abs(engine.mAbstandErde - 2000.0) < 1e-6;
    }
    EXPECT_TRUE(ended);

    // A held fly-path lock skips the fly-path step; the next tick after release runs it (a
    // path without points ends at once).
    widget.mFlyPathRunning = true;
    GlobalFlypathMutex().lock();
    widget.SlotTimer50hz();
    EXPECT_TRUE(widget.mFlyPathRunning);
    GlobalFlypathMutex().unlock();
    widget.SlotTimer50hz();
    EXPECT_FALSE(widget.mFlyPathRunning);

    // The single-click countdown acts on its 20th tick and lets go of the held object.
    widget.mSingleClickCount = 20;
    widget.mHoldObject = 2;
    for (int tick = 1; tick < 20; ++tick)
        widget.SlotTimer50hz();
    EXPECT_EQ(widget.mHoldObject, 2);
    widget.SlotTimer50hz();
    EXPECT_EQ(widget.mHoldObject, 0);

    // A delayed click reaches the control overlay on its tick: the button is pressed.
    const auto pressed = [] {
        SG3DcomData button;
        button.mName = "AutoRotateBt";
        gReslistInterface->SendCommand(EG3DcomGetButton, &button);
        return button.mFlags == 1;
    };
    ASSERT_FALSE(pressed());
    widget.mEvents.AddEvent(EEVENT_SIMULATE_CLICK, 2, "AutoRotateBt", nullptr);
    widget.SlotTimer50hz();
    EXPECT_FALSE(pressed());
    widget.SlotTimer50hz();
    EXPECT_TRUE(pressed());

    // An atlas-map request outside run mode waits a tick at a time until run mode.
    const SAtlasKarte karte{570280, 1, 4, 1, 0};
    widget.mAppMode = EAPPMODE_EDITIONCHOICE;
    widget.SlotLoadKartePipe(&karte);
    widget.SlotTimer50hz();
    EXPECT_EQ(widget.mEvents.Count(), 1);
    EXPECT_TRUE(widget.SingleMapIsbn().empty());
    widget.mAppMode = EAPPMODE_RUN;
    widget.SlotTimer50hz();
    EXPECT_EQ(widget.mEvents.Count(), 0);
    EXPECT_EQ(widget.SingleMapIsbn(), "978-9-99-570280-6");

    // Without an engine the tick does nothing.
    CountingWidget bare;
    bare.SlotTimer50hz();
    EXPECT_EQ(bare.mRepaints, 0);
}

TEST_F(MainWidget, ZoomAnimationAndAutomaticRotation)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    CG3D_Engine &engine = *widget.Engine();
    engine.SetAbstandErde(1000.0);
    const auto run = [&widget, &engine](double *last) {
        int steps = 0;
        while (CQGL_VelmoraRavave::ZoomPhase() != 0 && steps < 1000) {
            engine.ClrFlag(EG3D_FLAG_REDRAW);
            widget.SlotZoomInOut(1);
            EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
            ++steps;
        }
        *last = engine.mAbstandErde;
        return steps;
    };
    double distance = 0.0;
    widget.SlotZoomInOut(0);
    EXPECT_EQ(CQGL_VelmoraRavave::ZoomPhase(), 1);
    widget.SlotZoomInOut(1);
    EXPECT_NEAR(engine.mAbstandErde, 1050.0, 1e-9);
    widget.SlotZoomInOut(0); // ignored while a phase runs
    EXPECT_EQ(CQGL_VelmoraRavave::ZoomPhase(), 1);
    EXPECT_EQ(run(&distance) + 1, 53); // 1000 * 1.05^53 > 12800
    EXPECT_DOUBLE_EQ(distance, 12800.0);
    widget.SlotZoomInOut(0);
    EXPECT_EQ(CQGL_VelmoraRavave::ZoomPhase(), 2);
    run(&distance);
    EXPECT_DOUBLE_EQ(distance, 1000.0);
    // The wheel stops it.
    widget.SlotZoomInOut(0);
    widget.SlotZoomInOut(1);
    widget.SlotZoomInOut(2);
    EXPECT_EQ(CQGL_VelmoraRavave::ZoomPhase(), 0);
    widget.SlotZoomInOut(0);
    EXPECT_EQ(CQGL_VelmoraRavave::ZoomPhase(), 1); // a fresh start after the stop
    widget.SlotZoomInOut(2);

    // Automatic rotation by mode.
    engine.SetAbstandErde(5000.0);
    widget.mAutoRotateMode = 0;
    EXPECT_FALSE(widget.TimerAutoRotate());
    widget.mAutoRotateMode = 1;
    const double heading = engine.mRotation;
    EXPECT_TRUE(widget.TimerAutoRotate());
    EXPECT_NEAR(engine.mRotation, heading + 0.1, 1e-9);
    widget.mAutoRotateMode = 3;
    double latitude = engine.mRotLati;
    widget.TimerAutoRotate();
    EXPECT_DOUBLE_EQ(engine.mRotLati, latitude);
    widget.mAutoRotateMode = 2;
    widget.TimerAutoRotate();
    EXPECT_NE(engine.mRotLati, latitude);
    // The segments are chosen again on every 31st step (the counter began at 0 above and
    // stands at 3 now).
    widget.mAutoRotateMode = 1;
    engine.mReloadCount = 0;
    int refreshedAt = 0;
    for (int step = 4; step <= 40 && refreshedAt == 0; ++step) {
        widget.TimerAutoRotate();
        if (engine.mReloadCount == 1)
            refreshedAt = step;
    }
    EXPECT_EQ(refreshedAt, 31);
}

TEST_F(MainWidget, LoadThreadWaitsAndStopsWithTheWidget)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CQT_LoadThread *thread = widget.LoadThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->isRunning());
    QSignalSpy finished(thread, &CQT_LoadThread::SignalLoadFinished);
    thread->mWorkMs = 10;
    thread->Wake();
    EXPECT_TRUE(finished.wait(2000));
    // Closing mid-work: the widget stops and joins it at once.
    thread->mWorkMs = 5000;
    thread->Wake();
    QThread::msleep(50);
    QElapsedTimer timer;
    timer.start();
    mWidget.reset();
    // Half the work's time: tearing the widget down alone takes about a second in a
    // sanitizer build on a loaded machine.
    EXPECT_LT(timer.elapsed(), 2500);
}

TEST_F(MainWidget, TownLoadingIsBoundedByPendingRequests)
{
    UseStandIn();
    CGlobeServer::SFault stall;
    stall.mKind = CGlobeServer::FAULT_STALL;
    mServer.SetFault("/cgi-bin/segloader11tc", stall);
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    widget.mTownsShown = false;
    for (int tick = 0; tick < 40; ++tick)
        widget.SlotTimer50hz();
    EXPECT_EQ(widget.NetworkOsm()->ReceiveSegListSize(), 0);
    widget.mTownsShown = true;
    int most = 0;
    for (int tick = 0; tick < 20; ++tick) {
        widget.SlotTimer50hz();
        most = std::max(most, widget.NetworkOsm()->ReceiveSegListSize());
        QApplication::processEvents();
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 8);
}

// The stand-in here knows no towns: every town segment is answered, and answered empty. An
// idle view asks for its segments once; a minute of ticks later it has asked for next to
// nothing more (it used to ask for every empty segment again, hundreds of times a minute).
TEST_F(MainWidget, AnIdleMinuteAsksTheServerForAlmostNothing)
{
    UseStandIn();
    CQGL_VelmoraRavave &widget = Show();
    RunWithTheStandInsLists(widget);
    ASSERT_TRUE(widget.mTownsShown);
    const auto townRequests = [this] {
        int count = 0;
        for (const CGlobeServer::SRequestRecord &request : mServer.Requests())
            count += request.mLine.contains("segloader11tc?orte=1") ? 1 : 0;
        return count;
    };
    const auto allRequests = [this] { return int(mServer.Requests().size()); };
    // 50 ticks a second in real time, as the widget's own timer gives them (the pauses after
    // a failed request run on the real clock), with the answers taken between.
    // Between ticks the test sleeps until an event comes or the next tick is due, rather than
    // asking for events in a loop: a minute of that holds a whole core.
    const auto ticks = [&](int count) {
        QElapsedTimer clock;
        clock.start();
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        for (int tick = 0; tick < count; ++tick) {
            widget.SlotTimer50hz();
            for (qint64 left; (left = 20 * (tick + 1) - clock.elapsed()) > 0;) {
                wake.start(int(left));
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
    };
    // The start view settles: its segments asked for and answered, until a second of ticks
    // asks for nothing more (on a slow run the last of them come late). A view that kept
    // asking never settles, and its idle minute below shows it.
    ticks(250);
    int settled = townRequests();
    for (int second = 0; second < 30; ++second) {
        ASSERT_TRUE(WaitFor([&] { return widget.NetworkOsm()->ReceiveSegListSize() == 0; }));
        ticks(50);
        const int now = townRequests();
        if (now == settled)
            break;
        settled = now;
    }
    EXPECT_GT(settled, 0) << "the view's segments were asked for";
    const int frames = widget.FramesDrawn();
    const int before = allRequests();

    ticks(3000);
    const int idle = townRequests() - settled;
    EXPECT_LE(idle, 5) << "town requests in an idle minute after " << settled << " at the start";
    // The globe's own looks whether its server is still there count in the same bound.
    EXPECT_LE(allRequests() - before, 5) << "requests of any kind in an idle minute";
    // Nothing moves: the server message going away is the one change to draw. The empty tile
    // queue's look every 400 ticks drew a pair of frames each time (18 in the minute).
    EXPECT_LE(widget.FramesDrawn() - frames, 2) << "frames drawn in an idle minute";
}

TEST_F(MainWidget, InterfaceChoiceForAWaitingHandOffFile)
{
    const QByteArray path = QFile::encodeName(mDir.filePath(QStringLiteral("karte.hrzfile")));
    ASSERT_FALSE(CHrzFile::WriteHrzFileMap(path.constData(), 570310, 1, 3, 1, 0, 1).empty());
    GlobalArg1 = path.constData();
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(1999);
    EXPECT_EQ(widget.ModeSelectDialog(), nullptr);
    // Nothing remembered: the choice is asked before anything else, in the program's language.
    widget.mLanguage = ELANGUAGE_ENGLISH;
    Frame(2000);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_MODESELECT);
    ASSERT_NE(widget.ModeSelectDialog(), nullptr);
    EXPECT_TRUE(widget.ModeSelectDialog()->isVisible());
    EXPECT_EQ(widget.ModeSelectDialog()->pushButtonDesktop->text(), QStringLiteral("Desktop interface"));
    EXPECT_EQ(widget.KartenRequests(), 0);
    // The whiteboard answer does nothing; the desktop answer stores the choice, enters run
    // mode and opens the file.
    widget.ModeSelectDialog()->checkBoxSaveSettings->setChecked(true);
    widget.ModeSelectDialog()->pushButtonWhiteboard->click();
    EXPECT_EQ(widget.mAppMode, EAPPMODE_MODESELECT);
    widget.ModeSelectDialog()->pushButtonDesktop->click();
    EXPECT_EQ(widget.ModeSelectDialog(), nullptr);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_EQ(widget.KartenRequests(), 1);
    EXPECT_EQ(GlobalArg1, nullptr);
    EXPECT_EQ(CQtModeSelectDialog::GetwhiteboardSavemode(), 0);
}

TEST_F(MainWidget, RedCyanShowsTheGlobeInBothColourPlanes)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    widget.SwitchStereoAnaglyph();
    EXPECT_EQ(widget.StereoMode(), ESTEREO_ANAGLYPH);
    EXPECT_FALSE(widget.OverlayVisible());
    Frame(2016);
    const QImage plain = widget.grabFrameBuffer();
    // The sand at the view centre: red from the left eye, green from the right one.
    const QPoint centre(plain.width() / 2 + 30, plain.height() / 2 + 30);
    const QColor sand = plain.pixelColor(centre);
    EXPECT_GT(sand.red(), 60) << sand.name().toStdString();
    EXPECT_GT(sand.green(), 60) << sand.name().toStdString();
    // The eyes stand apart: somewhere along the row the two planes disagree, and the swap
    // exchanges them.
    widget.SlotStereoSidesToggled(true);
    EXPECT_TRUE(widget.StereoSwap());
    const QImage swapped = widget.grabFrameBuffer();
    int differing = 0;
    for (int x = 0; x < plain.width(); ++x)
        differing += plain.pixel(x, centre.y()) != swapped.pixel(x, centre.y());
    EXPECT_GT(differing, 0);
    EXPECT_GT(swapped.pixelColor(centre).red(), 60);

    // The eye distance and the automatic rotation switch.
    widget.SlotStereoAugenabstand(35);
    EXPECT_FLOAT_EQ(widget.EyeDistance(), 35.0f);
    widget.SlotSwitchAutoRotate();
    EXPECT_EQ(widget.mAutoRotateMode, 1);
    widget.SlotSwitchAutoRotate();
    EXPECT_EQ(widget.mAutoRotateMode, 0);
}

TEST_F(MainWidget, ConfigurationSettingsAndFirstRun)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_NE(widget.Engine(), nullptr);
    CG3D_Engine &engine = *widget.Engine();
    // The preset files were copied; the configuration's values taken.
    EXPECT_TRUE(QFile::exists(SettingsFile("config3.txt")));
    EXPECT_TRUE(QFile::exists(SettingsFile("settings3.txt")));
    EXPECT_EQ(widget.mUserAtlascode, 570280);
    EXPECT_EQ(widget.UserName(), "lehrer.1");
    // First run: the marker, the sky flags and the version question switch.
    QFile marker(SettingsFile("start.txt"));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("test=1"));
    for (int flag : {EG3D_FLAG_STARS, EG3D_FLAG_HALO, EG3D_FLAG_CROSS, EG3D_FLAG_INTERACTIONS})
        EXPECT_TRUE(engine.GetFlag(flag)) << flag;
    int check = 0;
    EXPECT_TRUE(CG3D_Vars::GetVarInt("CHECKVERSION", &check));
    EXPECT_EQ(check, 1);
    // The interface: great circles and tiles on, the desktop panel.
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_ORTHODROM) && engine.GetFlag(EG3D_FLAG_TILELAYER));
    EXPECT_EQ(widget.GuiInterface()->String("VersionStr"), GLOBAL_APP_VERSION);
    // What the panel shows: a change of language takes the description's texts of the other
    // language, but the version stays.
    const auto shownVersion = [] {
        SG3DcomData version;
        version.mName = "VersionStr";
        if (!CG3DResHelper::SearchChild(&version) || !version.mChild.Child())
            return std::string();
        return static_cast<const CG3DResourceString *>(version.mChild.Child()->mNode)->GetText();
    };
    EXPECT_EQ(shownVersion(), GLOBAL_APP_VERSION);
    for (ELanguage language : {ELANGUAGE_ENGLISH, ELANGUAGE_GERMAN}) {
        widget.SlotChangeLanguage(language);
        EXPECT_EQ(shownVersion(), GLOBAL_APP_VERSION) << language;
    }

    // Closing writes the view and the legend; the next start reads them back.
    engine.SetRavaveTextur(ELANDSCAPE_PHYSICAL);
    engine.mRotLong = -120.0;
    engine.mRotLati = -20.0;
    engine.SetFlag(EG3D_FLAG_GRADNETZ, true);
    engine.ClrFlag(EG3D_FLAG_STARS);
    // The first close opens the end dialog and keeps the window; the second one ends.
    widget.mAppMode = EAPPMODE_RUN;
    QCloseEvent ask;
    QApplication::sendEvent(&widget, &ask);
    EXPECT_FALSE(ask.isAccepted());
    EXPECT_EQ(widget.mAppMode, EAPPMODE_ENDDIALOG);
    EXPECT_FALSE(gExitStatus.has_value());
    QCloseEvent close;
    QApplication::sendEvent(&widget, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(gExitStatus, std::optional<int>(0));
    CConfig written;
    ASSERT_TRUE(written.ReadConfig(QFile::encodeName(SettingsFile("settings3.txt")).constData()));
    int value = -1;
    double angle = 0.0;
    EXPECT_TRUE(written.Get("Landscape", &value) && value == 0);
    EXPECT_TRUE(written.Get("Longitude", &angle) && angle == -120.0);
    EXPECT_TRUE(written.Get("Latitude", &angle) && angle == -20.0);
    EXPECT_TRUE(written.Get("Altitude", &angle));
    EXPECT_TRUE(written.Get("LegGradnetzBt", &value) && value == 1);
    EXPECT_TRUE(written.Get("Opt_Stars", &value) && value == 0);
    EXPECT_TRUE(written.Get("Opt_Halo", &value) && value == 1);
    EXPECT_TRUE(CG3D_Vars::GetVarInt("LANGUAGE", &value));

    mWidget.reset();
    GlobalSetInitStage(EINITSTAGE_NONE);
    mNow = 0; // the splash starts anew
    CQGL_VelmoraRavave &again = Show();
    Frame(0);
    ASSERT_NE(again.Engine(), nullptr);
    CG3D_Engine &second = *again.Engine();
    EXPECT_EQ(second.mLandscape, ELANDSCAPE_PHYSICAL);
    EXPECT_DOUBLE_EQ(second.mRotLong, -120.0);
    EXPECT_DOUBLE_EQ(second.mRotLati, -20.0);
    EXPECT_DOUBLE_EQ(second.mAbstandErde, CG3D_Engine::kMaxAbstand); // the start distance, not Altitude
    EXPECT_TRUE(second.GetFlag(EG3D_FLAG_GRADNETZ));
    EXPECT_FALSE(second.GetFlag(EG3D_FLAG_STARS)); // the first-run flags are not set again
    EXPECT_TRUE(second.GetFlag(EG3D_FLAG_HALO));
}

// A change of language keeps what the panel shows of the view: its position in the words of
// the new language, not the description's placeholders of that language.
TEST_F(MainWidget, ThePanelKeepsThePositionThroughAChangeOfLanguage)
{
    LinkSampleData("strings.tabsv");
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    const auto shown = [](const char *name) {
        SG3DcomData text;
        text.mName = name;
        if (!CG3DResHelper::SearchChild(&text) || !text.mChild.Child())
            return std::string();
        return static_cast<const CG3DResourceString *>(text.mChild.Child()->mNode)->GetText();
    };
    // The view centre of the settings, 10 E and 20 N; the font's degree sign is Latin-1.
    for (auto [language, longitude] : {std::pair{ELANGUAGE_ENGLISH, "10\xB0" "00'00\" E"},
                                       std::pair{ELANGUAGE_GERMAN, "10\xB0" "00'00\" O"}}) {
        widget.SlotChangeLanguage(language);
        EXPECT_EQ(shown("LongStr"), longitude) << language;
        EXPECT_EQ(shown("LatiStr"), "20\xB0" "00'00\" N") << language;
        EXPECT_EQ(shown("VersionStr"), GLOBAL_APP_VERSION) << language;
    }
}

TEST_F(MainWidget, ConfigurationValues)
{
    struct Case {
        const char *config;
        int language;
        int atlasCode;
        const char *user;
    };
    const Case cases[] = {
        {"LANGUAGE\tSTR\tGER\n", 0, 570310, "anonym"},
        {"LANGUAGE\tSTR\tENG\nATLASCODE\tINT\t570210\n", 1, 570210, "anonym"},
        {"LANGUAGE\tSTR\tFRA\nUSERNAME\tSTR\ta/b\n", 1, 570310, "anonym"},
        {"USERNAME\tSTR\tFrau_Weber-2\n", 1, 570310, "Frau_Weber-2"},
        {"USERNAME\tSTR\tabcdefghijklmnopqrstuvwxyz0123456\n", 1, 570310, "anonym"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.config);
        QDir(mHome).removeRecursively();
        QDir().mkpath(mHome);
        mFolder->MakeUserFolders();
        WriteFile(mResources + QStringLiteral("/daten/config3.txt"), c.config);
        mWidget = std::make_unique<CQGL_VelmoraRavave>();
        // The splash stays up on the test's clock: on the process clock a slow run (a sanitizer
        // build on a loaded machine) passed the splash, and run-mode entry set the standard
        // edition before the values were read back.
        mWidget->SetStartClockFactory([this] { return std::make_unique<StepClock>(&mNow); });
        mWidget->resize(1280, 720);
        mWidget->show();
        WaitMapped(*mWidget);
        mWidget->makeCurrent();
        ASSERT_TRUE(mWidget->CheckCriticalFolders());
        // ReadConfig runs on the engine the initialisation makes; run the whole of it.
        GlobalSetInitStage(EINITSTAGE_WINDOWSIZE);
        mWidget->updateGL();
        ASSERT_NE(mWidget->Engine(), nullptr);
        // The engine's objects are built in the configured language.
        EXPECT_EQ(mWidget->Engine()->mLanguage, c.language);
        EXPECT_EQ(mWidget->mUserAtlascode, c.atlasCode);
        EXPECT_EQ(mWidget->UserName(), c.user);
        mWidget.reset();
        GlobalSetInitStage(EINITSTAGE_NONE);
    }
}

TEST_F(MainWidget, MissingFoldersAndConfigurationEndTheProgram)
{
    // The folder is a link to the shared generated interface: only the link goes.
    ASSERT_TRUE(QFile::remove(mResources + QStringLiteral("/Resource2x")));
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    EXPECT_EQ(gExitStatus, std::optional<int>(1));
    auto errors = TraceRecorder::texts(TraceLine::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Ordner nicht gefunden:Resource2x ft=0");
    EXPECT_EQ(widget.Engine(), nullptr);

    mWidget.reset();
    gExitStatus.reset();
    GlobalSetInitStage(EINITSTAGE_NONE);
    QDir().mkpath(mResources + QStringLiteral("/Resource2x"));
    QFile::remove(mResources + QStringLiteral("/daten/config3.txt"));
    Show();
    Frame(0);
    EXPECT_EQ(gExitStatus, std::optional<int>(1));
    errors = TraceRecorder::texts(TraceLine::Error);
    EXPECT_EQ(errors.back(), "config.txt nicht gefunden");
}

TEST(MainWidgetRules, NavigationGlobeViewport)
{
    struct Case {
        float width, height, aspect, factor;
        CQGL_HRZ_NaviRavave::SViewport expected;
    };
    const Case cases[] = {
        {1280, 720, 1280.0f / 658.0f, 1, {int(1280 - 150 * 1280.0f / 658.0f / 2 - 177), int(720 - 75 - 76),
                                          int(150 * 1280.0f / 658.0f), 150}},
        {2560, 1440, 1.5f, 2, {int(2560 - 450.0f / 2 - 354), int(1440 - 150 - 152), 450, 300}},
    };
    for (const Case &c : cases) {
        const auto v = CQGL_HRZ_NaviRavave::Viewport(c.width, c.height, c.aspect, c.factor);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.w, c.expected.w);
        EXPECT_EQ(v.h, c.expected.h);
    }
    // At factor 2 the viewport is 300 high and its left edge lies w/2 + 354 left of the edge.
    const auto v = CQGL_HRZ_NaviRavave::Viewport(1920, 1080, 1.6f, 2);
    EXPECT_EQ(v.h, 300);
    EXPECT_EQ(1920 - v.x, int(std::ceil(240.0f + 354.0f)));
}

TEST(MainWidgetRules, LineOffsetAndGraticuleDepth)
{
    EXPECT_DOUBLE_EQ(RunViewRules::LineOffset(10, 50), 50.0 / 38400);
    EXPECT_DOUBLE_EQ(RunViewRules::LineOffset(10, 150), 0.0);
    EXPECT_DOUBLE_EQ(RunViewRules::LineOffset(1, 50), 0.0);
    EXPECT_DOUBLE_EQ(RunViewRules::LineOffset(1.5, 99.9), 99.9 / 38400);
    EXPECT_TRUE(RunViewRules::GraticuleDepthTest(13));
    EXPECT_FALSE(RunViewRules::GraticuleDepthTest(14));
}

TEST(MainWidgetRules, LegendSchemes)
{
    EXPECT_STREQ(CQGL_HRZ_Interface::FlagName(9), "LegGradnetzBt");
    EXPECT_STREQ(CQGL_HRZ_Interface::FlagName(44), "Opt_Stars");
    EXPECT_STREQ(CQGL_HRZ_Interface::FlagName(33), "");
    const std::vector<int> &flags = CQGL_HRZ_Interface::SchemeFlags();
    ASSERT_EQ(flags.size(), 31u);
    EXPECT_EQ(flags[14], 17);
    EXPECT_EQ(flags.back(), 46);
    // Zoom slider: nothing below the floor, 1 at the top, the satellite curve steeper.
    EXPECT_DOUBLE_EQ(CQGL_HRZ_Interface::ZoomSliderFor(0.4, ELANDSCAPE_SATELLITE), 0.0);
    EXPECT_DOUBLE_EQ(CQGL_HRZ_Interface::ZoomSliderFor(12800.5, ELANDSCAPE_SATELLITE), 1.0);
    EXPECT_NEAR(CQGL_HRZ_Interface::ZoomSliderFor(12805, ELANDSCAPE_PHYSICAL), 1.0, 1e-12);
    EXPECT_NEAR(CQGL_HRZ_Interface::ZoomSliderFor(6400, ELANDSCAPE_PHYSICAL),
                std::pow((6400.0 - 10) / 12795, 2.0 / 3.0), 1e-12);
}

} // namespace


// Placed symbols: the dialogs made on first use and joined to the widget by name, a symbol
// added through a dialog's signal, drawn, hit by a press at the view centre, deleted.
// One material symbol (id 2000) in the resource folder's symbol list, loaded into the engine.
void LoadOneSymbol(CG3D_Engine &engine)
{
    ASSERT_TRUE(QDir().mkpath("daten/symbols"));
    QImage sheet(64, 64, QImage::Format_ARGB32);
    sheet.fill(Qt::green);
    ASSERT_TRUE(sheet.save("daten/symbols/icons.png"));
    QFile list("daten/symbols/iconlist.tabsv");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("SYMBOLTYPE\t1\nTEXTURE\t1\ticons.png\nSYMBOL\t1\t1\t0,0,64,64\tBild\tPicture\n");
    list.close();
    ASSERT_TRUE(engine.LoadSymbolTable("daten/symbols/iconlist.tabsv"));
}

TEST_F(MainWidget, SymbolDialogsDrawingAndClicks)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    ASSERT_NO_FATAL_FAILURE(LoadOneSymbol(engine));

    // Without a selection the symbol slots change nothing.
    widget.SlotSymbolLoeschenClicked();
    widget.SlotChangeSymbol();
    EXPECT_EQ(engine.GetSymbolTable()->GetLastEntry(), nullptr);

    // The properties dialog's insert reaches the widget's slot by name.
    CQtSymbolEigenschaftenDialog *properties = widget.SymbolPropertiesDialog();
    emit properties->SignalAddSymbol(2000, ESYMBOLTYPE_MATERIAL);
    CG3D_SymbolEntry *entry = engine.GetSymbolTable()->GetLastEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(engine.GetSelectedSymbolEntry(), entry);
    EXPECT_EQ(widget.ClickObject(), 2);
    const double rotation = entry->mRotation;
    emit properties->SignalModifySymbol(EMODIFY_ROTATE_RIGHT);
    EXPECT_NE(entry->mRotation, rotation);

    widget.SlotMaterialLinksClicked();
    CQtMaterialDialog *material = widget.MaterialDialog();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->isVisible());
    EXPECT_EQ(widget.GuiInterface()->GetToolMode(), 8);
    widget.SlotMaterialLinksClicked();
    EXPECT_EQ(widget.MaterialDialog(), material) << "made once";
    emit material->SignalSetToolMode(EToolMode(9));
    EXPECT_EQ(widget.GuiInterface()->GetToolMode(), 9);


    // Drawn in the 2D pass while the information layer is on; a press on it starts the
    // single-click countdown, a press beside it does not.
    entry->mMaxDist = 20000.0f; // the material dialog's limits, which it did not give here
    engine.SetFlag(EG3D_FLAG_INFOLAYER, true);
    engine.SetFlag(EG3D_FLAG_REDRAW, true);
    Frame(2016);
    engine.UnselectSymbol();
    // The dialogs step aside: a press on a dialog (or just beside it) is not the globe's.
    for (CQtStandardDialog *dialog : widget.ScreenDialogs())
        dialog->hide();
    const QPoint centre(widget.width() / 2, int(widget.height() / 2 + GlobalPanelHeight() / 2));
    const auto press = [&](QPoint at) {
        QMouseEvent down(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &down);
        const bool hit = engine.GetClickedSymbol() != nullptr;
        QMouseEvent up(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &up);
        return hit;
    };
    EXPECT_FALSE(press(centre + QPoint(300, 200)));
    EXPECT_TRUE(press(centre));
    EXPECT_EQ(engine.GetClickedSymbol(), entry);

    // The clicked symbol's link: a web page opens, any other scheme is refused; a material
    // file arrives from the server, goes to the temp folder under its plain name and opens.
    UrlSpy spy;
    for (const char *scheme : {"https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &spy, "open");
    entry->mSymbol->mLinkType = 1;
    entry->mLink = "https://schule.test/karte";
    widget.CallSymbolLink();
    entry->mLink = "file:///etc/passwd";
    widget.CallSymbolLink();
    ASSERT_EQ(spy.mOpened.size(), 1);
    EXPECT_EQ(spy.mOpened[0], QUrl("https://schule.test/karte"));
    engine.mPaths.mTemp = QDir(mDir.path()).absolutePath().toStdString();
    entry->mSymbol->mLinkType = 2;
    entry->mLink = "blatt.pdf";
    widget.CallSymbolLink();
    widget.SlotMaterialReceived(new QByteArray("%PDF"));
    ASSERT_EQ(spy.mOpened.size(), 2);
    EXPECT_EQ(spy.mOpened[1], QUrl::fromLocalFile(mDir.filePath("blatt.pdf")));
    QFile saved(mDir.filePath("blatt.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "%PDF");
    entry->mLink = "../weg.pdf";
    widget.CallSymbolLink();
    widget.SlotMaterialReceived(new QByteArray("x"));
    widget.SlotMaterialReceived(new QByteArray("unasked"));
    EXPECT_EQ(spy.mOpened.size(), 2);
    for (const char *scheme : {"https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    // Deleting through the material dialog's button slot; the properties dialog by id.
    widget.SlotShowSymbolProperties(2000, false);
    EXPECT_TRUE(properties->isVisible());
    EXPECT_TRUE(engine.SymbolClicked(centre.x(), centre.y(), true));
    widget.SlotSymbolLoeschenClicked();
    EXPECT_EQ(engine.GetSymbolTable()->GetLastEntry(), nullptr);

    // The fly-path dialog, made once and registered with the widget's dialogs.
    widget.ShowFlypathDialog(true);
    CQtFlypathDialog *flypath = widget.FlypathDialog();
    ASSERT_NE(flypath, nullptr);
    EXPECT_TRUE(flypath->isVisible());
    widget.ShowFlypathDialog(false);
    EXPECT_EQ(widget.FlypathDialog(), flypath);
}

// A map list of one atlas map in two layer variants, a and b, on page 20.
const char kTwoVariantList[] =
    "<hrz><karte><titel>Mitteleuropa</titel><seite>20</seite><abbildung>1</abbildung>"
    "<kmz-datei>570310_020_1a.kmz</kmz-datei><hauptthema>Europa</hauptthema></karte>"
    "<karte><titel>Mitteleuropa</titel><seite>20</seite><abbildung>1</abbildung>"
    "<kmz-datei>570310_020_1b.kmz</kmz-datei><hauptthema>Europa</hauptthema></karte></hrz>";

// The server announces newer tile imagery and atlas maps than the caches were filled with:
// the stored tiles and map files go, the folders and the user's own files stay, and the
// versions are noted for the next start.
TEST_F(MainWidget, NewerServerVersionsEmptyTheCachesAndKeepTheUsersFiles)
{
    UseStandIn();
    mServer.mCacheTextures = 5;
    mServer.mCacheMaps = 3;
    const QString base = mHome + QStringLiteral("/.Velmora Ravave Online 4/");
    WriteFile(base + "cache/cacheversions.txt", "TEXTURES\t4\nLINES\t1\nMAPS\t2\n");
    WriteFile(base + "cache/OsmCache/osmcache.dat", "tiles of the old imagery");
    WriteFile(base + "velmoramaps/570310_012_1a/570310_012_1a.txt", "FILE\t570310_012_1a_0_0\n");
    WriteFile(base + "scenes/Klassenfahrt.hrz", "a scene of the user");
    WriteFile(base + "files/Notizen.txt", "the user's file");

    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    QFile versions(base + "cache/cacheversions.txt");
    ASSERT_TRUE(versions.open(QIODevice::ReadOnly));
    EXPECT_EQ(versions.readAll(), "TEXTURES\t5\nLINES\t1\nMAPS\t3\n");
    QFile tiles(base + "cache/OsmCache/osmcache.dat");
    EXPECT_FALSE(tiles.open(QIODevice::ReadOnly) && tiles.readAll().contains("old imagery"));
    EXPECT_TRUE(QDir(base + "velmoramaps").exists());
    EXPECT_TRUE(QDir(base + "velmoramaps").isEmpty());
    EXPECT_TRUE(QFile::exists(base + "scenes/Klassenfahrt.hrz"));
    EXPECT_TRUE(QFile::exists(base + "files/Notizen.txt"));
}

// A map the server does not have: the user reads its name and that it is missing, and the
// refusal's body is not kept as the map's segment list for a later start to read.
TEST_F(MainWidget, AMapTheServerLacksIsNamedAndNotCached)
{
    UseStandIn();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    mServer.SetRoot(root.path());
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    // The program asks for a map list only after the version reply, whose server line would
    // otherwise replace the message under test when it comes late (a loaded machine); the
    // list below is handed over directly, so the test waits for the reply itself.
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    CG3D_Engine &engine = *widget.Engine();
    CQtTabDialog *menu = widget.MainDialog();
    ASSERT_NE(menu, nullptr);
    engine.ParseMapXml(kTwoVariantList, unsigned(sizeof kTwoVariantList - 1));
    widget.NetworkMaps()->mFileListReceived = true;
    widget.FillMapTable();
    int refused = 0;
    QObject::connect(widget.MapsXml(), &CQGL_HRZ_MapsXml::SignalSegListRefused, [&](const std::string &) { ++refused; });

    menu->GetTabWidget()->setCurrentIndex(3);
    menu->MapTableClicked(0, 1);
    ASSERT_NE(widget.MapsControl(), nullptr);
    EXPECT_TRUE(widget.MapsControl()->isVisible()) << "shown while the map is asked for";
    ASSERT_TRUE(WaitFor([&] { return refused == 2; })) << "both variants asked for, one after the other";
    // Nothing of the map is on the globe: no control window with a phase slider for it.
    EXPECT_TRUE(WaitFor([&] { return !widget.MapsControl()->isVisible(); }));
    EXPECT_TRUE(widget.MessageText().contains(QStringLiteral("Mitteleuropa"))) << widget.MessageText().toStdString();
    EXPECT_TRUE(widget.MessageText().contains(QStringLiteral("nicht vorhanden"))) << widget.MessageText().toStdString();
    QStringList kept;
    QDirIterator files(QString::fromStdString(engine.GetMapDir()), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        kept << files.next();
    EXPECT_TRUE(kept.filter(QStringLiteral("570310_020_1")).isEmpty()) << kept.join(' ').toStdString();
}

// An atlas map clicked in the main menu, against the stand-in: the control window, its
// segment list, its segments one at a time, then the menu's queue starts the second variant
// in the next document slot; switching the maps off while a segment is under way.
TEST_F(MainWidget, AtlasMapSegmentsOneAtATimeThenTheNextVariant)
{
    UseStandIn();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString first = root.filePath(QStringLiteral("mapdata/570310/570310_020_1a/"));
    WriteFile(first + "570310_020_1a.txt", "FILE\t570310_020_1a_0_0\nFILE\t570310_020_1a_0_1\n"
                                           "FILE\t570310_020_1a_1_0\nDATE\t20240601\n");
    for (const char *segment : {"570310_020_1a_0_0", "570310_020_1a_0_1", "570310_020_1a_1_0"})
        WriteFile(first + segment, "not a segment");
    const QString second = root.filePath(QStringLiteral("mapdata/570310/570310_020_1b/"));
    WriteFile(second + "570310_020_1b.txt", "FILE\t570310_020_1b_0_0\nFILE\t570310_020_1b_0_1\nDATE\t20240601\n");
    WriteFile(second + "570310_020_1b_0_0", "not a segment");
    WriteFile(second + "570310_020_1b_0_1", "not a segment");
    mServer.SetRoot(root.path());

    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_MapsXml &client = *widget.MapsXml();
    CQtTabDialog *menu = widget.MainDialog();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(widget.MapsControl(), nullptr);
    EXPECT_FALSE(menu->isVisible()) << "kept hidden by the stored variable";
    // The list stands in for the server's answer: the map tab asks for no other.
    engine.ParseMapXml(kTwoVariantList, unsigned(sizeof kTwoVariantList - 1));
    widget.NetworkMaps()->mFileListReceived = true;
    widget.FillMapTable();
    ASSERT_EQ(menu->Ui().VelmoraMapsTableWidgetA->rowCount(), 1) << "the second variant has no row";

    // Each arrival finds exactly as many segment requests at the server as arrived so far:
    // the next one is asked for only after the last came in.
    int arrivals = 0;
    bool overlapped = false;
    bool switchOff = false;
    bool redrawAtTheAbortedOne = false;
    int slotOfTheVariant = -1;
    QObject::connect(&client, &CQGL_HRZ_MapsXml::SignalSegmentRead, [&](QByteArray *, const std::string &name) {
        ++arrivals;
        if (name.rfind("570310_020_1b_", 0) == 0)
            redrawAtTheAbortedOne = engine.GetFlag(EG3D_FLAG_REDRAW);
        if (name.rfind("570310_020_1a_", 0) == 0 && MapDataRequests(mServer, "seg=570310_020_1a_") != arrivals)
            overlapped = true;
    });
    QObject::connect(&client, &CQGL_HRZ_MapsXml::SignalSegListRead, [&](QByteArray *) {
        if (switchOff && client.mMapName == "570310_020_1b") {
            slotOfTheVariant = engine.ActDocument();
            engine.ClrFlag(EG3D_FLAG_REDRAW);
            client.KartenAus();
        }
    });

    switchOff = true;
    menu->GetTabWidget()->setCurrentIndex(3);
    menu->MapTableClicked(0, 1);
    EXPECT_TRUE(widget.MapsControl()->isVisible());
    ASSERT_NE(widget.MapsControl()->Document(), nullptr);
    EXPECT_EQ(widget.MapsControl()->Document()->mKmzName, "570310_020_1a.kmz");
    EXPECT_TRUE(widget.MapsControl()->PhasenSlider->isVisibleTo(widget.MapsControl())) << "two variants";
    EXPECT_TRUE(menu->LayersBlocked());
    EXPECT_EQ(menu->MapLoadDeque().size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return arrivals >= 4; })) << arrivals;

    EXPECT_FALSE(overlapped);
    EXPECT_EQ(MapDataRequests(mServer, "seg=570310_020_1a_"), 3);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_ATLASMAP));
    EXPECT_EQ(slotOfTheVariant, 1) << "the queued variant takes the next slot";
    EXPECT_EQ(MapDataRequests(mServer, "?file=570310_020_1b "), 1) << "the variant's segment list";
    EXPECT_TRUE(menu->MapLoadDeque().empty());

    // Switched off as the variant's list arrived: its first segment was aborted and came in
    // empty, the picture is redrawn once and nothing more is fetched; the queue, empty now,
    // resets the active document.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(arrivals, 4);
    EXPECT_TRUE(redrawAtTheAbortedOne);
    EXPECT_LE(MapDataRequests(mServer, "seg=570310_020_1b_"), 1);
    EXPECT_TRUE(client.mMapSegDeque.empty());
    EXPECT_TRUE(client.mMapName.empty());
    EXPECT_FALSE(client.mBusy);
    EXPECT_EQ(engine.ActDocument(), 0);
    EXPECT_EQ(CQtTabDialog::DocumentCounter(), 0);

    // The window's "Karte aus" switches the maps off in the widget.
    widget.MapsControl()->KarteAusschaltenButton->click();
    EXPECT_FALSE(widget.MapsControl()->isVisible());
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_ATLASMAP));
    EXPECT_FALSE(menu->LayersBlocked());
}

// A receiver that spins a nested event loop (as a message box does) while the next segment
// reply finishes: that reply is handled inside it and the queue keeps its place.
TEST_F(MainWidget, ASegmentArrivesWhileAReceiverSpinsANestedLoop)
{
    UseStandIn();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString map = root.filePath(QStringLiteral("mapdata/570310/570310_020_1/"));
    WriteFile(map + "570310_020_1.txt", "FILE\t570310_020_1_0_0\nFILE\t570310_020_1_0_1\nFILE\t570310_020_1_1_0\n"
                                        "DATE\t20240601\n");
    for (const char *segment : {"570310_020_1_0_0", "570310_020_1_0_1", "570310_020_1_1_0"})
        WriteFile(map + segment, "not a segment");
    mServer.SetRoot(root.path());

    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CQGL_HRZ_MapsXml &client = *widget.MapsXml();

    std::vector<std::string> names;
    bool arrivedInside = false;
    QObject::connect(&client, &CQGL_HRZ_MapsXml::SignalSegmentRead, [&](QByteArray *, const std::string &name) {
        names.push_back(name);
        if (names.size() != 1)
            return;
        // Events are spun here as a modal box spins them, until the next segment is in.
        arrivedInside = WaitFor([&] { return names.size() >= 2; });
    });

    ASSERT_TRUE(client.GetSeglist(mHost.c_str(), "570310_020_1.kmz", true));
    ASSERT_TRUE(WaitFor([&] { return names.size() >= 3; })) << names.size();
    EXPECT_TRUE(arrivedInside);
    EXPECT_EQ(names, (std::vector<std::string>{"570310_020_1_0_0", "570310_020_1_0_1", "570310_020_1_1_0"}));
    EXPECT_EQ(MapDataRequests(mServer, "seg="), 3);
    EXPECT_TRUE(client.mMapSegDeque.empty());
}

// The sample edition as a user gets it: the main menu shown at run-mode entry asks for the
// map list over https behind the wait box, fills its table when the list arrives, and the
// outlines of every map follow one request at a time; a single map by page and map number
// opens the atlas-map window, and only the segments not yet stored are fetched.
TEST_F(MainWidget, TheSampleMapArrivesThroughTheProgram)
{
    // The stand-in only reads the sample here: the one the test run writes for all tests
    // (VELMORA_SMALL_SAMPLE), or, run by hand, one of this test's own.
    QString problem;
    QString sample = sharedSmallSample(&problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    if (sample.isEmpty()) {
        sample = mDir.filePath(QStringLiteral("sample"));
        QProcess generator;
        generator.setProcessChannelMode(QProcess::MergedChannels);
        generator.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/samplegen/samplegen"),
                        {QStringLiteral("--small"), QStringLiteral("--out"), sample});
        ASSERT_TRUE(generator.waitForFinished(300000) && generator.exitCode() == 0)
            << generator.readAll().toStdString();
    }
    ASSERT_TRUE(QFileInfo(sample + QStringLiteral("/.complete")).isFile()) << sample.toStdString();
    UseStandIn();
    mServer.SetRoot(sample + QStringLiteral("/server"));
    QStringList boxes;
    GlobalSetBoxRunner([&](const SBoxRequest &box) {
        boxes << box.text;
        return 0;
    });

    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    GlobalNetworkSettings().mMapXmlServer = mHost;
    GlobalMapInfo = true;
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_MapsXml &client = *widget.MapsXml();
    int lists = 0;
    QObject::connect(&client, &CQGL_HRZ_MapsXml::SignalMapXmlRead, [&](QByteArray *) { ++lists; });
    int outlines = 0;
    bool outlinesOverlapped = false;
    QObject::connect(&client, &CQGL_HRZ_MapsXml::SignalSegInfoRead, [&](QByteArray *, SMapInfoFile) {
        ++outlines;
        outlinesOverlapped |= MapDataRequests(mServer, "?file=") != outlines;
    });

    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CQtTabDialog *menu = widget.MainDialog();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->CurrentTab(), 3) << "a first start opens the map tab";
    ASSERT_EQ(widget.ActionDeq().size(), 1u) << "the menu waits for the map list";
    EXPECT_TRUE(widget.WaitMessage()->isVisible());

    ASSERT_TRUE(WaitFor([&] { return lists == 1; }));
    EXPECT_TRUE(widget.Network()->mFileListReceived);
    EXPECT_TRUE(widget.ActionDeq().empty());
    EXPECT_FALSE(widget.WaitMessage()->isVisible());
    std::vector<CMapInfoXml> maps;
    engine.GetMapInfoXml(maps);
    EXPECT_EQ(maps.size(), 3u);
    EXPECT_EQ(menu->MapInfoVec().size(), 3u);
    EXPECT_GE(menu->Ui().VelmoraMapsTableWidgetA->rowCount(), 1);
    EXPECT_GE(menu->Ui().atlasBox->count(), 1);

    ASSERT_TRUE(WaitFor([&] { return boxes.contains(QStringLiteral("MapInfo-Daten wurden geladen")); }));
    EXPECT_EQ(outlines, 3);
    EXPECT_FALSE(outlinesOverlapped) << "one outline request at a time";
    // Only the maps with map data have an outline.
    ASSERT_FALSE(GlobalMapInfoVec().empty());
    EXPECT_EQ(GlobalMapInfoVec().front().mKmzFile, "570310_020_1.kmz");
    GlobalMapInfo = false;

    // One of the map's segments is stored already: it is drawn from the store, not fetched.
    const QString folder = sample + QStringLiteral("/server/mapdata/570310/570310_020_1/");
    QFile list(folder + QStringLiteral("570310_020_1.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray listBytes = list.readAll();
    std::deque<std::string> files;
    ASSERT_TRUE(engine.ParseSeglist("570310_020_1", listBytes.constData(), unsigned(listBytes.size()), &files));
    ASSERT_EQ(files.size(), 4u);
    const std::string stored = files.front();
    QFile storedFile(folder + QString::fromStdString(stored));
    ASSERT_TRUE(storedFile.open(QIODevice::ReadOnly));
    const QByteArray storedBytes = storedFile.readAll();
    ASSERT_TRUE(engine.ParseMapSegment(storedBytes.constData(), unsigned(storedBytes.size()), stored));
    // Off the globe again, as before a new map; the segment stays stored.
    engine.ClearDocumentMaps();

    int segments = 0;
    QObject::connect(&client, &CQGL_HRZ_MapsXml::SignalSegmentRead,
                     [&](QByteArray *, const std::string &) { ++segments; });
    // The single-map host (else named by the server's version reply) is taken at the request.
    client.mHost = mHost;
    client.GetSingleMap("978-0-00-570310-0", 1, 20, 1); // the menu counts parts from 0: regional part 2
    ASSERT_TRUE(WaitFor([&] { return segments == 3 && client.mMapSegDeque.empty(); })) << segments;
    EXPECT_EQ(MapDataRequests(mServer, "seg="), 3);
    EXPECT_EQ(MapDataRequests(mServer, ("seg=" + stored).c_str()), 0);
    ASSERT_NE(widget.MapsControl()->Document(), nullptr);
    EXPECT_EQ(widget.MapsControl()->Document()->mKmzName, "570310_020_1.kmz");
    EXPECT_TRUE(widget.MapsControl()->isVisible());
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_ATLASMAP));
    EXPECT_EQ(engine.mVelmoraMap[engine.ActDocument()]->mPatches.size(), 4u) << "every segment drawn";

    // The map's legend reaches the widget, which keeps it beside the map's files.
    const QString legend = QString::fromStdString(engine.GetMapExtraFilename("legende.jpg"));
    QFile::remove(legend);
    client.GetLegende();
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(legend).size() > 0; })) << legend.toStdString();
    QFile legendFile(legend);
    ASSERT_TRUE(legendFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QImage::fromData(legendFile.readAll(), "JPG").isNull());
    GlobalSetBoxRunner({});
}

namespace {

// Pixels of the band brighter than `level` in every channel (white text, light pictures).
int BrightPixels(const QImage &frame, const QRect &band, int level = 150)
{
    int n = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            n += c.red() > level && c.green() > level && c.blue() > level;
        }
    return n;
}

int DifferingPixels(const QImage &a, const QImage &b, const QRect &band)
{
    int n = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

bool Dark(const QColor &c)
{
    return c.red() + c.green() + c.blue() < 60;
}

void Press(QWidget &widget, const QPoint &at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

void MoveTo(QWidget &widget, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

} // namespace

// The start screen shows the start picture and the version text under it; the end dialog
// shows the end tableau on black, and its buttons answer.
TEST_F(MainWidget, StartPictureVersionTextAndEndTableau)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_EQ(GlobalGetInitStage(), EINITSTAGE_INITIALISED);
    ASSERT_TRUE(widget.GuiInterface()->Loaded());
    EXPECT_FALSE(gExitStatus.has_value());
    EXPECT_EQ(CQGL_VelmoraRavave::StartScreenVersionText(), "Version 4.4.0.74 Linux");
    GlobalStickVersion = true;
    EXPECT_EQ(CQGL_VelmoraRavave::StartScreenVersionText(), "Version 4.4.0.74s Linux");
    GlobalStickVersion = false;

    widget.Engine()->ClrFlag(EG3D_FLAG_REDRAW);
    Frame(100);
    EXPECT_TRUE(widget.Engine()->GetFlag(EG3D_FLAG_REDRAW)) << "each start frame asks for the next";
    QImage frame = widget.grabFrameBuffer();
    // The 642 x 482 picture in the middle; the version text at (W/2 - 320, H/2 - 264), y upwards.
    EXPECT_FALSE(Dark(frame.pixelColor(640, 360)));
    EXPECT_TRUE(Dark(frame.pixelColor(640 - 340, 360)));
    const QRect version(320, 720 - 96 - 16, 220, 22);
    EXPECT_GT(BrightPixels(frame, version), 20);
    EXPECT_LT(BrightPixels(frame, version), version.width() * version.height() / 2) << "glyphs, not a block";
    EXPECT_EQ(BrightPixels(frame, version.translated(0, 40)), 0);

    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    // The hand-over frame already shows the run view (its top bar, the globe), not a black
    // window under the search field.
    const QImage handOver = widget.grabFrameBuffer();
    int lit = 0;
    for (int y = 0; y < handOver.height(); y += 4)
        for (int x = 0; x < handOver.width(); x += 4)
            lit += !Dark(handOver.pixelColor(x, y));
    EXPECT_GT(lit, (handOver.width() / 4) * (handOver.height() / 4) / 10);
    Frame(2016);
    const QImage run = widget.grabFrameBuffer();
    QCloseEvent ask;
    QApplication::sendEvent(&widget, &ask);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_ENDDIALOG);
    Frame(2032);
    frame = widget.grabFrameBuffer();
    const QRect yes = Placement("JaButton");
    const QRect no = Placement("NeinButton");
    ASSERT_FALSE(yes.isEmpty());
    ASSERT_FALSE(no.isEmpty());
    EXPECT_GT(DifferingPixels(frame, run, no), no.width() * no.height() / 4) << "the tableau over the view";
    // The globe is gone around the tableau.
    const QPoint beside(frame.width() / 2 + 30, 391 + 30);
    if (!yes.united(no).adjusted(-200, -200, 200, 200).contains(beside)) {
        EXPECT_TRUE(Dark(frame.pixelColor(beside)));
    }

    Press(widget, no.center());
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_FALSE(gExitStatus.has_value());
    QApplication::sendEvent(&widget, &ask);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_ENDDIALOG);
    QFile::remove(SettingsFile("settings3.txt"));
    Press(widget, Placement("JaButton").center());
    EXPECT_EQ(gExitStatus, std::optional<int>(0));
    EXPECT_TRUE(QFile::exists(SettingsFile("settings3.txt")));
}

// The run view's layers by pixels: the navigation globe and the controls only with the
// overlay, the satellite credit, the whiteboard face's height text and the tool cursor.
TEST_F(MainWidget, RunViewLayersInPixels)
{
    ASSERT_TRUE(LandAndSea().save(mResources + QStringLiteral("/daten/levelk.png"), "PNG"));
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    engine.mOnline = 1;
    engine.ClrFlag(EG3D_FLAG_STARS); // the sky stays black
    engine.SetFlag(EG3D_FLAG_CROSS, true);
    widget.ShowMessage(QString(), 0);
    Frame(2016);
    const QImage shown = widget.grabFrameBuffer();
    const CQGL_HRZ_NaviRavave::SViewport v =
        CQGL_HRZ_NaviRavave::Viewport(1280, 720, GlobalWindowAspect(), GlobalRetinaScaleFactor());
    const QRect navi(v.x, 720 - v.y - v.h, v.w, v.h);
    const QRect naviCentre(navi.center() - QPoint(15, 15), QSize(30, 30));
    widget.SetOverlayVisible(false);
    Frame(2032);
    const QImage hidden = widget.grabFrameBuffer();
    widget.SetOverlayVisible(true);
    EXPECT_GT(DifferingPixels(shown, hidden, naviCentre), 400) << "the navigation globe";
    for (int y = navi.top(); y <= navi.bottom(); y += 3)
        for (int x = navi.left(); x <= navi.right(); x += 3)
            ASSERT_TRUE(Dark(hidden.pixelColor(x, y))) << x << "," << y << " without the overlay";
    // The centre cross lies on the globe's middle only with the overlay.
    const QRect cross(610, 360, 60, 90);
    EXPECT_GT(DifferingPixels(shown, hidden, cross), 0);

    // The satellite credit along the lower edge, one line at 16 px (y upwards).
    const QRect credit(40, 720 - 16 - 14, 260, 20);
    ASSERT_EQ(engine.mLandscape, ELANDSCAPE_SATELLITE);
    const int withCredit = BrightPixels(shown, credit);
    engine.mLandscape = ELANDSCAPE_PHYSICAL;
    Frame(2048);
    EXPECT_GT(withCredit, BrightPixels(widget.grabFrameBuffer(), credit) + 20);
    engine.mLandscape = ELANDSCAPE_SATELLITE;
    // With the street layer the street credit takes a second line above, both lower: the
    // band above the single line is dark without it and written with it.
    const QRect above(40, 720 - 26 - 12, 200, 10);
    EXPECT_EQ(BrightPixels(shown, above), 0);
    engine.mOsmApi->SwitchFlag(EOSM_LAYER_STREETS, true);
    Frame(2050);
    const QImage twoLines = widget.grabFrameBuffer();
    engine.mOsmApi->SwitchFlag(EOSM_LAYER_STREETS, false);
    EXPECT_GT(BrightPixels(twoLines, above), 20) << "(c) OpenStreetMap contributors";
    EXPECT_GT(BrightPixels(twoLines, QRect(40, 720 - 12 - 12, 200, 12)), 20) << "the satellite credit below";

    // The whiteboard face writes position and height at the lower right.
    const QRect height(1280 - 120, 720 - 24 - 14, 110, 20);
    const QRect position(1280 - 480, 720 - 24 - 14, 300, 20);
    const int before = BrightPixels(shown, height);
    widget.mSmartGuiMode = 1;
    Frame(2064);
    const QImage whiteboard = widget.grabFrameBuffer();
    widget.mSmartGuiMode = 0;
    EXPECT_GT(BrightPixels(whiteboard, height), before + 20);
    EXPECT_GT(BrightPixels(whiteboard, position), BrightPixels(shown, position) + 20);

    // The measuring tool's cursor at the pointer; the arrow elsewhere.
    MoveTo(widget, QPoint(900, 500));
    Frame(2080);
    const QImage arrow = widget.grabFrameBuffer();
    widget.SlotSetToolMode(TOOLMODE_MESSEN);
    EXPECT_EQ(widget.GuiInterface()->GetPenMode(), 3);
    Frame(2096);
    const QImage measuring = widget.grabFrameBuffer();
    EXPECT_GT(DifferingPixels(arrow, measuring, QRect(860, 460, 80, 80)), 100);
    EXPECT_EQ(DifferingPixels(arrow, measuring, QRect(700, 460, 80, 80)), 0);
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

// The night view: its control moves the camera out and tilts the axis; the night globe is
// drawn from the sample's pictures and shaders, with the local time.
TEST_F(MainWidget, NightViewOnAndOff)
{
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("nighttime"));
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    // Before the first night frame there is no night globe: the time slider moves nothing.
    ASSERT_EQ(CQGL_VelmoraRavave::NightGlobe(), nullptr);
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    widget.SlotNightTimeChanged(50);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));

    engine.mAbstandErde = 800.0;
    engine.mTilt = 30.0;
    engine.mRotLati = 52.5;
    widget.GuiInterface()->SetKippSlider(30.0f);
    widget.GuiInterface()->SetZoomSlider();
    const double closeSlider = widget.GuiInterface()->ZoomSliderPos();
    widget.mTownsShown = false;
    widget.MainDialog()->show();
    widget.SlotActivateNightGlobe();
    EXPECT_TRUE(widget.mNightView);
    EXPECT_FALSE(widget.MainDialog()->isVisible());
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_NIGHTGLOBE));
    EXPECT_DOUBLE_EQ(engine.mAbstandErde, 5000.0);
    EXPECT_NE(widget.GuiInterface()->ZoomSliderPos(), closeSlider) << "the zoom slider follows";
    EXPECT_DOUBLE_EQ(engine.mTilt, 0.0);
    EXPECT_DOUBLE_EQ(engine.mRotLati, -23.44);
    EXPECT_DOUBLE_EQ(engine.mRotation, 23.44);
    EXPECT_FALSE(widget.MainDialog()->isVisible());
    EXPECT_EQ(widget.GuiInterface()->MainKnot(), "MinimalFrameKnot");
    const struct {
        int view;
        double latitudeAngle;
    } views[] = {{1, 23.44}, {2, 23.44}, {0, -23.44}, {7, -23.44}, {1, 23.44}};
    for (const auto &v : views) {
        widget.SlotChangeNightView(v.view);
        EXPECT_DOUBLE_EQ(engine.mRotLati, v.latitudeAngle) << v.view;
    }
    widget.mTownsShown = true; // the night window's towns box
    widget.mNightView = false;
    Frame(2008);
    const QImage lastDay = widget.grabFrameBuffer();
    widget.mNightView = true;
    TraceRecorder::clear();
    Frame(2016);
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::Error).empty());
    ASSERT_NE(CQGL_VelmoraRavave::NightGlobe(), nullptr);
    EXPECT_FLOAT_EQ(CQGL_VelmoraRavave::NightGamma(), 1.4f);
    const QImage night = widget.grabFrameBuffer();
    // The lit side and the city lights of the night side, where the normal globe was sand.
    EXPECT_GT(DifferingPixels(night, lastDay, QRect(440, 200, 400, 400)), 20000) << "the night globe";
    int lit = 0;
    for (int y = 200; y < 600; y += 4)
        for (int x = 440; x < 840; x += 4)
            lit += !Dark(night.pixelColor(x, y));
    EXPECT_GT(lit, 500);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW)) << "night frames follow each other";
    widget.SlotNightTimeChanged(25);
    EXPECT_NEAR(CQGL_VelmoraRavave::NightGlobe()->mLightRotated[0], 10000.0 * std::cos(-23.44 * M_PI / 180), 1.0);

    // The local time at (W - 200, 50) from the lower edge, beside a globe seen from afar.
    engine.mAbstandErde = 12800.0;
    Frame(2032);
    const QImage far = widget.grabFrameBuffer();
    const QRect time(1280 - 200, 720 - 50 - 14, 160, 20);
    EXPECT_GT(BrightPixels(far, time), 20) << "the local time";
    EXPECT_EQ(BrightPixels(far, time.translated(-80, 0).intersected(QRect(0, 0, 80 + 1280 - 280, 720))), 0);

    // The gamma aid: the shader follows, the line says it.
    widget.MultNightGamma(2.0f);
    EXPECT_FLOAT_EQ(CQGL_VelmoraRavave::NightGamma(), 2.8f);
    EXPECT_EQ(DebugString.rfind("Gamma=2.8", 0), 0u) << DebugString;

    widget.SlotDeactivateNightGlobe();
    EXPECT_FALSE(widget.mNightView);
    EXPECT_FALSE(widget.mTownsShown) << "the towns as they were before";
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_NIGHTGLOBE));
    EXPECT_EQ(widget.GuiInterface()->MainKnot(), "MainKnot");
    // Back where the user was, with the menu that was open.
    EXPECT_DOUBLE_EQ(engine.mRotLati, 52.5);
    EXPECT_DOUBLE_EQ(engine.mTilt, 30.0);
    EXPECT_DOUBLE_EQ(engine.mAbstandErde, 800.0);
    EXPECT_TRUE(widget.MainDialog()->isVisible());
    EXPECT_FALSE(widget.NightDialog()->isVisible());
    // The top bar says so at the next tick, not the night view's latitude.
    widget.SlotTimer50hz();
    EXPECT_EQ(widget.GuiInterface()->String("LatiStr").rfind("52", 0), 0u) << widget.GuiInterface()->String("LatiStr");

    // Deleting the night globe: the next night frame makes a new one, drawn with its program.
    widget.makeCurrent();
    widget.DeleteNightGlobe();
    EXPECT_EQ(CQGL_VelmoraRavave::NightGlobe(), nullptr);
    widget.SlotActivateNightGlobe();
    Frame(2048);
    ASSERT_NE(CQGL_VelmoraRavave::NightGlobe(), nullptr);
    EXPECT_NE(CG3D_NightGlobe::Shader()->mShaderProgram, 0u);
    EXPECT_GT(DifferingPixels(widget.grabFrameBuffer(), far, QRect(540, 300, 200, 200)), 0) << "drawn again";
    widget.SlotDeactivateNightGlobe();

    // In the whiteboard face the overlay keeps its own layout.
    widget.mSmartGuiMode = 1;
    widget.SlotActivateNightGlobe();
    EXPECT_EQ(widget.GuiInterface()->MainKnot(), "MainKnot");
    widget.SlotDeactivateNightGlobe();
    widget.mSmartGuiMode = 0;
}

// A night file missing: the frame only marks the night view; one box per missing file
// follows the frame, outside the tick, and the day globe comes back.
TEST_F(MainWidget, NightViewWithoutItsFilesSaysWhichIsMissing)
{
    const QString sample = SampleGlobeResources();
    ASSERT_FALSE(sample.isEmpty());
    for (const char *file : {"grafiken/day.jpg", "grafiken/night.jpg", "shader/night.vert"}) {
        const QString target = mResources + QStringLiteral("/daten/nighttime/") + QLatin1String(file);
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::link(sample + QStringLiteral("/daten/nighttime/") + QLatin1String(file), target));
    }
    CountingWidget &widget = Show<CountingWidget>();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();

    QStringList boxes;
    int open = 0;
    int mostOpen = 0;
    int framesWhileOpen = 0;
    GlobalSetBoxRunner(GlobalNestedLoopBoxRunner([&](const SBoxRequest &box) {
        boxes << box.text;
        mostOpen = std::max(mostOpen, ++open);
        // While the box is open the program's own timer keeps ticking, and the night view
        // paints on every tick.
        const int before = widget.mRepaints;
        WaitFor([&] { return widget.mRepaints - before > 3; });
        framesWhileOpen = widget.mRepaints - before;
        --open;
        return 0;
    }));
    widget.SlotActivateNightGlobe();
    ASSERT_TRUE(widget.mNightView);
    // The tick paints the first night frame; no box opens inside it.
    widget.SlotTimer50hz();
    EXPECT_TRUE(boxes.isEmpty()) << "no box from inside the tick or the frame";
    EXPECT_EQ(CQGL_VelmoraRavave::NightGlobe(), nullptr);
    Frame(2016);
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return !widget.mNightView; }));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Datei nicht gefunden:daten/nighttime/shader/night.frag")});
    EXPECT_EQ(mostOpen, 1);
    EXPECT_GT(framesWhileOpen, 3) << "the ticks went on under the box";
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_NIGHTGLOBE));
    EXPECT_FALSE(widget.NightDialog()->isVisible());
    EXPECT_EQ(widget.GuiInterface()->MainKnot(), "MainKnot");
    EXPECT_EQ(CQGL_VelmoraRavave::NightGlobe(), nullptr);
    // Back in the day view nothing more is said.
    for (int tick = 0; tick < 10; ++tick)
        widget.SlotTimer50hz();
    QApplication::processEvents();
    EXPECT_EQ(boxes.size(), 1);

    // Asked for again, the night view looks for its files again and says it once more.
    widget.SlotActivateNightGlobe();
    Frame(2032);
    ASSERT_TRUE(WaitFor([&] { return !widget.mNightView; }));
    EXPECT_EQ(boxes.size(), 2);
    GlobalSetBoxRunner(nullptr);
}

// Primary-school mode: without a stored edition the federal-state choice comes first and
// cannot be left without a choice; with one the globe runs at once.
TEST_F(MainWidget, PrimarySchoolChoosesItsEditionFirst)
{
    CQGL_VelmoraRavave &widget = Show();
    widget.mStartOptions |= ESTART_GRUNDSCHULE;
    Frame(0);
    Frame(2000);
    EXPECT_TRUE(GlobalGrundschule);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_EDITIONCHOICE);
    EXPECT_FALSE(widget.RunModeEntered());
    CQtBundeslandDialog *dialog = widget.BundeslandDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->GetSelectedBundesland(), 569547u);
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isEnabled());
    // The primary-school controls.
    EXPECT_FALSE(Placement("VerkehrsZeichBt").isNull());
    const struct {
        const char *name;
        bool active;
    } controls[] = {{"VelmoraImgBtEn", false}, {"VelmoraImgBt", false}, {"LongStr", false},  {"FlypathBt", false},
                    {"LatiStr", false},        {"VelmoraImgBtGS", true}, {"VerkehrsZeichBt", true}};
    for (const auto &c : controls) {
        SG3DcomData control;
        control.mName = c.name;
        ASSERT_TRUE(gReslistInterface->SendCommand(EG3DcomSearchChild, &control)) << c.name;
        EXPECT_EQ(control.mChild.Child()->Active(), c.active) << c.name;
    }
    // The top bar's row closes up where the fly-path button went.
    Frame(2016);
    const int step = Placement("ToolsButton").left() - Placement("MenuButton").left();
    EXPECT_GT(step, 0);
    EXPECT_EQ(Placement("AutoRotateBt").left(), Placement("ProfileButton").left() + step);

    dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonLandNRW"))->setChecked(true);
    TraceRecorder::clear();
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_EQ(widget.UserName(), "Grundschule");
    EXPECT_EQ(widget.mUserAtlascode, 569542);
    ASSERT_FALSE(widget.AtlasCodes().empty());
    EXPECT_EQ(widget.AtlasCodes().back(), 569542u) << "the chosen edition";
    int stored = 0;
    EXPECT_TRUE(CG3D_Vars::GetVarInt("ATLASNUMMER", &stored));
    EXPECT_EQ(stored, 569542);
    const auto errors = TraceRecorder::texts(TraceLine::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("erst nach einem Neustart"), std::string::npos);

    // The next start finds the edition and runs without asking.
    mWidget.reset();
    GlobalSetInitStage(EINITSTAGE_NONE);
    mNow = 0; // the splash starts anew
    CQGL_VelmoraRavave &again = Show();
    again.mStartOptions |= ESTART_GRUNDSCHULE;
    Frame(0);
    Frame(2000);
    EXPECT_EQ(again.mAppMode, EAPPMODE_RUN);
    EXPECT_EQ(again.BundeslandDialog(), nullptr);
    EXPECT_EQ(again.mUserAtlascode, 569542);
    GlobalGrundschule = false;
}

// The search box over the desktop panel follows the window and steps aside for the night
// view, whose window drives the night globe; primary school shows it with its own menu.
TEST_F(MainWidget, ReturnInTheSearchBoxListsThePlacesOfItsText)
{
    UseStandIn();
    CPlaceIndex::SPlace berlin;
    berlin.mId = 7;
    berlin.mName = QStringLiteral("Berlin");
    berlin.mLon = 13.4f;
    berlin.mLat = 52.5f;
    berlin.mPopulation = 3500000;
    berlin.mCountry = "DE";
    mServer.mPlaces.Add(berlin);
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);

    // The standing windows exist from the start, hidden, and are registered; the stereo panel
    // is made when first asked for, hidden, and stays the same one.
    const std::vector<CQtStandardDialog *> &dialogs = CDialogRegistry::Instance().Dialogs();
    for (CQtStandardDialog *dialog :
         {static_cast<CQtStandardDialog *>(widget.SearchResults()), static_cast<CQtStandardDialog *>(widget.LegendDialog())}) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), dialog), 1);
    }
    CQtAnaglyphSettings *stereo = widget.AnaglyphSettings();
    ASSERT_NE(stereo, nullptr);
    EXPECT_FALSE(stereo->isVisible());
    EXPECT_EQ(widget.AnaglyphSettings(), stereo);

    CQtSucheingabeDialog *box = widget.SearchInput();
    ASSERT_NE(box, nullptr);
    CQtSuchergebnisDialog *results = widget.SearchResults();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // An empty box asks for nothing.
    QApplication::sendEvent(box->lineEditSuche, &enter);
    EXPECT_FALSE(results->isVisible());

    // A minimised results window opens at full height with the new list.
    results->SlotMinimize();
    box->lineEditSuche->setText(QStringLiteral("ber"));
    QApplication::sendEvent(box->lineEditSuche, &enter);
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(results->mMinimized);
    EXPECT_EQ(results->mSuchText, QStringLiteral("ber"));
    ASSERT_TRUE(WaitFor([&] { return results->SuchErgTableWidget->rowCount() > 0; }));
    QStringList names;
    for (int row = 0; row < results->SuchErgTableWidget->rowCount(); ++row)
        if (QTableWidgetItem *item = results->SuchErgTableWidget->item(row, 0))
            names << item->text();
    EXPECT_TRUE(names.contains(QStringLiteral("Berlin"))) << names.join(',').toStdString();
    int finds = 0;
    for (const CGlobeServer::SRequestRecord &request : mServer.Requests())
        finds += request.mLine.contains("segloader11tc?find=Ber");
    EXPECT_EQ(finds, 1);

    // The main menu's place search reaches the same window; an empty text asks for nothing.
    results->hide();
    auto *menuSearch = widget.MainDialog()->findChild<CQtTabSuche *>();
    ASSERT_NE(menuSearch, nullptr);
    emit menuSearch->SignalSuchDialog(QString());
    EXPECT_FALSE(results->isVisible());
    emit menuSearch->SignalSuchDialog(QStringLiteral("berlin"));
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->mSuchText, QStringLiteral("berlin"));
    ASSERT_TRUE(WaitFor([&] {
        int n = 0;
        for (const CGlobeServer::SRequestRecord &request : mServer.Requests())
            n += request.mLine.contains("segloader11tc?find=Berlin");
        return n == 1;
    }));
}

TEST_F(MainWidget, SearchBoxAndNightWindow)
{
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("nighttime"));
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CQtSucheingabeDialog *search = widget.SearchInput();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible()) << "shown with run mode in the desktop face";
    EXPECT_TRUE(std::count(CDialogRegistry::Instance().Dialogs().begin(), CDialogRegistry::Instance().Dialogs().end(),
                           search));
    // Over the panel's own search field, so it covers no button.
    QPoint field(-1, -1);
    CG3DResHelper::InterfaceGetpos("SuchFeld", &field.rx(), &field.ry());
    ASSERT_GE(field.x(), 0);
    EXPECT_EQ(search->pos(), widget.mapToGlobal(QPoint(0, 0)) + field);
    QMoveEvent move(QPoint(300, 200), widget.pos());
    QApplication::sendEvent(&widget, &move);
    EXPECT_EQ(search->pos(), QPoint(300, 200) + field);

    CG3D_Engine &engine = *widget.Engine();
    widget.MainDialog()->show();
    widget.SlotActivateNightGlobe();
    CQtNightControlDialog *night = widget.NightDialog();
    ASSERT_NE(night, nullptr);
    EXPECT_TRUE(night->isVisible());
    EXPECT_FALSE(search->isVisible());
    EXPECT_FALSE(widget.MainDialog()->isVisible());
    night->radioButtonAnsicht2->click();
    EXPECT_DOUBLE_EQ(engine.mRotLati, 23.44);
    night->checkBoxRotation->click();
    EXPECT_EQ(widget.mAutoRotateMode, 3);
    night->checkBoxShowTowns->click();
    EXPECT_FALSE(widget.mTownsShown);
    night->checkBoxZeitzonen->click();
    EXPECT_FALSE(night->checkBoxShowTowns->isEnabled()) << "the time zones cover the towns";
    ASSERT_NE(widget.MapsControl(), nullptr);
    EXPECT_TRUE(widget.MapsControl()->isVisible());
    widget.SlotKartenAus();
    EXPECT_TRUE(night->checkBoxShowTowns->isEnabled());
    Frame(2016);
    ASSERT_NE(CQGL_VelmoraRavave::NightGlobe(), nullptr);
    night->horizontalSliderTime->setSliderDown(true);
    night->horizontalSliderTime->setSliderPosition(25);
    night->horizontalSliderTime->setSliderDown(false);
    EXPECT_NEAR(CQGL_VelmoraRavave::NightGlobe()->mLightRotated[0], 10000.0 * std::cos(-23.44 * M_PI / 180), 1.0);

    night->pushButtonBeenden->click();
    EXPECT_FALSE(widget.mNightView);
    EXPECT_FALSE(night->isVisible());
    EXPECT_EQ(widget.mAutoRotateMode, 0);
    EXPECT_TRUE(widget.mTownsShown);
    EXPECT_TRUE(search->isVisible());
    // A second night comes with the same window.
    widget.SlotActivateNightGlobe();
    EXPECT_EQ(widget.NightDialog(), night);
    EXPECT_TRUE(night->isVisible());
    widget.SlotDeactivateNightGlobe();
    EXPECT_FALSE(night->isVisible());

    // Primary school: its menu face and the search box, before the edition is chosen.
    mWidget.reset();
    CDialogRegistry::Instance().Clear();
    GlobalSetInitStage(EINITSTAGE_NONE);
    mNow = 0;
    CQGL_VelmoraRavave &school = Show();
    school.mStartOptions |= ESTART_GRUNDSCHULE;
    Frame(0);
    Frame(2000);
    ASSERT_EQ(school.mAppMode, EAPPMODE_EDITIONCHOICE);
    ASSERT_NE(school.SearchInput(), nullptr);
    EXPECT_TRUE(school.SearchInput()->isVisible());
    EXPECT_FALSE(school.MainDialog()->Ui().pushButtonBundesland->isHidden());
    EXPECT_TRUE(school.MainDialog()->Ui().groupBoxSprache->isHidden());
    GlobalGrundschule = false;
}

// The time-zone map over the night view: one record for the run, shown in the atlas-map
// window, its segment list asked of the server, no flight to the map's region; the towns
// would lie under the zones, so their box is off.
TEST_F(MainWidget, TimeZoneMapOverTheNightView)
{
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("nighttime"));
    UseStandIn();
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    widget.SlotActivateNightGlobe();
    CQtNightControlDialog *night = widget.NightDialog();
    ASSERT_NE(night, nullptr);
    CQtVelmoraMapsControl *maps = widget.MapsControl();
    ASSERT_NE(maps, nullptr);

    engine.SetFlag(EG3D_FLAG_FLYTOMAP, true);
    widget.SlotActivateZeitzonen(true);
    const CMapInfoXml *zones = maps->Document();
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->mTitle, "Zeitzonen");
    EXPECT_EQ(zones->mLink.rfind("http://", 0), 0u) << zones->mLink;
    const std::string page = "/kartenansicht.xtp?artId=978-9-99-570210-4&seite=257&id=5300&kartennr=3";
    ASSERT_GE(zones->mLink.size(), page.size());
    EXPECT_EQ(zones->mLink.substr(zones->mLink.size() - page.size()), page);
    EXPECT_TRUE(maps->isVisible());
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_FLYTOMAP));
    EXPECT_FALSE(night->checkBoxShowTowns->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return MapDataRequests(mServer, "file=570210_257_3") == 1; }));

    // Off and on again: the maps go, and the same record comes back with a new request.
    widget.SlotActivateZeitzonen(false);
    EXPECT_FALSE(maps->isVisible());
    EXPECT_TRUE(night->checkBoxShowTowns->isEnabled());
    widget.SlotActivateZeitzonen(true);
    EXPECT_EQ(maps->Document(), zones);
    ASSERT_TRUE(WaitFor([&] { return MapDataRequests(mServer, "file=570210_257_3") == 2; }));
    // The night window's box, as the user's click that turned the map on leaves it: ending the
    // night view takes the time-zone map with it.
    {
        const QSignalBlocker quiet(night->checkBoxZeitzonen);
        night->checkBoxZeitzonen->setChecked(true);
    }
    widget.SlotDeactivateNightGlobe();
    EXPECT_FALSE(maps->isVisible());
}

// A press on a control of the panel works the control and leaves the globe where it is; a
// press beside the controls drags the globe.
TEST_F(MainWidget, PanelControlsAnswerThePointer)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    const auto centreOf = [](const char *name) {
        const QRect placed = Placement(name);
        EXPECT_FALSE(placed.isNull()) << name;
        return placed.center();
    };
    const QPoint rotate = centreOf("AutoRotateBt");
    const QPoint angle = centreOf("ResetAngleBt");
    const QPoint left = centreOf("PfeilLinksBt");
    const QPoint menu = centreOf("MenuButton");

    const double longitude = engine.mRotLong;
    Press(widget, rotate);
    EXPECT_EQ(widget.mAutoRotateMode, 1);
    Press(widget, rotate);
    EXPECT_EQ(widget.mAutoRotateMode, 0);
    EXPECT_DOUBLE_EQ(engine.mRotLong, longitude) << "no drag under a control";

    engine.mTilt = 30.0;
    Press(widget, angle);
    EXPECT_DOUBLE_EQ(engine.mTilt, 0.0);

    // An arrow turns the globe at once and again while held, until released.
    QMouseEvent down(QEvent::MouseButtonPress, left, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
    EXPECT_NE(engine.mRotLong, longitude);
    const double held = engine.mRotLong;
    for (int tick = 0; tick < 60; ++tick)
        widget.Timer50hzRun();
    EXPECT_NE(engine.mRotLong, held) << "the held arrow repeats";
    QMouseEvent up(QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &up);
    const double released = engine.mRotLong;
    for (int tick = 0; tick < 60; ++tick)
        widget.Timer50hzRun();
    EXPECT_DOUBLE_EQ(engine.mRotLong, released);

    // The zoom slider's knob dragged up comes closer; the tilt slider's knob to the right tilts.
    const auto drag = [&widget](const QPoint &from, const QPoint &by) {
        QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QMouseEvent move(QEvent::MouseMove, from + by, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &release);
    };
    const double far = engine.mAbstandErde;
    const double turned = engine.mRotLong;
    Frame(2100);
    EXPECT_TRUE(Dark(widget.grabFrameBuffer().pixelColor(40, 400))) << "space beside the whole globe";
    drag(centreOf("ZoomSlider"), QPoint(0, -80));
    EXPECT_LT(engine.mAbstandErde, far);
    Frame(2116);
    EXPECT_FALSE(Dark(widget.grabFrameBuffer().pixelColor(40, 400))) << "the camera came down: the globe fills the view";
    EXPECT_LT(widget.GuiInterface()->ZoomSliderPos(), 1.0);
    EXPECT_DOUBLE_EQ(engine.mRotLong, turned) << "the slider, not the globe";
    engine.mTilt = 0.0;
    drag(centreOf("KippSlider"), QPoint(50, 0));
    EXPECT_GT(engine.mTilt, 0.0);
    EXPECT_LE(engine.mTilt, 75.0);
    EXPECT_TRUE(widget.GuiInterface()->ActiveSlider().empty());

    // Hovering lights a control and puts it out again; a move over empty space draws nothing.
    MoveTo(widget, QPoint(400, 400));
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    MoveTo(widget, menu);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW)) << "over the control";
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    MoveTo(widget, QPoint(400, 400));
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW)) << "off the control";
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    MoveTo(widget, QPoint(402, 400));
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_REDRAW));

    widget.MainDialog()->hide();
    Press(widget, menu);
    EXPECT_TRUE(widget.MainDialog()->isVisible());

    // Beside the controls (and the main menu) the press drags the globe.
    widget.MainDialog()->hide();
    const double before = engine.mRotLong;
    drag(QPoint(400, 400), QPoint(100, 0));
    EXPECT_NE(engine.mRotLong, before);
}

// The dialogs over the globe take the pointer: the first visible one of their order whose
// frame (with 20 pixels above and below) holds the point; a press there leaves the globe.
TEST_F(MainWidget, DialogsOverTheGlobeTakeThePointer)
{
    {
        CQGL_VelmoraRavave bare;
        EXPECT_TRUE(bare.ScreenDialogs().empty());
        EXPECT_FALSE(bare.InDialog(10, 10)) << "no dialogs yet";
    }
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQtStandardDialog *menu = widget.MainDialog();
    CQtStandardDialog *tools = widget.WerkzeugeDialog();
    CQtStandardDialog *legend = widget.LegendDialog();
    ASSERT_TRUE(menu && tools && legend);
    widget.SearchInput()->hide();

    // The menu at the left, the tools over its right edge, the legend alone to the right.
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    menu->move(origin + QPoint(100, 80));
    menu->show();
    const QRect m = menu->frameGeometry();
    tools->move(QPoint(m.right() - 40, m.top() + 60));
    tools->show();
    const QRect t = tools->frameGeometry();
    legend->move(QPoint(t.right() + 150, m.top() + 100));
    legend->show();
    const QRect l = legend->frameGeometry();
    QApplication::processEvents();
    ASSERT_EQ(menu->frameGeometry(), m);
    ASSERT_GT(t.right(), m.right());
    const auto local = [&widget](int x, int y) { return widget.mapFromGlobal(QPoint(x, y)); };
    const int midY = l.top() + l.height() / 2;
    const struct {
        QPoint at;
        CQtStandardDialog *dialog;
        const char *what;
    } cases[] = {
        {local(m.right() - 10, t.top() + 10), menu, "menu and tools overlap: the menu comes first"},
        {local(t.right() - 5, t.top() + 10), tools, "the tools beside the menu"},
        {local(l.left() + 10, l.top() - 15), legend, "15 px above"},
        {local(l.left() + 10, l.top() - 20), legend, "20 px above"},
        {local(l.left() + 10, l.top() - 21), nullptr, "21 px above"},
        {local(l.left() + 10, l.top() + l.height() + 20), legend, "20 px below"},
        {local(l.left() + 10, l.top() + l.height() + 21), nullptr, "21 px below"},
        {local(l.left() - 1, midY), nullptr, "left of the frame"},
        {local(l.left() + l.width(), midY), legend, "the right edge"},
        {local(l.left() + l.width() + 1, midY), nullptr, "right of the frame"},
        {local(l.left() - 1, l.top() - 15), nullptr, "above, but left of the frame"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(widget.DialogAt(c.at.x(), c.at.y()), c.dialog) << c.what;
        EXPECT_EQ(widget.InDialog(c.at.x(), c.at.y()), c.dialog != nullptr) << c.what;
    }
    menu->hide();
    EXPECT_EQ(widget.DialogAt(cases[0].at.x(), cases[0].at.y()), tools) << "a hidden dialog is passed over";
    legend->hide();
    EXPECT_FALSE(widget.InDialog(cases[2].at.x(), cases[2].at.y()));
    legend->show();

    // A drag that begins in the strip above a dialog turns nothing; beside it the globe turns.
    const auto drag = [&widget](const QPoint &from) {
        // The pointer comes to the place first, as a real one does: the press acts where it is.
        QMouseEvent arrive(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &arrive);
        QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        // Upwards, away from the dialog: a move over a dialog is the dialog's too.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(0, -100), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, from + QPoint(0, -100), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&widget, &release);
    };
    const double longitude = engine.mRotLong;
    const double latitude = engine.mRotLati;
    drag(cases[2].at);
    EXPECT_DOUBLE_EQ(engine.mRotLong, longitude);
    EXPECT_DOUBLE_EQ(engine.mRotLati, latitude);
    drag(cases[4].at);
    EXPECT_NE(engine.mRotLati, latitude) << "21 px above the dialog is the globe's";
}

// The start leaves the tools dialog unmade; the first use makes it in the language of that
// moment.
TEST_F(MainWidget, TheToolsDialogIsMadeAtItsFirstUseInTheLanguageOfThatMoment)
{
    ASSERT_NO_FATAL_FAILURE(LinkSampleTextsSymbolsAndIcons());
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    const auto made = [] {
        const std::vector<CQtStandardDialog *> &dialogs = CDialogRegistry::Instance().Dialogs();
        return std::any_of(dialogs.begin(), dialogs.end(),
                           [](CQtStandardDialog *d) { return qobject_cast<CQtWerkzeugeDialog *>(d) != nullptr; });
    };
    EXPECT_FALSE(made()) << "the start does not make it";
    // What the dialog says: its labels, buttons and group titles.
    const auto says = [](const QWidget &dialog) {
        QStringList all;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            all << label->text();
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            all << button->text();
        for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
            all << box->title();
        return all;
    };
    widget.SlotChangeLanguage(ELANGUAGE_ENGLISH);
    // Opened from the menu's tools button, the first time in the run straight on the pen.
    widget.SlotShowToolMenu();
    ASSERT_TRUE(made());
    CQtWerkzeugeDialog *tools = widget.WerkzeugeDialog();
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->Ui().tabWidget->currentIndex(), int(ETABTOOLPAGE_PEN));
    // It spoke English from the start: a switch to German changes what it says, and the switch
    // back gives the same texts as at its making.
    const QStringList atMaking = says(*tools);
    widget.SlotChangeLanguage(ELANGUAGE_GERMAN);
    EXPECT_NE(says(*tools), atMaking);
    widget.SlotChangeLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(says(*tools), atMaking);
    EXPECT_GT(tools->Ui().listSymbols->count(), 0) << "with the engine's symbols";
}

// The tools dialog is opened by the panel's tools button; every dialog with texts follows a
// change of language, those made later too.
TEST_F(MainWidget, ToolsDialogAndTheLanguageOfTheDialogs)
{
    ASSERT_NO_FATAL_FAILURE(LinkSampleTextsSymbolsAndIcons());
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CQtWerkzeugeDialog *tools = widget.WerkzeugeDialog();
    ASSERT_NE(tools, nullptr);
    EXPECT_FALSE(tools->isVisible());
    // Its objects page lists the engine's symbols.
    tools->SetCurrentIndex(ETABTOOLPAGE_OBJECTS);
    EXPECT_GT(tools->Ui().listSymbols->count(), 0);
    tools->SetCurrentIndex(ETABTOOLPAGE_CURSOR);

    widget.ShowMainDialog();
    ASSERT_TRUE(widget.MainDialog()->isVisible());
    const QRect button = Placement("ToolsButton");
    ASSERT_FALSE(button.isNull());
    Press(widget, button.center());
    EXPECT_TRUE(tools->isVisible());
    EXPECT_FALSE(widget.MainDialog()->isVisible()) << "the palette takes the menu's place";
    // The dialog works the widget: a stroke width reaches the drawing tool.
    tools->SetCurrentIndex(ETABTOOLPAGE_PEN);
    EXPECT_EQ(widget.GuiInterface()->GetToolMode(), tools->GetToolMode());
    Press(widget, Placement("MenuButton").center());
    EXPECT_TRUE(widget.MainDialog()->isVisible());
    EXPECT_FALSE(tools->isVisible()) << "and gives it back";

    // Dialogs made after the start: the keyboard once, with the widget's language.
    EXPECT_EQ(widget.KeyboardMini(), nullptr);
    widget.InitMiniKeyboard();
    CQtKeyboardMini *keyboard = widget.KeyboardMini();
    ASSERT_NE(keyboard, nullptr);
    widget.InitMiniKeyboard();
    EXPECT_EQ(widget.KeyboardMini(), keyboard);
    EXPECT_FALSE(keyboard->isVisible());
    widget.SlotActivateNightGlobe();
    widget.SlotDeactivateNightGlobe();
    widget.SlotBundeslandDialog();
    widget.BundeslandDialog()->close();

    // What a dialog says: its labels, buttons, group titles and tab names.
    const auto texts = [](const QWidget *dialog) {
        QStringList all;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            all << label->text();
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            all << button->text();
        for (const QGroupBox *box : dialog->findChildren<QGroupBox *>())
            all << box->title();
        for (const QTabWidget *tabs : dialog->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                all << tabs->tabText(i) << tabs->tabToolTip(i);
        return all;
    };
    const std::vector<CQtStandardDialog *> speaking = {keyboard,   widget.MainDialog(),  tools,
                                                       widget.MapsControl(), widget.NightDialog(),
                                                       widget.BundeslandDialog()};
    std::vector<QStringList> german;
    for (CQtStandardDialog *dialog : speaking) {
        ASSERT_NE(dialog, nullptr);
        german.push_back(texts(dialog));
    }
    widget.SlotChangeLanguage(ELANGUAGE_ENGLISH);
    const std::vector<CQtStandardDialog *> dialogs = widget.LanguageDialogs();
    for (size_t i = 0; i < speaking.size(); ++i) {
        EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), speaking[i]), 1) << speaking[i]->metaObject()->className();
        // Reached: it shows other texts, or (where the sample has no English for it) knows.
        EXPECT_TRUE(texts(speaking[i]) != german[i] || speaking[i]->mLanguage == ELANGUAGE_ENGLISH)
            << speaking[i]->metaObject()->className();
        // A text the interface texts lack shows as "?".
        EXPECT_FALSE(german[i].contains(QStringLiteral("?"))) << speaking[i]->metaObject()->className();
        EXPECT_FALSE(texts(speaking[i]).contains(QStringLiteral("?"))) << speaking[i]->metaObject()->className();
    }
    for (CQtStandardDialog *dialog : {static_cast<CQtStandardDialog *>(widget.LegendDialog()),
                                      static_cast<CQtStandardDialog *>(widget.SearchResults()),
                                      static_cast<CQtStandardDialog *>(widget.SearchInput())})
        EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), dialog), 1) << dialog->metaObject()->className();
    // The network settings window is no dialog of that list, and follows all the same.
    widget.ProxySettings()->SlotProxySettings();
    EXPECT_EQ(widget.ProxySettings()->ProxyDialog()->mLanguage, ELANGUAGE_ENGLISH);
    widget.ProxySettings()->ProxyDialog()->hide();
    widget.SlotChangeLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(widget.ProxySettings()->ProxyDialog()->mLanguage, ELANGUAGE_GERMAN);
    EXPECT_EQ(texts(keyboard), german[0]);
}

// The language the user chose last governs the whole start, whatever the configuration
// names: the interface texts, the engine's labels, Qt's own texts, the dialogs made with the
// widget (also after the language change Qt posts for its catalogue) and those made later.
TEST_F(MainWidget, StartsWhollyInTheStoredLanguage)
{
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("strings.tabsv"));
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("translations"));
    struct Case {
        const char *configured;
        int stored;
        ELanguage language;
        const char *search;
        const char *endless;
        bool qtInGerman;
    };
    for (const Case &c : {Case{"GER", 1, ELANGUAGE_ENGLISH, "Search...", "Endless", false},
                          Case{"ENG", 0, ELANGUAGE_GERMAN, "Suchen...", "Endlos", true}}) {
        SCOPED_TRACE(c.configured);
        // The start copies the configuration into the user's folder once.
        QFile::remove(SettingsFile("config3.txt"));
        WriteFile(mResources + QStringLiteral("/daten/config3.txt"),
                  QByteArray("ATLASCODE\tINT\t570280\nLOCALMAPS\tINT\t1\nGLOBESERVER\tSTR\t127.0.0.1\nLANGUAGE\tSTR\t")
                      + c.configured + '\n');
        ASSERT_TRUE(CG3D_Vars::SaveVarInt("LANGUAGE", c.stored));
        CQGL_VelmoraRavave &widget = Show();
        Frame(0);
        Frame(2000);
        ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
        // What Qt posted while the widget started has arrived.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();

        EXPECT_EQ(CStr::Language(), c.language);
        EXPECT_EQ(widget.Engine()->mLanguage, int(c.language));
        EXPECT_EQ(widget.GuiInterface()->Language(), int(c.language));
        EXPECT_EQ(widget.SearchInput()->lineEditSuche->placeholderText(), QString::fromUtf8(c.search));
        CQtTabDialog &menu = *widget.MainDialog();
        EXPECT_EQ(menu.GetTabWidget()->tabText(0), QString::fromUtf8(CStr::t(3)));
        EXPECT_EQ(menu.Ui().radioButtonLangEng->isChecked(), c.language == ELANGUAGE_ENGLISH);
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        EXPECT_EQ(undo != QStringLiteral("&Undo"), c.qtInGerman) << undo.toStdString();
        CQtFlypathDialog *flypath = widget.FlypathDialog();
        ASSERT_NE(flypath, nullptr);
        EXPECT_EQ(flypath->pushButtonSave->text(), QString::fromUtf8(CStr::t(165)));
        EXPECT_EQ(flypath->checkBoxEndless->text(), QString::fromUtf8(c.endless));
        mWidget.reset();
        GlobalSetInitStage(EINITSTAGE_NONE);
        mNow = 0;
    }
    // Both texts differ between the languages, or the checks above would prove nothing.
    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    const QString english = QString::fromUtf8(CStr::t(3));
    CStr::SetLanguage(ELANGUAGE_GERMAN);
    EXPECT_NE(english, QString::fromUtf8(CStr::t(3)));
}

// The caches that grow with use and the tile pool take their bounds from the settings, the defaults without
// them or for a value that would mean no bound, and the settings keep them for the next start.
TEST_F(MainWidget, CacheBoundsComeFromTheSettings)
{
    struct Case {
        const char *settings;
        size_t towns;
        int64_t megabytes;
        int64_t mapMegabytes;
        int poolSlots;
    };
    const size_t towns = CG3D_TownEngine::kDefaultMaxTowns;
    const int64_t megabytes = CSegmentCache::kDefaultMaxBytes >> 20;
    const int64_t mapMegabytes = CFileCache::kDefaultMaxBytes >> 20;
    const int defaultSlots = COsmApi::kDefaultPoolSize;
    for (const Case &c :
         {Case{"", towns, megabytes, mapMegabytes, defaultSlots},
          Case{"TownCacheSize\tINT\t5000\nTileCacheMegabytes\tINT\t64\nMapCacheMegabytes\tINT\t32\n"
               "TilePoolSize\tINT\t300\n",
               5000, 64, 32, 300},
          Case{"TownCacheSize\tINT\t0\nTileCacheMegabytes\tINT\t-5\nMapCacheMegabytes\tINT\t0\nTilePoolSize\tINT\t0\n",
               towns, megabytes, mapMegabytes, defaultSlots},
          Case{"TilePoolSize\tINT\t100000\n", towns, megabytes, mapMegabytes, COsmApi::kMaxPoolSize}}) {
        SCOPED_TRACE(c.settings);
        QFile::remove(SettingsFile("settings3.txt"));
        WriteFile(mResources + QStringLiteral("/daten/settings3.txt"), QByteArray("Landscape\tINT\t1\n") + c.settings);
        CQGL_VelmoraRavave &widget = Show();
        Frame(0);
        ASSERT_NE(widget.Engine(), nullptr);
        EXPECT_EQ(widget.Engine()->mTownEngine->MaxTowns(), c.towns);
        EXPECT_EQ(widget.Engine()->OsmTiles()->TileCacheMaxBytes(), c.megabytes << 20);
        EXPECT_EQ(widget.Engine()->GetDocumentInfo()->Cache().MaxBytes(), c.mapMegabytes << 20);
        EXPECT_EQ(widget.Engine()->OsmTiles()->PoolSize(), c.poolSlots);
        ASSERT_TRUE(widget.WriteSettings());
        CConfig written;
        ASSERT_TRUE(written.ReadConfig(QFile::encodeName(SettingsFile("settings3.txt")).constData()));
        int value = 0;
        EXPECT_TRUE(written.Get("TownCacheSize", &value) && size_t(value) == c.towns) << value;
        EXPECT_TRUE(written.Get("TileCacheMegabytes", &value) && value == c.megabytes) << value;
        EXPECT_TRUE(written.Get("MapCacheMegabytes", &value) && value == c.mapMegabytes) << value;
        EXPECT_TRUE(written.Get("TilePoolSize", &value) && value == c.poolSlots) << value;
        mWidget.reset();
        GlobalSetInitStage(EINITSTAGE_NONE);
        mNow = 0;
    }
}

// The start view and the link mode come from the settings; a value no view or link can have
// (a damaged or hand-edited file) leaves a globe that is drawn upright with its texture, not a
// black window or one upside down. The menu's link choice is the one a town click follows and
// the one kept for the next start.
TEST_F(MainWidget, StartViewAndLinkModeFromTheSettings)
{
    struct Case {
        const char *settings;
        int landscape;
        double rotLong;
        double rotLati;
        int linkMode;
    };
    const Case cases[] = {
        {"Landscape\tINT\t0\nLongitude\tDBL\t-100\nLatitude\tDBL\t-20\nLinkMode\tINT\t4\n", 0, -100, -20, 4},
        {"Landscape\tINT\t7\nLongitude\tDBL\t260\nLatitude\tDBL\t123\nLinkMode\tINT\t0\n", 1, -100, 85, 1},
        {"Landscape\tINT\t-1\nLongitude\tDBL\t-1e400\nLatitude\tDBL\t-200\nLinkMode\tINT\t77\n", 1, 0, -85, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        QFile::remove(SettingsFile("settings3.txt"));
        WriteFile(mResources + QStringLiteral("/daten/settings3.txt"), c.settings);
        CQGL_VelmoraRavave &widget = Show();
        Frame(0);
        ASSERT_NE(widget.Engine(), nullptr);
        const CG3D_Engine &engine = *widget.Engine();
        EXPECT_EQ(int(engine.mLandscape), c.landscape);
        EXPECT_EQ(engine.mRotLati, c.rotLati);
        // 0: a longitude no view has, brought onto the globe wherever that puts it.
        EXPECT_TRUE(engine.mRotLong >= -180.0 && engine.mRotLong <= 180.0) << engine.mRotLong;
        if (c.rotLong != 0) {
            EXPECT_EQ(engine.mRotLong, c.rotLong);
        }
        EXPECT_EQ(int(widget.GuiInterface()->GetLinkMode()), c.linkMode);
        mWidget.reset();
        GlobalSetInitStage(EINITSTAGE_NONE);
        mNow = 0;
    }

    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_NE(widget.MainDialog(), nullptr);
    widget.ShowMainDialog();
    EXPECT_FALSE(widget.MainDialog()->Ui().radioButtonInterWeather->isChecked()) << "the stored mode is 1";
    widget.MainDialog()->Ui().radioButtonInterWeather->click();
    EXPECT_EQ(widget.GuiInterface()->GetLinkMode(), ELINKMODE_WEATHER);
    ASSERT_TRUE(widget.WriteSettings());
    CConfig written;
    ASSERT_TRUE(written.ReadConfig(QFile::encodeName(SettingsFile("settings3.txt")).constData()));
    int value = 0;
    EXPECT_TRUE(written.Get("LinkMode", &value) && value == ELINKMODE_WEATHER) << value;
}

// The whiteboard hides the pointer unless the menu's pointer option, kept in the variables,
// asks for it; the option is in force from the start.
TEST_F(MainWidget, TheWhiteboardPointerFollowsTheMenuOption)
{
    CG3D_Vars::SaveVarInt("SHOWMOUSE", 1);
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    EXPECT_TRUE(GlobalShowCursorWhiteboard);
    widget.mSmartGuiMode = 1;
    widget.SetArrowCursor();
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
    GlobalShowCursorWhiteboard = false;
    widget.SetArrowCursor();
    EXPECT_EQ(widget.cursor().shape(), Qt::BlankCursor);
    widget.mSmartGuiMode = 0;
    widget.SetArrowCursor();
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

// The map lines of the view centre over the lower left, and a press on one.
TEST_F(MainWidget, MapLinesOfTheViewCentre)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    CG3D_Engine &engine = *widget.Engine();
    engine.mAbstandErde = 3000.0;
    engine.mFrontLong = 10.0;
    engine.mFrontLati = 50.0;
    CG3D_Engine::ClearMapInfoVec();
    SMapInfoFile europe{"Europa", "Staaten", "570310_020_1.kmz", 72.0, 34.0, 40.0, -25.0};
    SMapInfoFile germany{"Deutschland", "Relief", "570310_012_1.kmz", 55.0, 47.0, 15.0, 5.0};
    SMapInfoFile america{"Amerika", "Staaten", "570310_090_1.kmz", 70.0, 10.0, -50.0, -170.0};
    for (const SMapInfoFile &file : {europe, germany, america})
        GlobalMapInfoVec().push_back(file);

    widget.CalcMapInsideStrings();
    EXPECT_TRUE(CQGL_VelmoraRavave::StaticMapInsideStrings().empty()) << "only while the switch is on";
    EXPECT_EQ(CQGL_VelmoraRavave::ClickInsideRect(20, 90), -1);
    Frame(2016);
    const QImage off = widget.grabFrameBuffer();

    GlobalMapInfo = true;
    widget.CalcMapInsideStrings();
    const auto &lines = CQGL_VelmoraRavave::StaticMapInsideStrings();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Europa: Staaten");
    EXPECT_EQ(lines[1].kmzFile, "570310_012_1.kmz");
    struct {
        int x, y, line;
    } const presses[] = {{8, 84, 0}, {200, 100, 0}, {100, 101, 1}, {100, 116, 1}, {100, 117, -1},
                         {7, 90, -1}, {201, 90, -1}, {100, 83, -1}};
    for (const auto &press : presses)
        EXPECT_EQ(CQGL_VelmoraRavave::ClickInsideRect(press.x, press.y), press.line) << press.x << "," << press.y;
    EXPECT_TRUE(widget.TestMapInfoClicked(20, 90));
    EXPECT_FALSE(widget.TestMapInfoClicked(20, 130));
    Frame(2032);
    const QImage on = widget.grabFrameBuffer();
    // Line i stands on y = height - (84 + 16 i) upwards, which is 84 + 16 i from the top, over
    // the rectangle a press hits.
    EXPECT_GT(DifferingPixels(on, off, QRect(8, 100 - 13, 190, 14)), 20);
    EXPECT_GT(DifferingPixels(on, off, QRect(8, 116 - 13, 190, 14)), 20);
    EXPECT_EQ(DifferingPixels(on, off, QRect(8, 132 - 12, 190, 10)), 0);
    GlobalMapInfo = false;
    CG3D_Engine::ClearMapInfoVec();
    CQGL_VelmoraRavave::StaticMapInsideStrings().clear();
}

// A held modifier acts at the press, again after 53 ticks and then every 13, until released;
// a new traffic sign brings the view down; the fly-path dialog asks for the server's list.
TEST_F(MainWidget, HeldModifierTrafficSignAndFlypathList)
{
    UseStandIn();
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();

    const double start = engine.mRotLong;
    widget.SlotStartHoldAction(EMODIFY_MOVE_LEFT);
    const double step = engine.mRotLong - start;
    EXPECT_NE(step, 0.0) << "the press acts at once";
    for (int i = 0; i < 51; ++i)
        widget.SlotTimer50hz();
    EXPECT_DOUBLE_EQ(engine.mRotLong - start, step);
    widget.SlotTimer50hz();
    widget.SlotTimer50hz();
    EXPECT_NEAR(engine.mRotLong - start, 2 * step, 1e-9);
    widget.SlotModifierButtonReleased();
    for (int i = 0; i < 20; ++i)
        widget.SlotTimer50hz();
    EXPECT_NEAR(engine.mRotLong - start, 2 * step, 1e-9);

    // The detail region decides how close a new traffic sign brings the view.
    engine.mFrontLong = 10.0;
    engine.mFrontLati = 50.0;
    EXPECT_DOUBLE_EQ(CQGL_VelmoraRavave::TrafficSignDistanceKm(engine), 1.0);
    engine.mFrontLong = 30.0;
    EXPECT_DOUBLE_EQ(CQGL_VelmoraRavave::TrafficSignDistanceKm(engine), 15.0);
    engine.mFrontLati = 46.526382;
    engine.mFrontLong = 2.437195;
    EXPECT_DOUBLE_EQ(CQGL_VelmoraRavave::TrafficSignDistanceKm(engine), 1.0) << "bounds inside";

    const int before = int(mServer.Requests().size());
    widget.SlotShowFlypathDialog();
    ASSERT_NE(widget.FlypathDialog(), nullptr);
    EXPECT_TRUE(widget.FlypathDialog()->isVisible());
    EXPECT_FALSE(widget.mFlyPathRunning);
    ASSERT_TRUE(WaitFor([&] { return int(mServer.Requests().size()) > before; }));
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_NONE);
    widget.SlotPauseFlugModus();
    EXPECT_TRUE(widget.mFlyPathRunning);
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_FLY);
    widget.SlotPauseFlugModus();
    EXPECT_FALSE(widget.mFlyPathRunning);
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_PAUSE);
    widget.SlotCancelFlugModus();
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_STOP);
    EXPECT_EQ(widget.GuiInterface()->GetToolMode(), TOOLMODE_FLUGPFAD);
    widget.SlotCloseFlugDialog();
    EXPECT_FALSE(widget.FlypathDialog()->isVisible());
    widget.SlotCloseFlypathDialog();
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_NONE);
    EXPECT_EQ(widget.GuiInterface()->GetToolMode(), TOOLMODE_CURSOR);
}

namespace {

int MapListRequestsFor(const CGlobeServer &server, const char *isbn)
{
    int n = 0;
    for (const CGlobeServer::SRequestRecord &request : server.Requests())
        n += request.mLine.contains(QByteArray("/xml/?ISBN=") + isbn);
    return n;
}

QString MapListWaitText(ELanguage language)
{
    return QString::fromUtf8(language == ELANGUAGE_ENGLISH ? "Loading the map list …" : "Die Kartenliste wird geladen …");
}

// The server's version reply as far as the atlas editions go: the two standard editions.
const char kTwoEditions[] = "VERSION\t3003\n"
                            "ATINF\t0\t1\t570310\th\t978-0-00-570310-0\tSchulatlas\tWeltatlas\n"
                            "ATINF\t0\t2\t570260\th\t978-0-00-570260-0\tGrundschule\tGrundschulatlas\n";

} // namespace

// With "LOCALMAPS" the map list is the resource folder's file, offered once for the two
// standard editions when the server named none for the user.
TEST_F(MainWidget, TheLocalMapListStandsInForTheServers)
{
    WriteFile(mResources + QStringLiteral("/daten/maplist.xml"), kTwoVariantList);
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    ASSERT_TRUE(engine.ParseVersionInfo(kTwoEditions, unsigned(sizeof kTwoEditions - 1)));
    ASSERT_TRUE(widget.AtlasCodes().empty());
    CQtTabDialog &menu = *widget.MainDialog();

    widget.SlotActivateMaps();
    EXPECT_TRUE(widget.NetworkMaps()->mFileListReceived);
    ASSERT_EQ(menu.Ui().atlasBox->count(), 2);
    EXPECT_EQ(menu.Ui().atlasBox->itemText(0), QStringLiteral("Weltatlas"));
    EXPECT_EQ(menu.Ui().atlasBox->itemText(1), QStringLiteral("Grundschulatlas"));
    EXPECT_EQ(menu.Ui().VelmoraMapsTableWidgetA->rowCount(), 1) << "the file's map, one row for its variants";
    EXPECT_TRUE(widget.ActionDeq().empty());
    EXPECT_FALSE(widget.WaitMessage()->isVisible());

    // Once it is there, asking again changes nothing.
    menu.Ui().atlasBox->clear();
    widget.SlotActivateMaps();
    EXPECT_EQ(menu.Ui().atlasBox->count(), 0);
}

// A server that cannot be reached is named once on the globe; the map list then stops
// "loading" and says why, and the next look at it asks the server again.
TEST_F(MainWidget, AnAbsentServerIsNamedAndNothingWaitsForIt)
{
    UseStandIn();
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("strings.tabsv"));
    mServer.Stop();
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
    const QString host = QString::fromStdString(mHost);
    ASSERT_TRUE(WaitFor([&] { return widget.MessageText().contains(host); }));
    EXPECT_TRUE(widget.MessageText().contains(QStringLiteral("nicht erreichbar"))) << widget.MessageText().toStdString();
    EXPECT_FALSE(widget.Network()->mVersionInfoLoaded);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);

    widget.SlotActivateMaps();
    EXPECT_EQ(widget.WaitMessage()->labelMessage->text(), MapListWaitText(ELANGUAGE_GERMAN));
    ASSERT_TRUE(WaitFor([&] { return widget.ActionDeq().empty(); })) << "the list is not awaited for ever";
    EXPECT_TRUE(widget.WaitMessage()->isVisible());
    const QString shown = widget.WaitMessage()->labelMessage->text();
    EXPECT_TRUE(shown.contains(host) && shown.contains(QStringLiteral("nicht erreichbar"))) << shown.toStdString();
    EXPECT_NE(widget.cursor().shape(), Qt::BusyCursor);

    // Back again: the next look at the list finds it.
    ASSERT_TRUE(mServer.Listen(quint16(std::stoi(mHost.substr(mHost.find(':') + 1)))));
    widget.SlotActivateMaps();
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    EXPECT_TRUE(WaitFor([&] { return widget.ActionDeq().empty() && !widget.WaitMessage()->isVisible(); }));
    EXPECT_EQ(VersionRequests(mServer), 1);
}

// A server whose version answer is empty names no edition, so no map list can come: the
// map list does not wait for one for ever but says why, and the next look asks again.
TEST_F(MainWidget, AVersionAnswerThatCannotBeReadLeavesNothingWaiting)
{
    UseStandIn();
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("strings.tabsv"));
    CGlobeServer::SFault empty;
    empty.mKind = CGlobeServer::FAULT_EMPTY;
    mServer.SetFault("/cgi-bin/version41.pl", empty);
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
    ASSERT_TRUE(WaitFor([&] { return VersionRequests(mServer) >= 1; }));
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    ASSERT_FALSE(widget.Network()->mVersionInfoLoaded);

    widget.SlotActivateMaps();
    EXPECT_EQ(widget.WaitMessage()->labelMessage->text(), MapListWaitText(ELANGUAGE_GERMAN));
    ASSERT_TRUE(WaitFor([&] { return widget.ActionDeq().empty(); })) << "the list is not awaited for ever";
    EXPECT_TRUE(widget.WaitMessage()->isVisible());
    const QString shown = widget.WaitMessage()->labelMessage->text();
    EXPECT_TRUE(shown.contains(QString::fromStdString(mHost)) && shown.contains(QStringLiteral("nicht lesbar")))
        << shown.toStdString();
    EXPECT_NE(widget.cursor().shape(), Qt::BusyCursor);

    // The server mended: the next look at the list asks for the version and gets the list.
    mServer.SetFault("/cgi-bin/version41.pl", CGlobeServer::SFault());
    widget.SlotActivateMaps();
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    EXPECT_TRUE(WaitFor([&] { return widget.ActionDeq().empty() && !widget.WaitMessage()->isVisible(); }));
}

// The stand-in stopped while the globe stands idle: nothing else asks the server, so the
// globe's own look at it finds it gone and says so, once; started again, it is named back.
TEST_F(MainWidget, AServerThatGoesAwayMidRunIsNamedOnceAndSoIsItsReturn)
{
    UseStandIn();
    CQGL_VelmoraRavave &widget = Show();
    ASSERT_NO_FATAL_FAILURE(RunWithTheStandInsLists(widget));
    widget.Network()->WatchServer(200);
    const QString host = QString::fromStdString(mHost);
    const quint16 port = mServer.serverPort();
    mServer.Stop();
    ASSERT_TRUE(WaitFor([&] { return widget.MessageText().contains(QStringLiteral("nicht erreichbar")); }))
        << widget.MessageText().toStdString();
    EXPECT_TRUE(widget.MessageText().contains(host)) << widget.MessageText().toStdString();
    EXPECT_GT(widget.MessageCountdown(), 0);
    // The looks that follow find it still gone and say nothing more.
    widget.ShowMessage(QString(), 0);
    WaitFor([] { return false; }, 1000);
    EXPECT_EQ(widget.MessageText(), QString());

    ASSERT_TRUE(mServer.Listen(port));
    ASSERT_TRUE(WaitFor([&] { return widget.MessageText().contains(QStringLiteral("wieder erreichbar")); }))
        << widget.MessageText().toStdString();
    EXPECT_TRUE(widget.MessageText().contains(host)) << widget.MessageText().toStdString();
    EXPECT_GT(widget.MessageCountdown(), 0);
}

// From the server: the menu at once while the edition's list is there; otherwise the wait
// box, one request and the menu queued for its answer; nothing waits for an edition the
// server does not offer.
TEST_F(MainWidget, TheServersMapListIsAskedForWhileItIsMissing)
{
    UseStandIn();
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("strings.tabsv"));
    CQGL_VelmoraRavave &widget = Show();
    ASSERT_NO_FATAL_FAILURE(RunWithTheStandInsLists(widget));
    CQtTabDialog &menu = *widget.MainDialog();
    menu.hide();
    // A list the start asked for may still be on its way to the server: counted once the
    // count has stood still for half a second.
    int asked = MapListRequests(mServer);
    for (int still = 0; still < 5;) {
        WaitFor([] { return false; }, 100);
        const int now = MapListRequests(mServer);
        still = now == asked ? still + 1 : 0;
        asked = now;
    }

    widget.SlotActivateMaps();
    EXPECT_TRUE(widget.WaitMessage()->isVisible());
    EXPECT_EQ(widget.WaitMessage()->labelMessage->text(), MapListWaitText(ELANGUAGE_GERMAN));
    EXPECT_EQ(widget.cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(widget.ActionDeq(), std::deque<int>{EACTION_SHOW_DIALOG});
    ASSERT_TRUE(WaitFor([&] { return widget.ActionDeq().empty(); }));
    EXPECT_EQ(MapListRequests(mServer), asked + 1);
    EXPECT_EQ(MapListRequestsFor(mServer, "978-0-00-570310-0"), MapListRequests(mServer));
    EXPECT_TRUE(menu.isVisible()) << "the answer runs the queued menu";
    EXPECT_FALSE(widget.WaitMessage()->isVisible());

    // The list is there: the menu comes at once with the server's editions, nothing is asked.
    menu.hide();
    menu.Ui().atlasBox->clear();
    widget.NetworkMaps()->mFileListReceived = true;
    widget.SlotActivateMaps();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.Ui().atlasBox->count(), int(widget.AtlasCodes().size()));
    EXPECT_GE(menu.Ui().atlasBox->count(), 1);
    EXPECT_TRUE(widget.ActionDeq().empty());

    // An edition the server does not offer: nothing is asked and nothing waits.
    widget.NetworkMaps()->mFileListReceived = false;
    widget.mUserAtlascode = 123456;
    widget.SlotActivateMaps();
    EXPECT_TRUE(widget.ActionDeq().empty());
    EXPECT_FALSE(widget.WaitMessage()->isVisible());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    // Every list asked for is the offered edition's. (Under heavy load a second request for it
    // has been seen here now and then; where it comes from is not known yet.)
    EXPECT_EQ(MapListRequestsFor(mServer, "978-0-00-570310-0"), MapListRequests(mServer));
}

// A main widget made after an earlier one of the same process (a new window, or the next
// test of a test program) starts as the first did: the interface texts are not appended to
// their table again, its menu's atlas list is filled by its own first queued menu, and the
// night globe and the in-view interface made in the earlier widget's context went with that
// widget (the earlier interface's textures, deleted later, took the new one's names with them:
// white blocks for every picture and glyph).
TEST_F(MainWidget, ASecondMainWidgetOfTheProcessStartsAsTheFirst)
{
    UseStandIn();
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("strings.tabsv"));
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("nighttime"));
    for (int widgetNumber : {1, 2}) {
        SCOPED_TRACE(widgetNumber);
        CQGL_VelmoraRavave &widget = Show();
        ASSERT_NO_FATAL_FAILURE(RunWithTheStandInsLists(widget));
        EXPECT_EQ(std::string(CStr::t(3001)), MapListWaitText(CStr::Language()).toStdString());

        // The controls' picture is a texture of this widget's context, of the picture's size.
        STexture controls;
        ASSERT_TRUE(widget.GuiInterface()->GetResTexture("Tab1", &controls));
        widget.makeCurrent();
        ASSERT_TRUE(glIsTexture(controls.mTexId)) << controls.mTexId;
        glBindTexture(GL_TEXTURE_2D, controls.mTexId);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, controls.mWidth);
        EXPECT_GT(width, 0);

        // The map list is the server's: opening the maps queues the menu until it is there.
        widget.SlotActivateMaps();
        ASSERT_EQ(widget.ActionDeq(), std::deque<int>{EACTION_SHOW_DIALOG});
        ASSERT_TRUE(WaitFor([&] { return widget.ActionDeq().empty(); }));
        EXPECT_GE(widget.AtlasCodes().size(), 1u);
        EXPECT_EQ(widget.MainDialog()->Ui().atlasBox->count(), int(widget.AtlasCodes().size()));

        widget.SlotActivateNightGlobe();
        Frame(2016);
        EXPECT_NE(CQGL_VelmoraRavave::NightGlobe(), nullptr);
        mWidget.reset();
        EXPECT_EQ(CQGL_VelmoraRavave::NightGlobe(), nullptr) << "its pictures and shader were the widget's";
        EXPECT_EQ(gResourceList, nullptr) << "its interface pictures and fonts were the widget's";
        GlobalSetInitStage(EINITSTAGE_NONE);
    }
}

// Choosing an edition: the one in use changes nothing; another sets the language by the
// edition, forgets the map list and asks for the new edition's.
TEST_F(MainWidget, EditionAndLanguage)
{
    WriteFile(mResources + QStringLiteral("/daten/maplist.xml"), kTwoVariantList);
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("strings.tabsv"));
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    ASSERT_TRUE(engine.ParseVersionInfo(kTwoEditions, unsigned(sizeof kTwoEditions - 1)));
    CQtTabDialog &menu = *widget.MainDialog();
    CQtLegendeDialog &legend = *widget.LegendDialog();

    widget.SlotChangeLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(widget.mLanguage, ELANGUAGE_ENGLISH);
    EXPECT_EQ(QString::fromUtf8(CStr::t(3001)), MapListWaitText(ELANGUAGE_ENGLISH));
    EXPECT_EQ(legend.mLanguage, ELANGUAGE_ENGLISH);
    EXPECT_EQ(legend.windowTitle(), QStringLiteral("Key"));
    EXPECT_EQ(widget.GuiInterface()->Language(), ELANGUAGE_ENGLISH);

    struct Case {
        unsigned code;
        ELanguage language;
        bool changed;
    };
    const int current = widget.mUserAtlascode;
    for (const Case c : {Case{unsigned(current), ELANGUAGE_ENGLISH, false}, Case{570300, ELANGUAGE_ENGLISH, true},
                         Case{570260, ELANGUAGE_GERMAN, true}, Case{570300, ELANGUAGE_ENGLISH, true}}) {
        SCOPED_TRACE(c.code);
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        engine.ClrFlag(EG3D_FLAG_NAVIGATING);
        widget.NetworkMaps()->mFileListReceived = false;
        menu.Ui().atlasBox->clear();
        widget.unsetCursor();
        widget.SlotSetAtlascode(c.code, 0);
        EXPECT_EQ(widget.mUserAtlascode, int(c.code));
        EXPECT_EQ(widget.mLanguage, c.language);
        EXPECT_EQ(QString::fromUtf8(CStr::t(3001)), MapListWaitText(c.language));
        EXPECT_EQ(legend.mLanguage, c.language);
        EXPECT_EQ(widget.GuiInterface()->Language(), c.language);
        EXPECT_EQ(engine.GetFlag(EG3D_FLAG_REDRAW), c.changed);
        EXPECT_EQ(engine.GetFlag(EG3D_FLAG_NAVIGATING), c.changed);
        // The local list of the new edition is read and offered at once.
        EXPECT_EQ(widget.NetworkMaps()->mFileListReceived, c.changed);
        EXPECT_EQ(menu.Ui().atlasBox->count(), c.changed ? 2 : 0);
        EXPECT_EQ(widget.cursor().shape(), c.changed ? Qt::BusyCursor : Qt::ArrowCursor);
    }
    EXPECT_EQ(legend.windowTitle(), QStringLiteral("Key"));
    widget.SlotSetAtlascode(570310, 0);
    EXPECT_EQ(legend.windowTitle(), QStringLiteral("Legende"));
}

// A height answer of the server, in metres as text, by what it was asked for.
TEST_F(MainWidget, HeightAnswers)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    ASSERT_EQ(engine.mLandscape, ELANDSCAPE_SATELLITE) << "the close distances of the satellite texture";
    using H = CQGL_VelmoraRavave;

    struct Case {
        int purpose;
        const char *answer;
        double startKm;
        CG3D_Position<double> target;
        double km;        // the camera's distance afterwards
        double groundKm;  // the engine's ground height afterwards
        bool moved;       // the view went to the target, the segments follow in 10 ticks
    };
    const Case cases[] = {
        {H::EHEIGHT_GROUND, "2500", 100, {}, 100, 2.5, false},
        {H::EHEIGHT_GROUND, "kein Wert", 100, {}, 100, 0.0, false},
        {H::EHEIGHT_GOTO, "1000", 100, {10.0, 50.0, 3.0}, 4.5, 1.0, true},
        {H::EHEIGHT_GOTO, "0", 100, {-70.0, -33.0, 0.0}, 0.5, 0.0, true},
        {H::EHEIGHT_MINIMUM, "2500", 2, {}, 4.0, 0.0, false},
        {H::EHEIGHT_MINIMUM, "1000", 1, {}, 1.5, 0.0, false},
        {H::EHEIGHT_MINIMUM, "2000", 1, {}, 2.5, 0.0, false},
        {H::EHEIGHT_MINIMUM, "2500", 10, {}, 10, 0.0, false},
        {3, "2500", 100, {}, 100, 0.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.purpose) + " " + c.answer);
        CG3D_Engine::SetLastHeightKm(0.0);
        engine.GotoPosition(0.0, 0.0);
        engine.SetAbstandErde(c.startKm);
        engine.mReloadCount = 0;
        widget.ExpectHeight(c.purpose, c.target);
        widget.SlotGetHeight(new QByteArray(c.answer));
        EXPECT_NEAR(engine.mAbstandErde, c.km, 1e-9);
        EXPECT_NEAR(CG3D_Engine::GetLastHeightKm(), c.groundKm, 1e-9);
        // The depth translation already counts the new ground.
        const double translate = engine.mDistTranslate;
        engine.CalcDistTranslate();
        EXPECT_DOUBLE_EQ(engine.mDistTranslate, translate);
        EXPECT_EQ(engine.mReloadCount, c.moved ? 10 : 0);
        if (c.moved) {
            EXPECT_NEAR(engine.mFrontLong, c.target.x, 1e-9);
            EXPECT_NEAR(engine.mFrontLati, c.target.y, 1e-9);
            EXPECT_NEAR(widget.GotoTarget().z, c.km, 1e-9) << "the distance above ground stays the target's";
        }
        if (c.moved || c.km != c.startKm) {
            EXPECT_NEAR(widget.GuiInterface()->ZoomSliderPos(),
                        CQGL_HRZ_Interface::ZoomSliderFor(engine.mAbstandErde, engine.mLandscape), 1e-9);
        }
    }
    CG3D_Engine::SetLastHeightKm(0.0);

    // The selected symbol takes the height; without a selection nothing happens.
    widget.ExpectHeight(H::EHEIGHT_SYMBOL);
    widget.SlotGetHeight(new QByteArray("2500"));
    ASSERT_NO_FATAL_FAILURE(LoadOneSymbol(engine));
    ASSERT_TRUE(engine.AddSymbol(2000, ESYMBOLTYPE_MATERIAL));
    CG3D_SymbolEntry *entry = engine.GetSelectedSymbolEntry();
    ASSERT_NE(entry, nullptr);
    widget.SlotGetHeight(new QByteArray("2500"));
    const double z = entry->mPos.z;
    engine.SetSelectedSymbolHeight(0.0);
    EXPECT_NE(entry->mPos.z, z);
    engine.SetSelectedSymbolHeight(2500.0);
    EXPECT_EQ(entry->mPos.z, z);
}

// The menu's go-to: the view to the position, and to its distance when one is given.
TEST_F(MainWidget, GoToAPositionOfTheMainMenu)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    auto *menuSearch = widget.MainDialog()->findChild<CQtTabSuche *>();
    ASSERT_NE(menuSearch, nullptr);
    struct Case {
        CG3D_Position<double> position;
        double km;
    };
    engine.SetAbstandErde(800.0);
    for (const Case c : {Case{{13.4, 52.5, 50.0}, 50.0}, Case{{-74.0, 40.7, 0.0}, 50.0}, Case{{151.2, -33.9, 3000.0}, 3000.0}}) {
        engine.mReloadCount = 0;
        emit menuSearch->SignalGotoPosition(c.position);
        EXPECT_NEAR(engine.mFrontLong, c.position.x, 1e-9);
        EXPECT_NEAR(engine.mFrontLati, c.position.y, 1e-9);
        EXPECT_NEAR(engine.mAbstandErde, c.km, 1e-9);
        EXPECT_EQ(engine.mReloadCount, 10);
        EXPECT_NEAR(widget.GuiInterface()->ZoomSliderPos(), CQGL_HRZ_Interface::ZoomSliderFor(c.km, engine.mLandscape),
                    1e-9);
    }
    // The control port's go-to moves nothing.
    widget.SlotGotoPositionDelayed({0.0, 0.0, 10.0});
    EXPECT_NEAR(engine.mFrontLong, 151.2, 1e-9);
}

// The legend of the atlas map: a picture of the server into the window and beside the map's
// files; anything else kept as "Legende_Error.html" and reported in the user's language.
TEST_F(MainWidget, LegendPictureOrErrorPage)
{
    UseStandIn();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("mapdata/570310/570310_020_1/"));
    WriteFile(folder + "570310_020_1.txt", "FILE\t570310_020_1_0_0\nDATE\t20240601\n");
    WriteFile(folder + "570310_020_1_0_0", "not a segment");
    QImage key(120, 90, QImage::Format_RGB32);
    key.fill(QColor(200, 30, 30));
    const QByteArray jpeg = EncodedImage(key, "JPEG", 90);
    WriteFile(folder + "legende.jpg", jpeg);
    mServer.SetRoot(root.path());
    QStringList boxes;
    GlobalSetBoxRunner([&](const SBoxRequest &box) {
        boxes << box.text;
        return 0;
    });

    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQtLegendeDialog &legend = *widget.LegendDialog();
    CQGL_HRZ_MapsXml &client = *widget.MapsXml();
    // The first version reply empties the map-file cache (no versions noted yet): the map
    // comes after it, as it does for a user.
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
    ASSERT_TRUE(client.GetSeglist(mHost.c_str(), "570310_020_1.kmz", true));
    ASSERT_TRUE(WaitFor([&] { return engine.KmzMap() == "570310_020_1"; }));

    widget.SlotMapLegende(true);
    EXPECT_TRUE(legend.isVisible());
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(legend.pos(), origin + QPoint(8, int(GlobalPanelHeight()) + 32));
    EXPECT_EQ(legend.WindowTitle->text(), QStringLiteral("570310_020_1 - Legende")) << "no map record: its file name";
    // With the map's record in the map control window the title names the map; a record of
    // another map does not.
    const struct {
        const char *kmz;
        QString title;
    } kRecords[] = {{"570310_020_1.kmz", QStringLiteral("Deutschland – Städte - Legende")},
                    {"570310_012_1a.kmz", QStringLiteral("570310_020_1 - Legende")}};
    for (const auto &record : kRecords) {
        CMapInfoXml map;
        map.mTitle = "Deutschland – Städte";
        map.mKmzName = record.kmz;
        widget.MapsControl()->SetDocument(&map);
        widget.SlotMapLegende(true);
        EXPECT_EQ(legend.WindowTitle->text(), record.title) << record.kmz;
        EXPECT_EQ(legend.windowTitle(), record.title) << record.kmz;
    }
    const QString stored = QString::fromStdString(engine.GetMapExtraFilename("legende.jpg"));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(stored).size() == jpeg.size(); })) << stored.toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    widget.SlotMapLegende(false);
    EXPECT_FALSE(legend.isVisible());
    widget.SlotMapLegende(true);
    widget.SlotLegendeDialogClosed();
    EXPECT_FALSE(legend.isVisible());

    const QString errorPage = QString::fromStdString(engine.mPaths.mTemp) + QStringLiteral("/Legende_Error.html");
    struct Case {
        ELanguage language;
        const char *box;
    };
    for (const Case c : {Case{ELANGUAGE_GERMAN, "Legende kann nicht geladen werden"},
                         Case{ELANGUAGE_ENGLISH, "Cannot load key"}}) {
        SCOPED_TRACE(c.box);
        boxes.clear();
        QFile::remove(errorPage);
        widget.mLanguage = c.language;
        const QByteArray page = QByteArray("<html>") + c.box + "</html>";
        widget.SlotLegendeRead(new QByteArray(page));
        EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.box)});
        QFile kept(errorPage);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), page);
    }
    GlobalSetBoxRunner({});
}

// The relief profiles: the scale and the switch, with the shown atlas map loaded again.
TEST_F(MainWidget, ReliefProfilesAndTheirScale)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQtTabDialog &menu = *widget.MainDialog();
    engine.ParseMapXml(kTwoVariantList, unsigned(sizeof kTwoVariantList - 1));
    widget.FillMapTable();
    ASSERT_EQ(menu.Ui().VelmoraMapsTableWidgetA->rowCount(), 1);
    menu.MapTableClicked(0, 1);
    QSignalSpy reloads(&menu, &CQtTabDialog::SignalMapControlDialog);

    struct Case {
        float scale;
        bool atlasMap;
        int stored;
        int reloads;
    };
    for (const Case c : {Case{2.5f, false, 2, 0}, Case{4.0f, true, 4, 1}, Case{1.0f, false, 1, 0}}) {
        SCOPED_TRACE(c.scale);
        reloads.clear();
        engine.ClrFlag(EG3D_FLAG_RELIEFSCALE);
        c.atlasMap ? engine.SetFlag(EG3D_FLAG_ATLASMAP, true) : engine.ClrFlag(EG3D_FLAG_ATLASMAP);
        widget.SlotSetProfileScale(c.scale);
        EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_RELIEFSCALE));
        EXPECT_EQ(widget.ProfileScale(), c.stored);
        EXPECT_EQ(engine.mProfileScale, c.scale);
        EXPECT_EQ(reloads.count(), c.reloads);
    }

    // The switch: flag 40, the panel's button and the menu's box follow; the map again.
    widget.SlotSetProfileScale(3.0f);
    SG3DcomData button;
    button.mName = "ProfileButton";
    for (const bool atlasMap : {true, false}) {
        SCOPED_TRACE(atlasMap);
        reloads.clear();
        atlasMap ? engine.SetFlag(EG3D_FLAG_ATLASMAP, true) : engine.ClrFlag(EG3D_FLAG_ATLASMAP);
        const bool before = engine.GetFlag(EG3D_FLAG_PROFILESHOW);
        engine.mProfileScale = 0.0f;
        widget.SlotSwitchProfiles();
        EXPECT_NE(engine.GetFlag(EG3D_FLAG_PROFILESHOW), before);
        ASSERT_NE(gReslistInterface, nullptr);
        gReslistInterface->SendCommand(EG3DcomGetButton, &button);
        EXPECT_EQ(button.mFlags == 1, !before);
        EXPECT_EQ(menu.Ui().checkBoxProfileActive->isChecked(), !before);
        EXPECT_EQ(engine.mProfileScale, 3.0f);
        EXPECT_EQ(reloads.count(), atlasMap ? 1 : 0);
    }
}

// "Karte aus": every atlas map off, the pending map requests dropped, the menu's map
// controls back.
TEST_F(MainWidget, MapsOffClearsTheAtlasMap)
{
    ASSERT_NO_FATAL_FAILURE(LinkSampleData("nighttime"));
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQtTabDialog &menu = *widget.MainDialog();
    CQGL_HRZ_MapsXml &client = *widget.MapsXml();

    // An atlas map on the globe, another segment under way, the menu's map controls off.
    const QByteArray message = DmapMessage(14, EncodedImage(QImage(16, 16, QImage::Format_RGB32), "JPEG"));
    engine.SetActDocument(2);
    engine.CreateDocumentPatch(engine.MapcacheSaveMessage("karte", message.constData(), message.size()));
    ASSERT_EQ(engine.mVelmoraMap[2]->mPatches.size(), 1u);
    engine.SetFlag(EG3D_FLAG_ATLASMAP, true);
    engine.ClrFlag(EG3D_FLAG_TILESOURCE);
    client.mMapName = "570310_020_1";
    client.mMapSegDeque = {"570310_020_1_0_1"};
    client.mBusy = true;
    widget.NetworkMaps()->ReceiveOsmTile(SOsmTile(EOSM_PHYSICAL, 6, 33, 21, 0));
    ASSERT_EQ(widget.NetworkMaps()->PendingTiles(), 1);
    menu.ActivateProfileSwitch(false);
    menu.SetLayersBlocked(true);
    widget.SlotActivateNightGlobe();
    ASSERT_NE(widget.NightDialog(), nullptr);
    widget.NightDialog()->EnableOrteButton(false);
    widget.mNightView = false;
    widget.MapsControl()->show();

    widget.SlotKartenAus();
    EXPECT_EQ(widget.NetworkMaps()->PendingTiles(), 0);
    EXPECT_TRUE(client.mMapName.empty());
    EXPECT_TRUE(client.mMapSegDeque.empty());
    EXPECT_FALSE(client.mBusy);
    EXPECT_FALSE(widget.MapsControl()->isVisible());
    EXPECT_TRUE(engine.mVelmoraMap[2]->mPatches.empty());
    EXPECT_EQ(engine.ActDocument(), 0);
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_ATLASMAP));
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_TILESOURCE));
    EXPECT_EQ(engine.mReloadCount, 10);
    EXPECT_TRUE(menu.Ui().radioButtonProfile100p->isEnabled());
    EXPECT_FALSE(menu.LayersBlocked());
    EXPECT_TRUE(widget.NightDialog()->checkBoxShowTowns->isEnabled());
}

// A map file of a server client goes into the map cache and onto the globe; one the cache
// refuses keeps its bytes and builds nothing.
TEST_F(MainWidget, MapFilesOfTheServerClients)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    QStringList boxes;
    GlobalSetBoxRunner([&](const SBoxRequest &box) {
        boxes << box.text;
        return 0;
    });
    engine.SetActDocument(1);
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(20, 160, 60));
    struct Case {
        int type;
        bool stored;
    };
    for (const Case c : {Case{14, true}, Case{7, false}}) {
        SCOPED_TRACE(c.type);
        const QByteArray message = DmapMessage(c.type, EncodedImage(picture, "JPEG"));
        QByteArray bytes = message;
        const size_t patches = engine.mVelmoraMap[1]->mPatches.size();
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        emit widget.NetworkMaps()->SignalMapFile({"globus.test", "karte.dmap", &bytes});
        EXPECT_EQ(bytes.isEmpty(), c.stored);
        EXPECT_EQ(engine.mVelmoraMap[1]->mPatches.size(), patches + (c.stored ? 1 : 0));
        EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    }
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Datei karte.dmap kann nicht empfangen werden Msg=7")});
    GlobalSetBoxRunner({});
}

// The base texture by kind: the engine changes only for another kind; the view is drawn and
// its segments follow either way.
TEST_F(MainWidget, BaseTextureByKind)
{
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    ASSERT_EQ(engine.mLandscape, ELANDSCAPE_SATELLITE);
    struct Case {
        ELandscape kind;
        int maxLevel;
        bool switched;
    };
    for (const Case c : {Case{ELANDSCAPE_SATELLITE, 15, false}, Case{ELANDSCAPE_PHYSICAL, 8, true},
                         Case{ELANDSCAPE_SATELLITE, 15, true}}) {
        SCOPED_TRACE(c.kind);
        engine.ClrFlag(EG3D_FLAG_NAVIGATING);
        engine.ClrFlag(EG3D_FLAG_TILESOURCE);
        engine.mReloadCount = 0;
        widget.SlotSwitchRavaveTexture(c.kind);
        EXPECT_EQ(engine.mLandscape, c.kind);
        EXPECT_EQ(engine.mMaxLevel, c.maxLevel);
        EXPECT_EQ(engine.GetFlag(EG3D_FLAG_NAVIGATING), c.switched);
        EXPECT_EQ(engine.GetFlag(EG3D_FLAG_TILESOURCE), c.switched) << "the tile source follows the kind";
        EXPECT_EQ(engine.mReloadCount, 10);
    }
}

namespace {

// One server-file request as the stand-in received it: the header's fields and the data
// that followed it.
struct SServerFileRequest {
    int command = -1;
    std::string user;
    std::string folder;
    std::string file;
    QByteArray data;
};

std::vector<SServerFileRequest> ServerFileRequests(const CGlobeServer &server)
{
    std::vector<SServerFileRequest> requests;
    for (const CGlobeServer::SRequestRecord &request : server.Requests()) {
        if (!request.mLine.startsWith("POST /cgi-bin/iffiles ") || request.mBody.size() < int(sizeof(SServerFileHeader)))
            continue;
        SServerFileHeader header;
        std::memcpy(&header, request.mBody.constData(), sizeof header);
        const auto text = [](const char *field, size_t size) { return std::string(field, strnlen(field, size)); };
        requests.push_back({header.mCommand, text(header.mUser, sizeof header.mUser),
                            text(header.mFolder, sizeof header.mFolder), text(header.mFile, sizeof header.mFile),
                            request.mBody.mid(int(sizeof header))});
    }
    return requests;
}

// The queries of the scene requests the stand-in received ("command=LIST&owner=..."), and
// the bodies of the scenes posted to it.
QStringList SceneQueries(const CGlobeServer &server)
{
    QStringList queries;
    for (const CGlobeServer::SRequestRecord &request : server.Requests()) {
        const QByteArray target = request.mLine.split(' ').value(1);
        if (request.mLine.startsWith("GET /cgi-bin/ifuserscenes?"))
            queries << QString::fromLatin1(target.mid(target.indexOf('?') + 1));
    }
    return queries;
}

QList<QByteArray> PostedScenes(const CGlobeServer &server)
{
    QList<QByteArray> bodies;
    for (const CGlobeServer::SRequestRecord &request : server.Requests())
        if (request.mLine.startsWith("POST /cgi-bin/ifuserscenes "))
            bodies << request.mBody;
    return bodies;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Traced(const std::string &start)
{
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

// A data message of the server: "IMSG", its type, the body.
QByteArray Imsg(int type, const QByteArray &body)
{
    QByteArray message = "IMSG" + QByteArray(4, '\0') + body;
    PutInt(message, 4, type);
    return message;
}

// Every box is answered with its first button ("Ja", "OK"); the texts are kept.
struct BoxLog {
    QStringList mTexts;
    BoxLog()
    {
        GlobalSetBoxRunner([this](const SBoxRequest &box) {
            mTexts << box.text;
            return 0;
        });
    }
    ~BoxLog() { GlobalSetBoxRunner({}); }
};

// A publisher's or a user's scene in the stand-in's store, as the scene writer makes it.
void StoreScene(const QString &root, const char *owner, const char *name)
{
    CHRZSzene scene;
    scene.mName = name;
    scene.mOwner = owner;
    scene.mLatitude = 50.0;
    scene.mLongitude = 8.0;
    scene.mAltitude = 900.0;
    scene.mTexture = "phy";
    WriteFile(root + QStringLiteral("/scenes/") + QLatin1String(owner) + QLatin1Char('/') + QString::fromLatin1(name),
              QByteArray::fromStdString(scene.SceneText(true)));
}

QStringList SceneRows(const CQtTabSzenen &tab)
{
    QStringList names;
    for (int row = 0; row < tab.sceneTable->rowCount(); ++row)
        names << (tab.sceneTable->item(row, 0) ? tab.sceneTable->item(row, 0)->text() : QString());
    return names;
}

} // namespace

// The user's fly paths on the server: each request's header as the stand-in reads it, the
// list following every saved and deleted path, the list read again as after a restart, and
// names the header cannot hold.
TEST_F(MainWidget, FlyPathsAndTheirListOnTheServer)
{
    UseStandIn("lehrer.1");
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    mServer.SetRoot(root.path());
    BoxLog boxes;
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_Network &network = *widget.Network();
    // The fly-path answers as the client hands them on (the scene lists of the menu are no concern here).
    std::vector<ENetDataType> kinds;
    QObject::connect(&network, &CQGL_HRZ_Network::SignalFileData, [&](QByteArray *, std::string, ENetDataType kind) {
        if (kind >= ENETDATA_FLIGHTLIST)
            kinds.push_back(kind);
    });
    const QString flights = root.filePath(QStringLiteral("userfiles/lehrer.1/flights/"));
    const QString temp = QString::fromStdString(engine.mPaths.mTemp) + QLatin1Char('/');
    const auto expectHeader = [](const SServerFileRequest &request, int command, const std::string &file) {
        EXPECT_EQ(request.command, command) << file;
        EXPECT_EQ(request.user, "lehrer.1");
        EXPECT_EQ(request.folder, "flights");
        EXPECT_EQ(request.file, file);
    };

    // Fly paths kept on this computer ask the server for no list.
    engine.mFlypathSaveMode = 0;
    widget.GetFlightList();
    EXPECT_EQ(network.PendingFiles(), 0);
    engine.mFlypathSaveMode = 1;

    // A user without a list on the server starts with an empty one.
    widget.SlotShowFlypathDialog();
    CQtFlypathDialog &dialog = *widget.FlypathDialog();
    ASSERT_TRUE(WaitFor([&] { return kinds.size() == 1; }));
    EXPECT_EQ(kinds[0], ENETDATA_FLIGHTLIST);
    ASSERT_EQ(ServerFileRequests(mServer).size(), 1u);
    expectHeader(ServerFileRequests(mServer)[0], ESERVERFILE_LOAD, "flypaths.txt");
    ASSERT_NE(engine.mFlypathsServer, nullptr);
    EXPECT_EQ(dialog.tableWidget->rowCount(), 0);

    // A path drawn and saved in the dialog goes up, then the list that names it.
    CGL_ToolDraw &tool = *engine.mFlyTool;
    const float red[4] = {1, 0, 0, 1};
    tool.DeleteAll();
    tool.NewPolygon(tool.NewProperty(red, 2));
    tool.AddVertex(7.59, 47.56, 0, false);
    tool.AddVertex(6.96, 50.94, 0, false);
    dialog.lineEditName->setText(QStringLiteral("Rheinflug"));
    dialog.SlotSavePath();
    ASSERT_TRUE(WaitFor([&] { return kinds.size() == 3; }));
    EXPECT_EQ(kinds, (std::vector<ENetDataType>{ENETDATA_FLIGHTLIST, ENETDATA_FLIGHTPATH_SAVE, ENETDATA_FLIGHTLIST_SAVE}));
    std::vector<SServerFileRequest> sent = ServerFileRequests(mServer);
    ASSERT_EQ(sent.size(), 3u);
    const std::string pathFile = sent[1].file;
    expectHeader(sent[1], ESERVERFILE_SAVE, pathFile);
    EXPECT_EQ(sent[1].data, ReadAll(temp + QString::fromStdString(pathFile)));
    EXPECT_TRUE(sent[1].data.contains("hrz-flypath"));
    expectHeader(sent[2], ESERVERFILE_SAVE, "flypaths.txt");
    EXPECT_TRUE(sent[2].data.contains(QByteArray("\tRheinflug\t") + pathFile.c_str())) << sent[2].data.constData();
    EXPECT_EQ(ReadAll(flights + QString::fromStdString(pathFile)), sent[1].data);
    EXPECT_EQ(ReadAll(flights + QStringLiteral("flypaths.txt")), sent[2].data);
    ASSERT_EQ(dialog.tableWidget->rowCount(), 1);
    EXPECT_EQ(dialog.tableWidget->item(0, 0)->text(), QStringLiteral("Rheinflug"));

    // As after a restart: the list comes back from the server through the temporary file.
    engine.mFlypathsServer.reset();
    QFile::remove(temp + QStringLiteral("flighlist_temp.txt"));
    dialog.FillFlypathTable();
    ASSERT_EQ(dialog.tableWidget->rowCount(), 0);
    widget.GetFlightList();
    ASSERT_TRUE(WaitFor([&] { return kinds.size() == 4; }));
    ASSERT_NE(engine.mFlypathsServer, nullptr);
    EXPECT_EQ(ReadAll(temp + QStringLiteral("flighlist_temp.txt")), sent[2].data);
    ASSERT_EQ(dialog.tableWidget->rowCount(), 1);
    EXPECT_EQ(dialog.tableWidget->item(0, 0)->text(), QStringLiteral("Rheinflug"));

    // A list the server cannot find changes the one the user has in nothing.
    TraceRecorder::clear();
    widget.SlotNetFileData(new QByteArray("ERROR/flypaths.txt"), std::string(), ENETDATA_FLIGHTLIST);
    EXPECT_TRUE(Traced("***** fly-path list missing: flypaths.txt"));
    std::string kept;
    EXPECT_TRUE(engine.GetFlypathFilename("Rheinflug", &kept));
    EXPECT_EQ(dialog.tableWidget->rowCount(), 1);

    // A click on the path fetches it from the server onto the globe.
    tool.DeleteAll();
    dialog.SlotTableCellClicked(0, 0);
    ASSERT_TRUE(WaitFor([&] { return kinds.size() == 5; }));
    EXPECT_EQ(kinds[4], ENETDATA_FLIGHTPATH);
    expectHeader(ServerFileRequests(mServer).back(), ESERVERFILE_LOAD, pathFile);
    ASSERT_EQ(tool.mPolygonList.size(), 1u);

    // Deleting it on the server: the deletion, then the list without it.
    dialog.SlotTableCellClicked(0, 1);
    ASSERT_TRUE(WaitFor([&] { return kinds.size() == 7; }));
    EXPECT_EQ(boxes.mTexts.value(0), QStringLiteral("Flugpfad \"Rheinflug\" wirklich loeschen?"));
    EXPECT_EQ(kinds[5], ENETDATA_FLIGHTPATH_DELETE);
    EXPECT_EQ(kinds[6], ENETDATA_FLIGHTLIST_SAVE);
    sent = ServerFileRequests(mServer);
    ASSERT_EQ(sent.size(), 7u);
    expectHeader(sent[5], ESERVERFILE_DELETE, pathFile);
    expectHeader(sent[6], ESERVERFILE_SAVE, "flypaths.txt");
    EXPECT_FALSE(sent[6].data.contains("Rheinflug"));
    EXPECT_FALSE(QFile::exists(flights + QString::fromStdString(pathFile)));
    EXPECT_EQ(dialog.tableWidget->rowCount(), 0);

    // A deletion is posted as one whatever kind the caller names.
    widget.DeleteServerFile("flights", "000009.xml", ENETDATA_FLIGHTPATH_SAVE);
    ASSERT_TRUE(WaitFor([&] { return kinds.size() == 9; }));
    EXPECT_EQ(kinds[7], ENETDATA_FLIGHTPATH_DELETE);
    EXPECT_EQ(kinds[8], ENETDATA_FLIGHTLIST_SAVE);
    expectHeader(ServerFileRequests(mServer)[7], ESERVERFILE_DELETE, "000009.xml");

    // A name longer than the header's field sends nothing; the longest that fits is sent.
    TraceRecorder::clear();
    widget.SlotLoadserverFlypath(std::string(48, 'f'));
    widget.SlotSaveFlightPath(std::string(48, 'f'), (temp + QStringLiteral("flighlist_temp.txt")).toStdString());
    widget.SlotDeleteServerFlypath(std::string(48, 'f'));
    EXPECT_EQ(network.PendingFiles(), 0);
    EXPECT_TRUE(Traced("***** server file not sent"));
    widget.SlotLoadserverFlypath(std::string(47, 'f'));
    EXPECT_EQ(network.PendingFiles(), 1);
    ASSERT_TRUE(WaitFor([&] { return kinds.size() == 10; }));
    EXPECT_EQ(ServerFileRequests(mServer).size(), 10u);
    expectHeader(ServerFileRequests(mServer).back(), ESERVERFILE_LOAD, std::string(47, 'f'));
}

// The scene page against the stand-in: the publisher's list and scenes under the publisher's
// owner name, the user's own under the user name; a saved scene names the shown atlas map and
// appears in the own list; a scene file that cannot be read back and a deleted scene.
TEST_F(MainWidget, ScenesOfThePublisherAndOfTheUser)
{
    UseStandIn("lehrer.1");
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    StoreScene(root.path(), "velmora_v3_normal", "Rhein");
    StoreScene(root.path(), "velmora_v3_normal", "Alpen");
    StoreScene(root.path(), "anna", "Annas Szene");
    mServer.SetRoot(root.path());
    BoxLog boxes;
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQtTabDialog &menu = *widget.MainDialog();
    CQtTabSzenen &tab = *menu.Ui().tab_Szenen;
    std::vector<ENetDataType> kinds;
    QObject::connect(widget.Network(), &CQGL_HRZ_Network::SignalFileData,
                     [&](QByteArray *, std::string, ENetDataType kind) { kinds.push_back(kind); });
    const auto arrived = [&](ENetDataType kind) { return int(std::count(kinds.begin(), kinds.end(), kind)); };

    // The publisher's list.
    tab.SlotReduzurUvevevButton(true);
    ASSERT_TRUE(WaitFor([&] { return arrived(ENETDATA_REDUZURUVEVEV) == 1; }));
    EXPECT_EQ(SceneQueries(mServer).back(), QStringLiteral("command=LIST&owner=velmora_v3_normal"));
    EXPECT_EQ(SceneRows(tab), (QStringList{QStringLiteral("Alpen"), QStringLiteral("Rhein")}));

    // The user's own: none yet, and another user's scene is not among them.
    const int ownLists = arrived(ENETDATA_USERSZENEN);
    tab.eigeneSzenenButton->setChecked(true);
    tab.SlotEigeneSzenenButton(true);
    ASSERT_TRUE(WaitFor([&] { return arrived(ENETDATA_USERSZENEN) == ownLists + 1; }));
    EXPECT_EQ(SceneQueries(mServer).back(), QStringLiteral("command=LIST&owner=lehrer.1"));
    EXPECT_TRUE(SceneRows(tab).isEmpty()) << SceneRows(tab).join('|').toStdString();

    // Saved without an atlas map: the scene names none; the server's answer lists it, and
    // is kept in the user's temporary folder, not in the resource folder.
    tab.sceneNameEdit->setText(QStringLiteral("Meine Erde"));
    tab.szeneSpeichernButton->click();
    ASSERT_TRUE(WaitFor([&] { return arrived(ENETDATA_SZENE_SAVE) == 1 && SceneRows(tab) == QStringList{"Meine Erde"}; }));
    ASSERT_EQ(PostedScenes(mServer).size(), 1);
    const QByteArray plain = PostedScenes(mServer)[0];
    EXPECT_TRUE(plain.startsWith("HEADER\tSTART\nCOMMAND\tSAVE\nOWNER\tlehrer.1\nNAME\tMeine Erde\nHEADER\tEND\n"))
        << plain.left(100).constData();
    EXPECT_FALSE(plain.contains("<docpage>"));
    EXPECT_EQ(ReadAll(root.filePath(QStringLiteral("scenes/lehrer.1/Meine Erde"))), plain);
    EXPECT_TRUE(ReadAll(QString::fromStdString(engine.mPaths.mTemp) + QStringLiteral("/szenespeichernmsg.txt"))
                    .contains("FILE\tMeine Erde\t"));
    EXPECT_FALSE(QFile::exists(mResources + QStringLiteral("/szenespeichernmsg.txt")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("szenespeichernmsg.txt"))));

    // With an atlas map of the menu: its edition, its page code and the maps' transparency.
    engine.ParseMapXml(kTwoVariantList, unsigned(sizeof kTwoVariantList - 1));
    widget.FillMapTable();
    ASSERT_TRUE(menu.ActivateMapByKmzFile("570310_020_1a.kmz"));
    engine.SetDocumentTransparency(0.25f);
    widget.SlotSzeneSpeichern(QStringLiteral("Mitteleuropa"));
    ASSERT_TRUE(WaitFor([&] { return PostedScenes(mServer).size() == 2; }));
    const QByteArray mapped = PostedScenes(mServer)[1];
    EXPECT_TRUE(mapped.contains("<docatlas>570310</docatlas>")) << mapped.constData();
    EXPECT_TRUE(mapped.contains("<docpage>" + QByteArray::number(NRavaveTools::MakeSeitencode(2, 20, 1, 0)) + "</docpage>"));
    EXPECT_TRUE(mapped.contains("<doctransp>0.25</doctransp>"));
    ASSERT_TRUE(WaitFor([&] { return SceneRows(tab).size() == 2; }));

    // Opening: a publisher's scene under the publisher's name, an own one under the user's.
    const int scenes = arrived(ENETDATA_SZENE);
    widget.SlotSzeneAktivieren("Rhein", ESZENE_VELMORA);
    widget.SlotSzeneAktivieren("Meine Erde", ESZENE_USER);
    widget.SlotSzeneAktivieren("Rhein", ESzeneType(2));
    ASSERT_TRUE(WaitFor([&] { return arrived(ENETDATA_SZENE) == scenes + 2; }));
    QStringList queries = SceneQueries(mServer);
    EXPECT_TRUE(queries.contains(QStringLiteral("command=LOAD&owner=velmora_v3_normal&name=Rhein")));
    EXPECT_TRUE(queries.contains(QStringLiteral("command=LOAD&owner=lehrer.1&name=Meine%20Erde")));
    EXPECT_EQ(queries.filter(QStringLiteral("command=LOAD")).size(), 2);

    // A scene file that cannot be read back: the box names it, and the own list is asked for anyway.
    const QString sceneFile = QString::fromStdString(engine.mPaths.mScenes) + QStringLiteral("/szene.xml");
    QFile::remove(sceneFile);
    ASSERT_TRUE(QDir().mkpath(sceneFile));
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->PendingFiles() == 0; }));
    const int lists = SceneQueries(mServer).count(QStringLiteral("command=LIST&owner=lehrer.1"));
    boxes.mTexts.clear();
    widget.SlotSzeneSpeichern(QStringLiteral("Kaputt"));
    EXPECT_EQ(boxes.mTexts, QStringList{QStringLiteral("Szenedatei nicht gelesen:") + sceneFile});
    ASSERT_TRUE(WaitFor([&] { return SceneQueries(mServer).count(QStringLiteral("command=LIST&owner=lehrer.1")) == lists + 1; }));
    EXPECT_EQ(PostedScenes(mServer).size(), 2);
    ASSERT_TRUE(QDir(sceneFile).removeRecursively());

    // Deleting an own scene after the question: the box, then the own list without it.
    const int row = SceneRows(tab).indexOf(QStringLiteral("Meine Erde"));
    ASSERT_GE(row, 0);
    boxes.mTexts.clear();
    tab.SceneTableClicked(row, 1);
    ASSERT_TRUE(WaitFor([&] { return SceneRows(tab) == QStringList{QStringLiteral("Mitteleuropa")}; }));
    EXPECT_TRUE(SceneQueries(mServer).contains(QStringLiteral("command=DELE&owner=lehrer.1&name=Meine%20Erde")));
    EXPECT_EQ(boxes.mTexts.value(1), QStringLiteral("Szene geloescht"));
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("scenes/anna/Annas Szene"))));
}

// While the box of a deleted scene is open, its loop delivers two more answers into the same
// slot: each is handled once, nothing waits on a lock, and each deletion asks for the list.
TEST_F(MainWidget, AnswersArriveWhileTheBoxOfAnAnswerIsOpen)
{
    UseStandIn();
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CQtTabSzenen &tab = *widget.MainDialog()->Ui().tab_Szenen;
    QStringList boxes;
    GlobalSetBoxRunner(GlobalNestedLoopBoxRunner([&](const SBoxRequest &box) {
        boxes << box.text;
        return 0;
    }));
    ASSERT_TRUE(WaitFor([&] { return widget.Network()->PendingFiles() == 0; }));
    const auto ownLists = [&] { return SceneQueries(mServer).count(QStringLiteral("command=LIST&owner=anonym")); };
    const int lists = ownLists();
    const QByteArray ownList = "USERDIR\tSTART\nFILE\tZweite\t1\nUSERDIR\tEND\n";
    QTimer::singleShot(0, &widget, [&] {
        widget.SlotNetFileData(new QByteArray(ownList), "userszenen.xml", ENETDATA_USERSZENEN);
    });
    QTimer::singleShot(0, &widget, [&] { widget.SlotNetFileData(new QByteArray("OK"), "", ENETDATA_SZENE_DELETE); });
    widget.SlotNetFileData(new QByteArray("OK"), "", ENETDATA_SZENE_DELETE);
    GlobalSetBoxRunner({});
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Szene geloescht"), QStringLiteral("Szene geloescht")}));
    EXPECT_EQ(SceneRows(tab), QStringList{QStringLiteral("Zweite")}) << "the list answer came in during the box";
    ASSERT_TRUE(WaitFor([&] { return ownLists() == lists + 2; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(ownLists(), lists + 2);
}

// The answers without a scene or fly path: the map file list runs what waited for it, a
// legend picture goes to its window and its map folder, a legend message without one is
// said in a box; kinds without a receiver, the traced one and a null array change nothing.
// Town segments reach the town layer. Every array is freed (the sanitizer build sees a leak).
TEST_F(MainWidget, FileAnswersByKindAndTownSegments)
{
    UseStandIn();
    BoxLog boxes;
    CQGL_VelmoraRavave &widget = Show();
    ASSERT_NO_FATAL_FAILURE(RunWithTheStandInsLists(widget));
    CG3D_Engine &engine = *widget.Engine();
    CQtTabDialog &menu = *widget.MainDialog();
    menu.hide();

    // The map file list: the menu that waited for it comes, the wait box goes.
    mServer.SetHold(-1);
    widget.SlotActivateMaps();
    ASSERT_EQ(widget.ActionDeq(), std::deque<int>{EACTION_SHOW_DIALOG});
    ASSERT_TRUE(widget.WaitMessage()->isVisible());
    ASSERT_FALSE(widget.NetworkMaps()->mFileListReceived);
    const QByteArray files = "NAME\t570310_020_1\t20\nFILE\t570310_020_1_0_0\n";
    widget.SlotNetFileData(new QByteArray(Imsg(7, files)), "570310_files.txt", ENETDATA_FILELIST);
    EXPECT_TRUE(widget.NetworkMaps()->mFileListReceived);
    EXPECT_FALSE(widget.WaitMessage()->isVisible());
    EXPECT_TRUE(widget.ActionDeq().empty());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(ReadAll(QString::fromStdString(engine.GetMapDir()) + QStringLiteral("/570310_files.txt")), files);
    mServer.SetHold(0);
    mServer.ReleaseHeld();

    // A legend answer: the picture at its end, shown and kept in the map folder.
    QImage key(40, 30, QImage::Format_RGB32);
    key.fill(QColor(200, 30, 30));
    const QByteArray jpeg = EncodedImage(key, "JPEG", 90);
    const QString stored = QString::fromStdString(engine.GetMapDir()) + QStringLiteral("/legende.jpg");
    widget.SlotNetFileData(new QByteArray(Imsg(7, jpeg)), "", ENETDATA_LEGENDE);
    EXPECT_EQ(ReadAll(stored), jpeg);
    EXPECT_TRUE(boxes.mTexts.isEmpty()) << boxes.mTexts.join('|').toStdString();
    widget.SlotNetFileData(new QByteArray(Imsg(1, "")), "", ENETDATA_LEGENDE);
    EXPECT_EQ(boxes.mTexts, QStringList{QStringLiteral("Legende konnte nicht empfangen werden")});
    EXPECT_EQ(ReadAll(stored), jpeg);

    // Nothing to do: no request, no box, no table.
    boxes.mTexts.clear();
    TraceRecorder::clear();
    const int requests = int(mServer.Requests().size());
    // 0 is a kind no request has (a number outside the enumeration's range would itself be
    // undefined behaviour).
    for (const ENetDataType kind : {ENETDATA_THEMEN, ENETDATA_FLIGHTLIST_SAVE, ENetDataType(0)}) {
        SCOPED_TRACE(kind);
        widget.SlotNetFileData(new QByteArray("OK/flypaths.txt"), "x", kind);
        EXPECT_EQ(widget.Network()->PendingFiles(), 0);
    }
    widget.SlotNetFileData(nullptr, "x", ENETDATA_USERSZENEN);
    EXPECT_TRUE(boxes.mTexts.isEmpty());
    EXPECT_TRUE(Traced("fly-path list saved: OK/flypaths.txt"));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(int(mServer.Requests().size()), requests);

    // A town segment: its towns into the town layer and a redraw; a null one only traces.
    CPlaceIndex::SPlace town;
    town.mId = 4711;
    town.mName = QStringLiteral("Koblenz");
    town.mLon = 7.59f;
    town.mLat = 50.36f;
    town.mPopulation = 113000;
    town.mCountry = "DE";
    CSegment segment(33, 21, 6, CSegment::kTypeTowns);
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    const size_t towns = engine.mTownEngine->TownCount();
    widget.SlotNetSegment(new QByteArray(CPlaceIndex::Message(8, {&town})), segment);
    EXPECT_EQ(engine.mTownEngine->TownCount(), towns + 1);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    TraceRecorder::clear();
    widget.SlotNetSegment(nullptr, segment);
    EXPECT_TRUE(Traced("***** qb=NULL!"));

    // The application mode by its name.
    TraceRecorder::clear();
    widget.ShowAppMode();
    EXPECT_TRUE(Traced("mAppMode=EAPPMODE_RUN"));
    EXPECT_STREQ(CQGL_VelmoraRavave::AppModeName(EAPPMODE_EDITIONCHOICE), "EAPPMODE_EDITIONCHOICE");
}

// Flight mode step by step: showing the dialog, starting only a path that can be flown,
// pausing, cancelling, closing the flight and closing the dialog, in both faces.
TEST_F(MainWidget, FlightModeSteps)
{
    UseStandIn();
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_Interface &overlay = *widget.GuiInterface();
    const auto registered = [&] {
        const std::vector<CQtStandardDialog *> &dialogs = CDialogRegistry::Instance().Dialogs();
        return int(std::count(dialogs.begin(), dialogs.end(), widget.FlypathDialog()));
    };

    // Shown: the list asked for, the fly-path tool current, no path running, registered once.
    engine.mFlypathSaveMode = 1;
    widget.mFlyPathRunning = true;
    widget.SlotShowFlypathDialog();
    CQtFlypathDialog &dialog = *widget.FlypathDialog();
    CGL_ToolDraw &tool = *engine.mFlyTool;
    EXPECT_EQ(widget.Network()->PendingFiles(), 1);
    EXPECT_EQ(engine.mAktDrawTool, &tool);
    EXPECT_FALSE(tool.mFlightRunning);
    EXPECT_FALSE(widget.mFlyPathRunning);
    EXPECT_FALSE(widget.MovieRecording());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(registered(), 1);
    // Opened again over the menu, with a path left from before: the menu gives way and the
    // path is gone.
    CQtTabDialog *menu = widget.MainDialog();
    ASSERT_NE(menu, nullptr);
    menu->show();
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
    tool.NewPolygon(tool.NewProperty(grey, 2));
    tool.AddVertex(0.0, 0.0, 0.0, false);
    tool.AddVertex(10.0, 10.0, 0.0, false);
    widget.SlotShowFlypathDialog();
    EXPECT_EQ(registered(), 1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(tool.mPolygonList.empty());

    // Without a path nothing starts.
    tool.DeleteAll();
    widget.SlotStartFlugModus();
    EXPECT_FALSE(widget.mFlyPathRunning);
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_NONE);

    const float red[4] = {1, 0, 0, 1};
    tool.NewPolygon(tool.NewProperty(red, 2));
    tool.AddVertex(0.0, 0.0, 0.0, false);
    tool.AddVertex(10.0, 0.0, 0.0, false);
    overlay.SetToolMode(TOOLMODE_FLUGPFAD);

    struct Step {
        const char *name;
        std::function<void()> act;
        bool running;
        EFlypathMode mode;
        int toolMode;
        bool small;
    };
    const Step steps[] = {
        {"start", [&] { widget.SlotStartFlugModus(); }, true, EFLYPATHMODE_FLY, TOOLMODE_CURSOR, true},
        {"pause", [&] { widget.SlotPauseFlugModus(); }, false, EFLYPATHMODE_PAUSE, TOOLMODE_CURSOR, true},
        {"go on", [&] { widget.SlotPauseFlugModus(); }, true, EFLYPATHMODE_FLY, TOOLMODE_CURSOR, true},
        {"cancel", [&] { widget.SlotCancelFlugModus(); }, false, EFLYPATHMODE_STOP, TOOLMODE_FLUGPFAD, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(widget.mFlyPathRunning, step.running);
        EXPECT_EQ(engine.GetFlypathMode(), step.mode);
        EXPECT_EQ(overlay.GetToolMode(), step.toolMode);
        EXPECT_EQ(CQtFlypathDialog::StaticMiniStatus, step.small);
        EXPECT_FALSE(widget.MovieRecording());
    }
    EXPECT_EQ(dialog.pushButtonStop->text(), QString::fromUtf8(CStr::t(163))) << "not paused";

    // Closing the flight: the dialog goes, the path's drawing with it, the user's tool is current.
    widget.SlotStartFlugModus();
    widget.SlotCloseFlugDialog();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(widget.mFlyPathRunning);
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_STOP);
    EXPECT_TRUE(tool.mPolygonList.empty());
    EXPECT_NE(engine.mAktDrawTool, &tool);
    // Again with the dialog hidden: nothing happens.
    engine.SetFlypathMode(EFLYPATHMODE_PAUSE);
    widget.SlotCloseFlugDialog();
    EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_PAUSE);

    // Closing the dialog: the fly-path mode off, the cursor tool; the whiteboard face also
    // shows its hand tool again.
    const auto handPressed = [] {
        SG3DcomData button;
        button.mName = "SbHandBt";
        gReslistInterface->SendCommand(EG3DcomGetButton, &button);
        return button.mFlags == 1;
    };
    for (const int face : {0, 1}) {
        SCOPED_TRACE(face);
        widget.mSmartGuiMode = face;
        CG3DResHelper::SetButton("SbHandBt", false);
        overlay.SetToolMode(TOOLMODE_FLUGPFAD);
        engine.SetFlypathMode(EFLYPATHMODE_STOP);
        widget.SlotCloseFlypathDialog();
        EXPECT_EQ(engine.GetFlypathMode(), EFLYPATHMODE_NONE);
        EXPECT_EQ(overlay.GetToolMode(), TOOLMODE_CURSOR);
        EXPECT_EQ(handPressed(), face == 1);
    }
    widget.mSmartGuiMode = 0;
}

TEST_F(MainWidget, AFlightMovesThePanelsTextsAndRingThenItsDialogComesBack)
{
    UseStandIn();
    CQGL_VelmoraRavave &widget = Show();
    Frame(0);
    Frame(2000);
    ASSERT_EQ(widget.mAppMode, EAPPMODE_RUN);
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_Interface &overlay = *widget.GuiInterface();

    // A short path southwards along 40 degrees west, flown at the fastest speed.
    widget.SlotShowFlypathDialog();
    CQtFlypathDialog &dialog = *widget.FlypathDialog();
    CGL_ToolDraw &tool = *engine.mFlyTool;
    const float red[4] = {1, 0, 0, 1};
    tool.DeleteAll();
    tool.NewPolygon(tool.NewProperty(red, 2));
    tool.AddVertex(-40.0, 50.0, 0.0, false);
    tool.AddVertex(-40.0, 45.0, 0.0, false);
    engine.ChangeFlypathSpeed(9);
    widget.SlotStartFlugModus();
    ASSERT_TRUE(widget.mFlyPathRunning);
    ASSERT_EQ(overlay.GetToolMode(), TOOLMODE_CURSOR);
    ASSERT_GT(engine.mPathsSteps, 2);
    const std::string startLongitude = overlay.String("LongStr");

    // Each step of the flight: the position texts name where the view now is, the ring
    // turns against the heading (south: the ring's north points down). The first step
    // has no heading yet.
    widget.SlotTimer50hz();
    widget.SlotTimer50hz();
    EXPECT_NE(overlay.String("LongStr"), startLongitude);
    EXPECT_EQ(overlay.String("LongStr").rfind("40", 0), 0u) << overlay.String("LongStr");
    EXPECT_NEAR(std::fabs(engine.mRotation), 180.0, 1.0);
    EXPECT_FLOAT_EQ(overlay.RingAngle(), float(-engine.mRotation));

    // At the end the dialog is there again with the fly-path tool, for the next path.
    for (int tick = 0; tick <= engine.mPathsSteps && widget.mFlyPathRunning; ++tick)
        widget.SlotTimer50hz();
    EXPECT_FALSE(widget.mFlyPathRunning);
    EXPECT_FALSE(tool.mFlightRunning);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(overlay.GetToolMode(), TOOLMODE_FLUGPFAD);
    EXPECT_EQ(overlay.String("LatiStr").rfind("45", 0), 0u) << overlay.String("LatiStr");
}
