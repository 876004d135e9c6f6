// The main window controller's start-up steps, its state across a reload, shutdown and
// the small switches other parts of the program use, without map views.
#include "BasisApplication.h"
#include "BoxAnswerer.h"
#include "HomeWidget.h"
#include "KartenDLWidget3.h"
#include "KartenbrowserState.h"
#include "MainGraphicsView.h"
#include "PageSzenen2.h"
#include "PanelTestServices.h"
#include "ProduktFileStructure.h"
#include "SearchLineEdit.h"
#include "Settings.h"
#include "SplitViewPage.h"
#include "Szene.h"
#include "UbersichtenWidget2.h"
#include "UtilsWidget.h"
#include "VLHomeWidget.h"
#include "VLResultWidget.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "VLWidget.h"
#include "ui_VLMainWidget.h"

#include "Button.h"
#include "MenuButton.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kGiven = QStringLiteral("given.vl");

QByteArray sceneHead(const char *produkt)
{
    QByteArray root = "<vl version=\"2.6.1.10047\"";
    if (produkt)
        root += QByteArray(" produkt=\"") + produkt + "\"";
    return "<?xml version=\"1.0\" ?>" + root
        + "><scene><titel>T</titel><manager id=\"map\" layout=\"normal\"/><manager id=\"paint\"/></scene></vl>";
}

bool put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class Controller : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(m_temp.filePath(QStringLiteral("docs"))));
        BasisApplication::removeLoadFileOnStartup();
        PageSzenen2::GlobalSceneFile.clear();
        m_files.setAtlasId(QStringLiteral("570310"));
        m_files.setMaterialPath(m_temp.filePath(QStringLiteral("material")));
        m_files.init();
        m_services.product = &m_files;
        m_services.atlasId = QStringLiteral("570310");
        m_services.options.lastScene = false;
        m_services.options.checkUpdate = false;
        m_szene.setProdukt(&m_files, nullptr);
        m_window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        m_services.mainWindow = m_window.get();
        m_window->setSzene(&m_szene);
        // The loader stands for the scenes page: it records the file and, when told to,
        // answers like a scene that was read (id 5731).
        m_window->setSceneLoader([this](const QString &file, bool atStart) {
            EXPECT_TRUE(atStart);
            loaded << QFileInfo(file).fileName();
            const bool ok = loadable.contains(QFileInfo(file).fileName());
            if (ok)
                m_window->slotToolbarClicked(5731);
            return ok;
        });
    }
    void TearDown() override
    {
        BasisApplication::removeLoadFileOnStartup();
        PageSzenen2::GlobalSceneFile.clear();
        m_window.reset();
    }

    QString lastScenePath() const { return m_szene.saveFile(QStringLiteral("letzte Szene")); }

    PanelTestServices m_services;
    QTemporaryDir m_temp;
    ProduktFileStructure m_files;
    Szene m_szene{nullptr, nullptr};
    std::unique_ptr<VLSkinManager> m_window;
    QStringList loaded;
    QStringList loadable;
};

TEST_F(Controller, MapPagesSitBelowTheTopBar)
{
    Ui::VLMainWidget *form = m_window->form();
    EXPECT_EQ(m_window->mapView(), form->mapView);
    EXPECT_EQ(m_window->splitterPage(), form->splitviewPage);
    // The top bar and its search line survive the map pages.
    EXPECT_EQ(m_window->findChild<QWidget *>(QStringLiteral("topBarWidget")), form->topBarWidget);
    EXPECT_EQ(m_window->findChild<QWidget *>(QStringLiteral("searchLine")), form->searchLine);
    EXPECT_EQ(form->stackedWidget->currentIndex(), 0);
    m_window->setNormalView(false);
    EXPECT_EQ(form->stackedWidget->currentIndex(), 1);
    EXPECT_FALSE(m_window->isNormalView());
}

TEST_F(Controller, FirstPassSetsUpOnceAndTicksTheUpdateStateOnlyWithTheOption)
{
    for (const bool checkUpdate : {false, true}) {
        SCOPED_TRACE(checkUpdate);
        SetUp();
        m_services.options.checkUpdate = checkUpdate;
        QSignalSpy initialized(m_window.get(), &VLSkinManager::signalInitialized);
        EXPECT_FALSE(m_window->isInitialised());
        m_window->slotInitialize();
        EXPECT_TRUE(m_window->isInitialised());
        EXPECT_EQ(initialized.count(), 1);
        QAbstractButton *update = m_window->homeWidget()->dlwidget()->aktualisierenButton();
        EXPECT_EQ(update->isChecked(), checkUpdate);
        EXPECT_TRUE(m_window->vlResultWidget()->forceSuche());

        // A reload passes again without the one-time set-up.
        update->setChecked(false);
        m_window->vlResultWidget()->setForceSuche(false);
        m_window->slotInitialize();
        EXPECT_EQ(initialized.count(), 2);
        EXPECT_FALSE(update->isChecked());
        EXPECT_TRUE(m_window->vlResultWidget()->forceSuche());
        TearDown();
    }
}

struct StartSceneCase
{
    const char *name;
    bool writeLastScene;
    const char *produkt; // atlas id in the last scene's root; null for none
    const char *atlasId;
    bool option;
    bool givenPending;
    QStringList loadable;
    QStringList expectLoaded;
    bool expectPendingAfter;
};

TEST_F(Controller, StartUpSceneIsChosenLoadedOrForgotten)
{
    const QString last = QStringLiteral("letzte Szene.vl");
    const StartSceneCase cases[] = {
        {"last scene of this atlas loads", true, "570400", "570400", true, false, {last}, {last}, true},
        {"no atlas id counts as 570310", true, nullptr, "570310", true, false, {last}, {last}, true},
        {"no atlas id refused for 570400", true, nullptr, "570400", true, false, {last}, {}, false},
        {"scene of another atlas", true, "570310", "570400", true, false, {last}, {}, false},
        {"option off", true, "570310", "570310", false, false, {last}, {}, false},
        {"no last scene", false, "570310", "570310", true, false, {last}, {}, false},
        {"given scene loads, last not tried", true, "570310", "570310", true, true, {kGiven, last}, {kGiven}, true},
        {"given scene fails, last scene once", true, "570310", "570310", true, true, {last}, {kGiven, last}, true},
        {"given fails, last fails too", true, "570310", "570310", true, true, {}, {kGiven, last}, false},
        {"given fails, option off", true, "570310", "570310", false, true, {last}, {kGiven}, false},
        {"last scene fails, no second try", true, "570310", "570310", true, false, {}, {last}, false},
    };
    for (const StartSceneCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m_services.atlasId = QString::fromLatin1(c.atlasId);
        m_services.options.lastScene = c.option;
        if (c.writeLastScene)
            ASSERT_TRUE(put(lastScenePath(), sceneHead(c.produkt)));
        if (c.givenPending)
            BasisApplication::setLoadFileOnStartup(m_temp.filePath(kGiven));
        loadable = c.loadable;
        loaded.clear();
        QSignalSpy initialized(m_window.get(), &VLSkinManager::signalInitialized);

        m_window->slotInitialize();
        EXPECT_EQ(loaded, c.expectLoaded);
        EXPECT_EQ(BasisApplication::hasLoadFileOnStartup(), c.expectPendingAfter);
        // Exactly one announcement, by the scene handling when a scene loaded.
        EXPECT_EQ(initialized.count(), 1);

        // A later reload neither picks the last scene again nor announces twice.
        loaded.clear();
        BasisApplication::removeLoadFileOnStartup();
        m_window->slotInitialize();
        EXPECT_TRUE(loaded.isEmpty());
        EXPECT_EQ(initialized.count(), 2);
        QFile::remove(lastScenePath());
        TearDown();
    }
}

TEST_F(Controller, StartDoesNothingBeforeTheFirstInitialize)
{
    m_services.options.showMapBrowser = false;
    m_window->slotStart();
    EXPECT_FALSE(m_services.options.isShowMapBrowser());
    EXPECT_FALSE(m_window->topBarButtonGroup()->button(1)->isChecked());
}

TEST_F(Controller, StartWithAPendingSceneShowsTheMap)
{
    loadable = QStringList{kGiven};
    BasisApplication::setLoadFileOnStartup(m_temp.filePath(kGiven));
    m_window->slotInitialize();
    QSignalSpy mapClicked(m_window->topBarButtonGroup()->button(2), &QAbstractButton::clicked);
    m_window->slotStart();
    EXPECT_FALSE(BasisApplication::hasLoadFileOnStartup());
    EXPECT_FALSE(m_services.options.isShowMapBrowser());
    EXPECT_EQ(mapClicked.count(), 1);
    EXPECT_FALSE(m_window->ubersichtenWidget()->isVisible());
}

TEST_F(Controller, NormalStartClosesTheHomePanelAndOpensTheBrowser)
{
    m_window->slotInitialize();
    m_window->show();
    QAbstractButton *home = m_window->topBarButtonGroup()->button(0);
    home->click();
    ASSERT_TRUE(m_window->homeWidget()->isVisible());
    m_window->form()->btnUbersichten->setEnabled(false);
    m_window->ubersichtenWidget()->plainVisibility = true;

    m_window->slotStart();
    EXPECT_TRUE(m_services.options.isShowMapBrowser());
    EXPECT_FALSE(m_window->homeWidget()->isVisible());
    EXPECT_TRUE(m_window->ubersichtenWidget()->isVisible());
    EXPECT_FALSE(m_window->ubersichtenWidget()->plainVisibility);
    EXPECT_TRUE(m_window->form()->btnUbersichten->isEnabled());

    // A browser already shown is left as it is.
    QSignalSpy browserClicked(m_window->topBarButtonGroup()->button(1), &QAbstractButton::clicked);
    m_window->slotStart();
    EXPECT_EQ(browserClicked.count(), 0);
    EXPECT_TRUE(m_window->ubersichtenWidget()->isVisible());
}

TEST_F(Controller, StartAfterAReloadRestoresAndReportsAFinishedDownload)
{
    for (const bool downloading : {false, true}) {
        SCOPED_TRACE(downloading);
        SetUp();
        m_window->slotInitialize();
        m_window->ubersichtenWidget()->buttonGroup()->button(5)->click();
        m_window->vlResultWidget()->setSearchText(QStringLiteral("Rhein"));
        m_window->saveLastState();
        m_window->ubersichtenWidget()->buttonGroup()->button(2)->click();
        m_window->vlResultWidget()->setSearchText(QString());
        KartenDLWidget3 *downloads = m_window->homeWidget()->dlwidget();
        downloads->setDownloading(downloading);
        PageSzenen2::GlobalSceneFile = m_temp.filePath(kGiven);
        m_window->homeWidget()->show();
        loaded.clear();

        m_window->slotInitialize();
        BoxAnswerer answerer({QMessageBox::Ok});
        m_window->slotStart();
        EXPECT_EQ(answerer.titles, downloading ? QStringList{QStringLiteral("Information")} : QStringList{});
        EXPECT_EQ(answerer.texts,
                  downloading ? QStringList{QStringLiteral("Download abgeschlossen. Die Aktualisierungen wurden übernommen.")}
                              : QStringList{});
        EXPECT_EQ(m_window->ubersichtenWidget()->buttonGroup()->checkedId(), 5);
        EXPECT_EQ(m_window->vlResultWidget()->searchText(), QStringLiteral("Rhein"));
        EXPECT_TRUE(m_window->lastState().cleared);
        EXPECT_FALSE(downloads->isDownloading());
        // The waiting scene is loaded only when a download finished.
        EXPECT_EQ(loaded, downloading ? QStringList{kGiven} : QStringList{});
        EXPECT_EQ(m_window->homeWidget()->isVisible(), !downloading);
        TearDown();
    }
}

TEST_F(Controller, ShutdownSavesOnlyPanelsThatRememberTheirState)
{
    auto *remembering = new VLWidget(QStringLiteral("merktSich"), m_window.get());
    auto *forgetting = new VLWidget(QStringLiteral("vergisst"), m_window.get());
    forgetting->rememberState = false;
    remembering->move(123, 45);
    forgetting->move(67, 89);
    ASSERT_FALSE(Settings(QStringLiteral("merktSich")).contains(QStringLiteral("pos")));
    m_window->deinitialize();
    EXPECT_EQ(Settings(QStringLiteral("merktSich")).value(QStringLiteral("pos")).toPoint(), QPoint(123, 45));
    EXPECT_FALSE(Settings(QStringLiteral("vergisst")).contains(QStringLiteral("pos")));
}

TEST_F(Controller, SavedStateComesBackOnceAndIsCleared)
{
    m_window->ubersichtenWidget()->buttonGroup()->button(6)->click();
    m_window->vlResultWidget()->setSearchText(QStringLiteral("Alpen"));
    m_window->vlResultWidget()->setSearchScope(2);
    KartenbrowserState &state = m_window->saveLastState();
    EXPECT_FALSE(state.cleared);
    EXPECT_EQ(state.page, 6);
    m_window->ubersichtenWidget()->buttonGroup()->button(1)->click();
    m_window->vlResultWidget()->setSearchText(QString());
    m_window->vlResultWidget()->setSearchScope(-1);

    m_window->restoreLastState();
    EXPECT_EQ(m_window->ubersichtenWidget()->buttonGroup()->checkedId(), 6);
    EXPECT_EQ(m_window->vlResultWidget()->searchText(), QStringLiteral("Alpen"));
    EXPECT_EQ(m_window->vlResultWidget()->searchScope(), 2);
    EXPECT_TRUE(m_window->lastState().cleared);

    // A second restore has nothing to give back.
    m_window->ubersichtenWidget()->buttonGroup()->button(1)->click();
    m_window->restoreLastState();
    EXPECT_EQ(m_window->ubersichtenWidget()->buttonGroup()->checkedId(), 1);
}

} // namespace
