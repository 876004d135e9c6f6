// The main window controller's start-up steps, its state across a reload, shutdown, a
// change of the interface language and the small switches other parts of the program use,
// without map views.
#include "Application.h"
#include "BasisApplication.h"
#include "BoxAnswerer.h"
#include "HomeWidget.h"
#include "KartenDLWidget3.h"
#include "KartenbrowserState.h"
#include "MainGraphicsView.h"
#include "PageDoppelseiten2.h"
#include "PageSzenen2.h"
#include "PanelTestServices.h"
#include "ProduktFileStructure.h"
#include "SearchLineEdit.h"
#include "SignaturenGruppe.h"
#include "Settings.h"
#include "SplitViewPage.h"
#include "Szene.h"
#include "UbersichtenWidget2.h"
#include "UtilsWidget.h"
#include "VLHomeWidget.h"
#include "VLResultWidget.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "VLWidget.h"
#include "WirtschaftManager.h"
#include "ui_VLMainWidget.h"

#include "Button.h"
#include "LegendePage.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "Map_Enum.h"
#include "TestCatalogue.h"
#include "Toolbar.h"
#include "UtilsItem.h"
#include "VLTabMenu.h"
#include "MenuButton.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// No test writes a file of this name. The loader set in SetUp() compares names only and opens
// nothing, so a path that ends in this name is enough.
const QString kGiven = QStringLiteral("given.vl");

// Builds a small scene file whose root element carries the atlas id the start-up compares. A null
// produkt leaves the attribute out altogether, which is a case of its own: "570400" gives
// produkt="570400", null gives a root with the version alone.
QByteArray sceneHead(const char *produkt)
{
    QByteArray root = "<vl version=\"2.6.1.10047\"";
    if (produkt)
        root += QByteArray(" produkt=\"") + produkt + "\"";
    return "<?xml version=\"1.0\" ?>" + root
        + "><scene><titel>T</titel><manager id=\"map\" layout=\"normal\"/><manager id=\"paint\"/></scene></vl>";
}

// Creates the folder first, because QFile::open() does not make missing directories. The result is
// true only when the whole content was taken, and the file is closed on return, so the code under
// test finds it complete.
bool put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Several tests call SetUp() and TearDown() again for each case, in addition to the calls
// GoogleTest makes around the test. Both must therefore bear repetition: a window still there is
// replaced, and resetting an empty pointer does nothing. The temporary folder, loaded and loadable
// live through all rounds of one test, so a loop has to reset what it depends on itself.
class Controller : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(m_temp.filePath(QStringLiteral("docs"))));
        // The pending start-up file and GlobalSceneFile are static and outlive a fixture. They are
        // emptied here and again in TearDown(), since a leftover would make the next window load a
        // scene its test did not ask for.
        BasisApplication::removeLoadFileOnStartup();
        PageSzenen2::GlobalSceneFile.clear();
        m_files.setAtlasId(QStringLiteral("570310"));
        m_files.setMaterialPath(m_temp.filePath(QStringLiteral("material")));
        m_files.init();
        m_services.product = &m_files;
        m_services.atlasId = QStringLiteral("570310");
        // Both options start off, so a test gets the last scene or the update check only by
        // switching it on after SetUp() and before slotInitialize().
        m_services.options.lastScene = false;
        m_services.options.checkUpdate = false;
        m_szene.setProdukt(&m_files, nullptr);
        // When a round begins with a window still present, the new one is built before the
        // assignment destroys the old one, so for a moment two exist.
        m_window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        m_window->setViewControl(&m_views);
        m_window->setSzene(&m_szene);
        // The loader stands for the scenes page: it records the file and, when told to,
        // answers like a scene that was read (id 5731).
        m_window->setSceneLoader([this](const QString &file, bool atStart) {
            // EXPECT rather than ASSERT, because the lambda returns a value and ASSERT needs a
            // function returning void.
            EXPECT_TRUE(atStart);
            // Recorded before the outcome is decided, so refused files appear in the list too and
            // the tests can check the order of the attempts.
            loaded << QFileInfo(file).fileName();
            const bool ok = loadable.contains(QFileInfo(file).fileName());
            if (ok) {
                // A read scene leaves its view layout with the view control.
                m_views.setRestoredLayout(VLViewControl::RestoredLayout());
                // Sent from inside the loader, after the layout was left with the view control, so
                // the window handles the id with that layout in place and before it learns the
                // result.
                m_window->slotToolbarClicked(5731);
            }
            // The result steers the start-up: after false for a given file the window may still
            // try the last scene, after true it does not.
            return ok;
        });
    }
    void TearDown() override
    {
        BasisApplication::removeLoadFileOnStartup();
        PageSzenen2::GlobalSceneFile.clear();
        // The window goes while the view control, the scene and the file structure it works with
        // are still alive.
        m_window.reset();
    }

    // Asks the scene object for the path instead of spelling it out, so the tests write and remove
    // the file the start-up will look for.
    QString lastScenePath() const { return m_szene.saveFile(QStringLiteral("letzte Szene")); }

    // Declared first and so destroyed last: the services outlast the scene, the view control and
    // the window.
    PanelTestServices m_services;
    QTemporaryDir m_temp;
    ProduktFileStructure m_files;
    Szene m_szene{nullptr, nullptr};
    VLViewControl m_views;
    std::unique_ptr<VLSkinManager> m_window;
    // File names without folder, in the order the window tried them, whether or not the load
    // succeeded.
    QStringList loaded;
    // File names the loader accepts. While it is empty, every load fails.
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

// Separates what the first pass does once from what each pass repeats, with the update option off
// and on, each on a fresh window.
TEST_F(Controller, FirstPassSetsUpOnceAndTicksTheUpdateStateOnlyWithTheOption)
{
    for (const bool checkUpdate : {false, true}) {
        SCOPED_TRACE(checkUpdate);
        SetUp();
        // Set after SetUp(), which switches the option off, and before the first pass, which reads
        // it.
        m_services.options.checkUpdate = checkUpdate;
        QSignalSpy initialized(m_window.get(), &VLSkinManager::signalInitialized);
        EXPECT_FALSE(m_window->isInitialised());
        m_window->slotInitialize();
        EXPECT_TRUE(m_window->isInitialised());
        EXPECT_EQ(initialized.count(), 1);
        // The check button waits for the end of the quiet check at start.
        QAbstractButton *update = m_window->homeWidget()->dlwidget()->aktualisierenButton();
        EXPECT_EQ(update->isEnabled(), !checkUpdate);
        EXPECT_TRUE(m_window->vlResultWidget()->forceSuche());

        // A reload passes again without the one-time set-up.
        update->setEnabled(true);
        m_window->vlResultWidget()->setForceSuche(false);
        m_window->slotInitialize();
        EXPECT_EQ(initialized.count(), 2);
        EXPECT_TRUE(update->isEnabled());
        EXPECT_TRUE(m_window->vlResultWidget()->forceSuche());
        TearDown();
    }
}

// One start-up: what lies on disk, which options hold, which files the loader accepts, and the
// attempts and pending state that must follow.
struct StartSceneCase
{
    const char *name;
    bool writeLastScene;
    const char *produkt; // atlas id in the last scene's root; null for none
    const char *atlasId;
    bool option;
    // Whether a file was handed to the program before the start, which takes precedence over the
    // last scene.
    bool givenPending;
    QStringList loadable;
    QStringList expectLoaded;
    // Whether a start-up file is still registered after slotInitialize(). A loaded scene stays
    // registered, the last scene as well, because slotStart() uses that up later to show the map.
    // When nothing loads, it is forgotten.
    bool expectPendingAfter;
};

// The atlas id is checked before the loader is asked: a scene of 570310 under atlas 570400 leaves
// the list of attempts empty. A failed given file leads to one try of the last scene, so with only
// the last scene loadable the attempts are given.vl, then letzte Szene.vl, and a file stays
// pending.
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
        // Comes after SetUp(), which puts the id back to 570310 and the option to off in each
        // round.
        m_services.atlasId = QString::fromLatin1(c.atlasId);
        m_services.options.lastScene = c.option;
        if (c.writeLastScene) {
            ASSERT_TRUE(put(lastScenePath(), sceneHead(c.produkt)));
        }
        if (c.givenPending)
            BasisApplication::setLoadFileOnStartup(m_temp.filePath(kGiven));
        loadable = c.loadable;
        loaded.clear();
        // Attached to this round's window and before the first pass, so it counts announcements of
        // both passes: one after the first, two after the second.
        QSignalSpy initialized(m_window.get(), &VLSkinManager::signalInitialized);

        m_window->slotInitialize();
        EXPECT_EQ(loaded, c.expectLoaded);
        EXPECT_EQ(BasisApplication::hasLoadFileOnStartup(), c.expectPendingAfter);
        // Exactly one announcement, by the scene handling when a scene loaded.
        EXPECT_EQ(initialized.count(), 1);

        // A later reload neither picks the last scene again nor announces twice.
        loaded.clear();
        // Without this a scene that loaded would still be pending at the second pass. With none
        // pending, a last scene that is on disk, allowed and loadable must still be left alone,
        // because it is picked at the first pass only.
        BasisApplication::removeLoadFileOnStartup();
        m_window->slotInitialize();
        EXPECT_TRUE(loaded.isEmpty());
        EXPECT_EQ(initialized.count(), 2);
        // The folder is shared by all rounds, so a file left here would break the row that expects
        // no last scene.
        QFile::remove(lastScenePath());
        TearDown();
    }
}

TEST_F(Controller, StartDoesNothingBeforeTheFirstInitialize)
{
    // Switched off beforehand, so that a start that went ahead would show in the option as well as
    // in the browser button.
    m_services.options.showMapBrowser = false;
    m_window->slotStart();
    EXPECT_FALSE(m_services.options.isShowMapBrowser());
    EXPECT_FALSE(m_window->topBarButtonGroup()->button(1)->isChecked());
}

TEST_F(Controller, StartWithAPendingSceneShowsTheMap)
{
    loadable = QStringList{kGiven};
    BasisApplication::setLoadFileOnStartup(m_temp.filePath(kGiven));
    // Loads the scene but leaves the file registered. That registration is what makes slotStart()
    // take the map branch instead of opening the browser, and slotStart() then removes it.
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
    // The browser button and plainVisibility are put into the state a normal start has to undo, so
    // the checks below cannot pass by default.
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
    // The count of clicks matters here, not just visibility: a second start must not press the
    // browser button again while the browser is open.
    m_window->slotStart();
    EXPECT_EQ(browserClicked.count(), 0);
    EXPECT_TRUE(m_window->ubersichtenWidget()->isVisible());
}

// Plays a reload with and without a running download. Page 5 and "Rhein" are saved, then replaced
// by page 2 and an empty text, so finding them again after slotStart() proves they came from the
// record.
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
        // Set before the second pass and the start, which takes the flag as a finished download:
        // it reports it, loads the waiting scene, closes the home panel and clears the flag.
        downloads->setDownloading(downloading);
        PageSzenen2::GlobalSceneFile = m_temp.filePath(kGiven);
        m_window->homeWidget()->show();
        loaded.clear();

        m_window->slotInitialize();
        // Must exist before slotStart(), since the message box appears inside that call and needs
        // an answer. Without a download no box may appear, and the lists stay empty.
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
    // The other panel keeps the default, which the saved position below shows to be on.
    forgetting->rememberState = false;
    remembering->move(123, 45);
    forgetting->move(67, 89);
    // Settings can outlast a test run, so this makes sure the position found later was written by
    // deinitialize() and not left from before.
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
    // All three values are changed after saving: page 6 to 1, "Alpen" to empty, scope 2 to -1.
    // Otherwise the restore could do nothing and still pass.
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
    // The record is marked cleared by the first restore, so page 1 must stay. If the old record
    // were applied again, page 6 would return.
    m_window->restoreLastState();
    EXPECT_EQ(m_window->ubersichtenWidget()->buttonGroup()->checkedId(), 1);
}

// One map entry with the user's state, and the toolbar cells that must be enabled for it.
struct ToolbarCase
{
    const char *name;
    QFlags<Map_Enum> flags;
    // True creates the lesson folder of the entry. Its existence on disk is what enables
    // TB_Aufgaben.
    bool lesson;
    const char *link;
    const char *coach;
    const char *bundesland;
    // Expected: TB_View3D, TB_Aufgaben, TB_Website, TB_Coach, TB_Ravave
    bool view3d, aufgaben, website, coachOn, ravave;
};

// The web portal cell needs three things together: the MapWebLink flag, a link, and a stored state
// other than Bavaria. The coach cell follows its own link alone, so it is on for a map with "c" as
// coach link and no web link.
TEST_F(Controller, ToolbarFollowsTheMap)
{
    TestCatalogue catalogue;
    const QFlags<Map_Enum> all = QFlags<Map_Enum>(MapHas3D) | MapWebLink | MapInHRZ;
    const ToolbarCase cases[] = {
        {"nothing", {}, false, "", "", "Berlin", false, false, false, false, false},
        {"everything outside Bavaria", all, true, "https://example.org/k", "https://example.org/c", "Berlin", true, true,
         true, true, true},
        {"Bavaria has no web portal", all, true, "https://example.org/k", "", "Bayern", true, true, false, false, true},
        {"no state stored counts as Bavaria", all, false, "https://example.org/k", "", "", true, false, false, false,
         true},
        {"link not usable", QFlags<Map_Enum>(MapHas3D), false, "https://example.org/k", "", "Hessen", true, false, false,
         false, false},
        {"usable flag without link", QFlags<Map_Enum>(MapWebLink), false, "", "c", "Hessen", false, false, false, true,
         false},
    };
    int n = 0;
    for (const ToolbarCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new id per row gives each map its own catalogue entry, so flags and links of one row
        // cannot reach the next.
        const QString id = QStringLiteral("Karte_%1").arg(n++);
        MapInfoExt *entry = catalogue.add(id);
        entry->flags = c.flags;
        entry->link = QString::fromLatin1(c.link);
        entry->linkCoach = QString::fromLatin1(c.coach);
        if (c.lesson)
            QDir().mkpath(entry->lessonPath);
        // Has to be in the options before setToolbarFor(), which reads the state from there.
        m_services.options.bundesland = QString::fromLatin1(c.bundesland);
        const MapExt map(id);
        m_window->setToolbarFor(&map);
        Toolbar *toolbar = m_window->toolbarWidget();
        EXPECT_EQ(toolbar->cell(QStringLiteral("TB_View3D"))->isEnabled(), c.view3d);
        EXPECT_EQ(toolbar->cell(QStringLiteral("TB_Aufgaben"))->isEnabled(), c.aufgaben);
        EXPECT_EQ(toolbar->cell(QStringLiteral("TB_Website"))->isEnabled(), c.website);
        EXPECT_EQ(toolbar->cell(QStringLiteral("TB_Coach"))->isEnabled(), c.coachOn);
        EXPECT_EQ(toolbar->cell(QStringLiteral("TB_Ravave"))->isEnabled(), c.ravave);
    }

    // A new state opens the web portal button without looking at the map's link.
    const struct
    {
        const char *bundesland;
        bool website;
    } states[] = {{"Sachsen", true}, {"Bayern", false}, {"", false}, {"Bremen", true}};
    // The toolbar still belongs to the last row, a map without a link. "Sachsen" enables the cell
    // all the same, while "Bayern" and an empty state disable it.
    for (const auto &state : states) {
        m_services.options.bundesland = QString::fromLatin1(state.bundesland);
        // The argument names no state on purpose: the slot has to take the state from the options.
        m_window->slotBundeslandChanged(QStringLiteral("ignored"));
        EXPECT_EQ(m_window->toolbarWidget()->cell(QStringLiteral("TB_Website"))->isEnabled(), state.website)
            << state.bundesland;
    }
}

// The panel doubles only in mode 1 with the enlarge button checked: 400 becomes 800 at scale 1.0.
// In mode 0 the button has no effect, so the width stays 400, or 460 at scale 1.15.
TEST(ControllerLegend, TabPanelWidthFollowsModeEnlargeButtonAndScale)
{
    // 1.15 tells single from double precision: 800 × 1.15 is 920 in single, 919 in double.
    const struct
    {
        double scale;
        int mode;
        bool enlarged;
        int width;
    } cases[] = {
        {1.0, 0, false, 400}, {1.0, 0, true, 400},  {1.0, 1, false, 400},  {1.0, 1, true, 800},
        {1.15, 0, true, 460}, {1.15, 1, true, 920}, {1.15, 1, false, 460},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " mode " << c.mode << " enlarged " << c.enlarged);
        // Created before the window, so the scale is in place while the panels are built, and
        // destroyed after it.
        PanelTestServices services(c.scale);
        VLSkinManager window(nullptr, nullptr);
        window.page(0)->button(0)->setChecked(c.enlarged);
        window.setSizeTabMenu(c.mode);
        VLTabMenu *panel = window.tabMenu();
        EXPECT_EQ(panel->minimumWidth(), c.width);
        EXPECT_EQ(panel->maximumWidth(), c.width);
        EXPECT_EQ(panel->width(), c.width);
        // Only the width is fixed. QWIDGETSIZE_MAX is Qt's default maximum, so the height stays
        // free.
        EXPECT_EQ(panel->maximumHeight(), QWIDGETSIZE_MAX);
    }
}

// The flag is static, so two windows share it: the second call undoes the first. The test compares
// with the value found at its start, because earlier tests may have left it either way.
TEST(ControllerLegend, ResizeFlipsOneFlagForEveryCaller)
{
    PanelTestServices services;
    VLSkinManager first(nullptr, nullptr);
    VLSkinManager second(nullptr, nullptr);
    const bool before = VLSkinManager::isLegendeEnlarged();
    first.slotLegendeResize();
    EXPECT_NE(VLSkinManager::isLegendeEnlarged(), before);
    second.slotLegendeResize();
    EXPECT_EQ(VLSkinManager::isLegendeEnlarged(), before);
}

TEST(ControllerLegend, EnlargeButtonOfEitherPageReachesTheController)
{
    PanelTestServices services;
    VLSkinManager window(nullptr, nullptr);
    for (int index : {0, 1}) {
        // Read anew for each page, since the click on page 0 has already flipped the shared flag.
        // The click on page 1 flips it back.
        const bool before = VLSkinManager::isLegendeEnlarged();
        QAbstractButton *enlarge = window.page(index)->button(0);
        ASSERT_NE(enlarge, nullptr) << index;
        enlarge->click();
        EXPECT_NE(VLSkinManager::isLegendeEnlarged(), before) << index;
    }
}

// The request is compared with one reference view only: view 1 on the split page, the single map
// view otherwise. If that view already has the wanted state nothing is touched, even where other
// views differ; if not, the state goes to all map views of the window.
TEST_F(Controller, RepaintFollowsTheViewOnShow)
{
    const struct
    {
        const char *name;
        bool split;
        bool referencePaints;
        bool otherPaints;
        bool asked;
        bool changed;
    } cases[] = {
        {"single view already painting", false, true, false, true, false},
        {"single view switched off", false, true, true, false, true},
        {"split view already paused", true, false, true, false, false},
        {"split view switched on", true, false, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_window->setNormalView(!c.split);
        MainGraphicsView *reference = c.split ? m_window->view1() : m_window->mapView();
        MainGraphicsView *other = c.split ? m_window->mapView() : m_window->view1();
        reference->setPainting(c.referencePaints);
        // The views off screen get their own value, which tells the two outcomes apart. With the
        // split view paused and false asked, the single view must go on painting.
        other->setPainting(c.otherPaints);
        m_window->view2()->setPainting(c.otherPaints);
        m_window->repaintRequest(c.asked);
        if (c.changed) {
            for (MainGraphicsView *view : m_window->findChildren<MainGraphicsView *>())
                EXPECT_EQ(view->isPainting(), c.asked);
        } else {
            EXPECT_EQ(reference->isPainting(), c.referencePaints);
            EXPECT_EQ(other->isPainting(), c.otherPaints);
        }
    }
}

TEST_F(Controller, CloseWidgetShowsTheMapOnlyWhenNoLargePanelIsOpen)
{
    m_window->show();
    QSignalSpy mapClicked(m_window->topBarButtonGroup()->button(2), &QAbstractButton::clicked);
    // An open result panel counts as a large panel, so closing another one must not bring the map
    // forward. Once it is hidden, the next call presses the map button.
    m_window->vlResultWidget()->show();
    m_window->closeWidget(QStringLiteral("ubersichten"));
    EXPECT_EQ(mapClicked.count(), 0);
    m_window->vlResultWidget()->hide();
    m_window->closeWidget(QString());
    EXPECT_EQ(mapClicked.count(), 1);
}

TEST_F(Controller, ResetStartsTheDoublePagesAndTheDownloadListAfresh)
{
    // Panels not made yet stay so.
    ASSERT_EQ(m_window->findChild<VLHomeWidget *>(), nullptr);
    ASSERT_EQ(m_window->findChild<VLUbersichtenWidget2 *>(), nullptr);
    m_window->reset();
    EXPECT_EQ(m_window->findChild<VLHomeWidget *>(), nullptr);
    EXPECT_EQ(m_window->findChild<VLUbersichtenWidget2 *>(), nullptr);

    QTreeWidget *downloads = m_window->homeWidget()->dlwidget()->treeWidget();
    new QTreeWidgetItem(downloads, QStringList{QStringLiteral("Karte")});
    PageDoppelseiten2 *doublePages = m_window->ubersichtenWidget()->pageDoppelseiten();
    ASSERT_NE(doublePages, nullptr);
    doublePages->changePreview(QStringLiteral("570310_010_00_00"));
    ASSERT_FALSE(doublePages->currentPageId().isEmpty());
    // Leaves the single page, so that the reset has a view mode to put back as well.
    m_window->setNormalView(false);

    m_window->reset();
    EXPECT_EQ(downloads->topLevelItemCount(), 0);
    EXPECT_TRUE(doublePages->currentPageId().isEmpty());
    EXPECT_TRUE(m_window->isNormalView());
}

TEST_F(Controller, SignaturesAreReadAlsoWhenAStartUpSceneLoads)
{
    // Written once before the loop. The later SetUp() calls use the same material folder, so each
    // new window finds the file.
    ASSERT_TRUE(put(m_files.filePath(11), "<signaturen><gruppe><titel>Industrie</titel>"
                                          "<titel-en>Industry</titel-en></gruppe></signaturen>"));
    for (bool scene : {false, true}) {
        SCOPED_TRACE(scene ? "with a start-up scene" : "without");
        SetUp();
        loadable = QStringList{kGiven};
        if (scene)
            BasisApplication::setLoadFileOnStartup(m_temp.filePath(kGiven));
        m_window->slotInitialize();
        EXPECT_EQ(loaded.size(), scene ? 1 : 0);
        // A start-up scene ends the first pass by another route, and the group must have been read
        // on that route too.
        EXPECT_EQ(m_window->wirtschaftManager()->groups().size(), 1);
        TearDown();
    }
}

TEST_F(Controller, LanguageChangeRetitlesTheWindowAndRereadsTheSignatureGroups)
{
    // The economy signatures name their groups in German and in English.
    ASSERT_TRUE(put(m_files.filePath(11), "<signaturen><gruppe><titel>Industrie</titel>"
                                          "<titel-en>Industry</titel-en></gruppe></signaturen>"));
    // Set before the title is given, because client mode adds the translated suffix that the steps
    // compare.
    m_services.clientMode = true;
    m_window->setProductTitle(QStringLiteral("Weltatlas"));
    // The language holds for the whole program, so it is put back at the end for the tests that
    // follow.
    const QString language = Application::language();
    const auto groupTitle = [this] {
        const QMap<int, SignaturenGruppe *> &groups = m_window->wirtschaftManager()->groups();
        // An empty map gives an empty title, which fails the comparison. Calling first() on an
        // empty QMap is not allowed.
        return groups.isEmpty() ? QString() : groups.first()->titel;
    };
    const struct
    {
        const char *language;
        const char *title;
        const char *group;
    } steps[] = {
        {"de", "Weltatlas - Client Modus", "Industrie"},
        {"en", "Weltatlas - Client mode", "Industry"},
        {"de", "Weltatlas - Client Modus", "Industrie"},
    };
    // Goes from German to English and back, so a title or group that is translated only once is
    // noticed.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.language);
        ASSERT_TRUE(Application::setLanguage(QString::fromLatin1(step.language)));
        // Lets events posted by the language change arrive before the title and the groups are
        // checked.
        QCoreApplication::processEvents();
        // Only the first step runs the start-up pass. In the later steps the groups can change
        // their titles only through the language change itself.
        if (!m_window->isInitialised())
            m_window->slotInitialize();
        EXPECT_EQ(m_window->windowTitle(), QString::fromUtf8(step.title));
        EXPECT_EQ(groupTitle(), QString::fromUtf8(step.group));
    }
    Application::setLanguage(language);
    QCoreApplication::processEvents();
}

TEST_F(Controller, SwitchesOfTheFrame)
{
    UtilsWidget *tools = m_window->utilsWidget();
    m_window->setMessFunktion(false);
    EXPECT_FALSE(tools->button(UtilsWidget::MeasureToolId)->isEnabled());
    m_window->setMessFunktion(true);
    EXPECT_TRUE(tools->button(UtilsWidget::MeasureToolId)->isEnabled());

    Ui::VLMainWidget *form = m_window->form();
    // Off comes first, so the second round shows that the three controls are really switched on
    // again.
    for (const bool on : {false, true}) {
        m_window->setHeaderBarEnabled(on);
        EXPECT_EQ(form->btnHome->isEnabled(), on);
        EXPECT_EQ(form->btnUbersichten->isEnabled(), on);
        EXPECT_EQ(form->searchLine->isEnabled(), on);
    }

    m_window->show();
    auto *child = new QWidget(m_window.get());
    child->setObjectName(QStringLiteral("kind"));
    child->hide();
    // Asking for true does not show a hidden child. The call acts in one direction only, as the
    // next request with false hides the child once it is shown.
    m_window->setWidgetVisible(QStringLiteral("kind"), true);
    EXPECT_TRUE(child->isHidden());
    child->show();
    m_window->setWidgetVisible(QStringLiteral("kind"), false);
    EXPECT_TRUE(child->isHidden());
    // A name no child bears must pass without effect. There is nothing to compare; the test only
    // has to get past this call.
    m_window->setWidgetVisible(QStringLiteral("niemand"), false);
}

} // namespace
