// The checks before a view changes its map: ignored ids, the download question for a
// missing map, the save question for unsaved drawings, packed maps unpacked by the real
// worker and shown when their last archive is done, and the 3D view and the exercises
// opened after the same checks.
#include "BoxAnswerer.h"
#include "ColourTileContainer.h"
#include "HomeWidget.h"
#include "KartenDLWidget3.h"
#include "LegendeManager2.h"
#include "Map3DManager2.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MapWindowFixture.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"
#include "ProduktFileStructure.h"
#include "RegisterNodeInfoExt.h"
#include "TestCatalogue.h"
#include "TestAtlasMaps.h"
#include "TestServices.h"
#include "Timeslider.h"
#include "Toolbar.h"
#include "Unzip2.h"
#include "UtilsWidget.h"
#include "VariantenInfo.h"
#include "VLHomeWidget.h"
#include "VLMapManager.h"
#include "VLResultWidget.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "WaitFor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Tile::CPictureContainer;

namespace {

// The file put at this id's archive path holds plain text, so unpacking it has to fail. Page 006
// in the id becomes the title "Karte 006" that the error box names.
const QString kBroken = QStringLiteral("570310_006_01_01");
// A blend group whose two variants are both packed.
const QString kVariant1 = QStringLiteral("570310_007_01_01");
// The archive of this variant has to be unpacked too when only the first variant is asked for.
const QString kVariant2 = QStringLiteral("570310_007_01_02");
// A blend group on disk, shown through its first variant.
const QString kGroup1 = QStringLiteral("570310_008_01_01");
const QString kGroup2 = QStringLiteral("570310_008_01_02");

// Every test starts with the main window open, kMapA in the active view but not in the history,
// and the map browser visible. Two catalogues hold the same ids: m_maps carries the titles and
// variant groups for the window and the view control, m_catalogue the pictures. What lies on disk
// for an id, a folder, an archive or nothing, makes it a present, packed or missing map.
class MapChange : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        setUpProductFiles(m_services, m_files, m_temp);
        m_maps.setProdukt(&m_files);
        m_maps.init();
        // Both entries of a group point to the same VariantenInfo, so either id leads to the full
        // list of two.
        auto *group = new VariantenInfo;
        group->anzahl = 2;
        group->mapIds = QStringList { kVariant1, kVariant2 };
        auto *onDisk = new VariantenInfo;
        onDisk->anzahl = 2;
        onDisk->mapIds = QStringList { kGroup1, kGroup2 };
        // kMissing and kMissing2 get catalogue entries here but neither a folder nor an archive
        // further down. That makes them known maps with a title for the question, yet absent from
        // the material folder.
        for (const QString &id : { kMapA, kMapB, kMissing, kMissing2, kPacked, kBroken, kVariant1, kVariant2, kGroup1,
                                   kGroup2 }) {
            MapInfoExt *entry = addTitledEntry(m_maps, id);
            // The page number in the id picks the group: 570310_007 is the packed pair, 570310_008
            // the pair on disk. Other ids get nullptr and stay maps without variants.
            VariantenInfo *variants = id.startsWith(QStringLiteral("570310_007")) ? group
                : id.startsWith(QStringLiteral("570310_008"))                     ? onDisk
                                                                                  : nullptr;
            if (variants) {
                entry->flags |= MapVarianten;
                entry->varianten = variants;
            }
            // What the views draw comes from the test catalogue.
            MapInfoExt *shown = addColourMap(m_catalogue, id, 256, 128, 4, flat(QColor(90, 140, 60)));
            // addColourMap gives null when the picture container cannot be written, and the flags
            // set below would then go through a null pointer.
            ASSERT_TRUE(shown);
            if (variants)
                shown->flags |= MapVarianten;
        }
        // An empty folder is enough for a map to count as present, since its picture comes from
        // the catalogue's own container.
        for (const QString &id : { kMapA, kMapB, kGroup1, kGroup2 })
            ASSERT_TRUE(QDir().mkpath(m_files.mapFilePath(id, 18)));
        // These ids get an archive and no folder, so a change to one of them has to wait for the
        // worker. The archives hold a relief file because the relief test opens the 3D view of
        // kPacked.
        for (const QString &id : { kPacked, kVariant1, kVariant2 })
            ASSERT_TRUE(writeZip(id, true));
        QFile broken(m_files.mapFilePath(kBroken, 21));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("no archive");
        broken.close();

        openMainWindow(m_window, m_services);
        // An ASSERT inside openMainWindow returns only from that function. Without this check
        // SetUp would go on with a window that was never exposed.
        if (HasFatalFailure())
            return;
        m_control = std::make_unique<VLViewControl>();
        // As the product does: the catalogue goes to the window and the view control.
        m_window->setMapManager(&m_maps);
        m_control->setMapManager(&m_maps);
        m_window->connectViewControl(m_control.get());
        m_control->setUnzipWorker(&m_unzip);
        m_control->initialize();
        m_control->changeMapView(view(), kMapA, true);
        ASSERT_EQ(view()->mapRecord()->mapId(), kMapA);
        // The forced change above has put kMapA into the history. It is taken out again so that a
        // test can read a switch from the front of the history.
        m_maps.removeFromVerlauf(kMapA);
        openBrowser();
    }
    void TearDown() override
    {
        // The control goes before the window it is connected to, and both go before the maps,
        // files and worker whose addresses they were given. GoogleTest runs TearDown also after a
        // failed SetUp, when either pointer may still be null; reset() does nothing then.
        m_control.reset();
        m_window.reset();
    }

    // "<id>.zip" in the material folder holding the map's folder, with a relief file
    // when `relief` is set.
    bool writeZip(const QString &id, bool relief)
    {
        // The archive is built in a folder of its own, which is deleted when this method returns,
        // so the finished file has to be moved out before that.
        QTemporaryDir source;
        const QString folder = source.filePath(id);
        if (!QDir().mkpath(folder + QStringLiteral("/Relief")))
            return false;
        // Without a relief file the folder gets a small .ini file instead, so the two kinds of
        // archive differ only in what the map's folder holds.
        QFile file(relief ? folder + QStringLiteral("/Relief/") + id + QStringLiteral(".g3dmap")
                          : folder + QStringLiteral("/K_") + id + QStringLiteral(".ini"));
        if (!file.open(QIODevice::WriteOnly) || file.write("x") < 0)
            return false;
        file.close();
        QProcess zip;
        zip.setWorkingDirectory(source.path());
        // The zip program must be installed on the machine. It runs inside the source folder with
        // the bare id as its argument, so the paths in the archive begin with "<id>/" and
        // unpacking yields the map's folder itself.
        zip.start(QStringLiteral("zip"),
                  { QStringLiteral("-q"), QStringLiteral("-r"), QDir(source.path()).filePath(id + QStringLiteral(".zip")), id });
        // waitForFinished also gives false when the program could not be started, so a machine
        // without zip fails in SetUp and not later in a puzzling way.
        if (!zip.waitForFinished(30000) || zip.exitCode() != 0)
            return false;
        return QFile::rename(QDir(source.path()).filePath(id + QStringLiteral(".zip")), m_files.mapFilePath(id, 21));
    }

    VLViewObject *view() const { return m_control->activeView(); }
    // The map browser panel, open as when the user picks a map in it.
    QWidget *browser() const { return m_window->ubersichtenWidget(); }
    void openBrowser() { browser()->show(); }
    // A single item makes hasPaintItem() true, and that is what brings up the save question at the
    // next map change. Callers go on after a failed ASSERT in here, as it leaves only this method.
    void addDrawing()
    {
        view()->paintManager()->addPaintItem(new QGraphicsRectItem(0, 0, 10, 10));
        ASSERT_TRUE(view()->paintManager()->hasPaintItem());
    }

    SceneServices m_services;
    QTemporaryDir m_temp;
    ProduktFileStructure m_files;
    VLMapManager m_maps;
    TestCatalogue m_catalogue;
    Unzip2 m_unzip;
    std::unique_ptr<VLSkinManager> m_window;
    std::unique_ptr<VLViewControl> m_control;
};

} // namespace

// The rows run one after another on the same view, so each pass first rebuilds the starting state:
// no drawings, the row's map, an empty history, and the browser, result panel, 3D view and a
// waiting place all open. One changeMapView call follows, and the checks read from those panels
// whether the view switched.
TEST_F(MapChange, DecisionChain)
{
    const QString missingText = QStringLiteral(
        "Es soll die Karte \"Karte 003\" angezeigt werden. Diese Karte befindet sich nicht in Ihrem "
        "Materialverzeichnis. Möchten Sie diese Karte jetzt herunterladen?");
    const QString saveText = QStringLiteral("Möchten Sie die aktuelle Szene speichern?");
    const QStringList missingTitle { QStringLiteral("Fehlendes Kartenmaterial") };
    const QStringList saveTitle { QStringLiteral("Achtung") };
    // What becomes of a place that waits for the next map: a switch may show it later.
    enum Place { Kept, Dropped, Either };
    struct Case {
        const char *name;
        QString from;        // the view's map before
        QString legend;      // the variant whose legend shows, when set
        QString mapId;
        bool force;
        bool drawing;
        // One answer for each box the change should raise, in order. With an empty list the change
        // must raise no box at all.
        QList<QMessageBox::StandardButton> answers;
        QString shown;       // the view's map afterwards
        bool browserClosed;
        QString historyFront; // set exactly when the view switched
        Place place;
        QStringList boxTitles;
        QString boxText;
    };
    // Neighbouring rows differ in one thing. Asking for kMapA while it is shown only closes the
    // browser; with force, or with an empty id, the same map is shown anew and enters the history.
    // The reserved pages are asked for with force to show that force does not get past the
    // refusal. With a drawing, No goes on to kMapB, while Yes keeps kMapA and leaves the browser
    // open.
    const Case cases[] = {
        { "SameMapOnlyClosesTheBrowser", kMapA, {}, kMapA, false, false, {}, kMapA, true, {}, Kept, {}, {} },
        { "ForceShowsAgain", kMapA, {}, kMapA, true, false, {}, kMapA, true, kMapA, Either, {}, {} },
        { "EmptyShowsTheCurrentAgain", kMapA, {}, QString(), false, false, {}, kMapA, true, kMapA, Either, {}, {} },
        { "VariantOnScreenOnlyClosesTheBrowser", kGroup1, kGroup1, kGroup1, false, false, {}, kGroup1, true, {},
          Kept, {}, {} },
        { "OtherVariantOnScreenSwitches", kGroup1, kGroup2, kGroup1, false, false, {}, kGroup1, true, kGroup1,
          Either, {}, {} },
        { "ReservedFirstPage", kMapA, {}, kAtlas + QStringLiteral("_000_00_00"), true, false, {}, kMapA, false, {},
          Kept, {}, {} },
        { "ReservedLastPage", kMapA, {}, kAtlas + QStringLiteral("_999_00_00"), true, false, {}, kMapA, false, {},
          Kept, {}, {} },
        { "PageId", kMapA, {}, QStringLiteral("570310_012_013"), false, false, {}, kMapA, false, {}, Kept, {}, {} },
        { "IdThatIsNoFileName", kMapA, {}, QStringLiteral("570310_0/../1_01"), false, false, {}, kMapA, false, {},
          Kept, {}, {} },
        { "MissingAnsweredNo", kMapA, {}, kMissing, false, false, { QMessageBox::No }, kMapA, false, {}, Dropped,
          missingTitle, missingText },
        { "OtherMap", kMapA, {}, kMapB, false, false, {}, kMapB, true, kMapB, Either, {}, {} },
        { "DrawingsKeptAnsweredNo", kMapA, {}, kMapB, false, true, { QMessageBox::No }, kMapB, true, kMapB, Either,
          saveTitle, saveText },
        { "DrawingsSavedAnsweredYes", kMapA, {}, kMapB, false, true, { QMessageBox::Yes }, kMapA, false, {}, Kept,
          saveTitle, saveText },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The drawings go first: the view's way back to the starting map must not ask.
        const QList<QGraphicsItem *> drawn = view()->paintManager()->paintItems();
        // The loop runs over a list of its own, so deleting items from the manager does not
        // disturb it.
        for (QGraphicsItem *item : drawn)
            view()->paintManager()->deletePaintItem(item);
        ASSERT_FALSE(view()->paintManager()->hasPaintItem());
        // While this flag is false, a change neither asks about drawings nor closes the browser. A
        // Yes to the save question clears it, so it is set again to keep one row from affecting
        // the next.
        m_control->interactiveChange = true;
        {
            // The inner block ends this answerer before the row's own one is made, so boxes from
            // the setup are not counted with those of the change under test.
            BoxAnswerer none({});
            m_control->changeMapView(view(), c.from, true);
            ASSERT_EQ(none.unexpected, 0);
        }
        ASSERT_EQ(view()->mapRecord()->mapId(), c.from);
        // The starting map is drawn before the place waits: a place set while its new view is
        // still unfinished would be shown on it by the first paint, in any box's event loop.
        ASSERT_TRUE(waitFor([this] { return !view()->scene()->isNewView(); }, 30000));
        if (!c.legend.isEmpty()) {
            // The map record stays at kGroup1 and only the legend moves. With the legend at
            // kGroup2, asking for kGroup1 is therefore a real switch although the record already
            // has that id; with the legend at kGroup1 it only closes the browser.
            view()->legendeManager()->setLegendeFile(c.legend, QString(), false);
            ASSERT_EQ(view()->legendeManager()->legendCode(), c.legend);
        }
        if (c.drawing)
            addDrawing();
        // With an empty history, value(0) gives an empty string unless the change itself adds an
        // entry. This is how the check on historyFront tells a switch from a change that was
        // refused or had nothing to do.
        for (const QString &id : m_maps.verlauf())
            m_maps.removeFromVerlauf(id);
        openBrowser();
        // The result panel and the 3D view are opened so that a switch can be seen to close them.
        // Rows that do not switch must leave both open.
        m_window->vlResultWidget()->show();
        m_control->map3DManager()->setViewObject(view());
        {
            // Opening the diagram asks about a drawing first; this chain keeps it.
            BoxAnswerer keep(c.drawing ? QList<QMessageBox::StandardButton> { QMessageBox::No }
                                       : QList<QMessageBox::StandardButton> {});
            m_control->map3DManager()->showRelief(c.from);
        }
        view()->showLocation(RegisterNodeInfoExt(), true);
        ASSERT_TRUE(view()->isLocationPending());
        QSignalSpy toolbar(m_window->toolbarWidget(), &Toolbar::signalClickedItem);

        BoxAnswerer answerer(c.answers);
        m_control->changeMapView(view(), c.mapId, c.force);
        EXPECT_EQ(answerer.unexpected, 0);
        EXPECT_EQ(answerer.titles, c.boxTitles);
        EXPECT_EQ(answerer.texts.value(0), c.boxText);
        EXPECT_EQ(view()->mapRecord()->mapId(), c.shown);
        EXPECT_EQ(!browser()->isVisible(), c.browserClosed);
        EXPECT_EQ(m_maps.verlauf().value(0), c.historyFront);
        const bool switched = !c.historyFront.isEmpty();
        EXPECT_EQ(m_window->vlResultWidget()->isVisible(), !switched);
        EXPECT_EQ(m_control->is3DStarted(), !switched);
        // Rows marked Either are left unchecked, because after a switch the place may or may not
        // have been shown by now.
        if (c.place != Either) {
            EXPECT_EQ(view()->isLocationPending(), c.place == Kept);
        }
        EXPECT_FALSE(m_control->isMapChangePending());
        // Yes hands over to saving by way of the toolbar: exactly one signalClickedItem carrying
        // 1. The other rows, including the No to the same question, must send none.
        const bool saved = c.answers == QList<QMessageBox::StandardButton> { QMessageBox::Yes };
        EXPECT_EQ(toolbar.count(), saved ? 1 : 0);
        if (saved) {
            EXPECT_EQ(toolbar.value(0).value(0).toInt(), 1);
        }
        EXPECT_EQ(m_control->interactiveChange, !saved);
        // A row that did not switch leaves the 3D view open, so it is closed here before the next
        // row goes back to its starting map.
        if (m_control->is3DStarted())
            m_control->map3DManager()->slotClickedItem(1);
        m_window->vlResultWidget()->hide();
    }
}

// Yes gives up the first change and leaves kMapA in place with interactiveChange false. The second
// change runs under that flag: it shows kMapB without a box, leaves the browser open and sets the
// flag back to true, so the exception holds for one change only.
TEST_F(MapChange, AfterTheSaveAnswerTheNextChangeNeitherAsksNorClosesTheBrowser)
{
    addDrawing();
    {
        BoxAnswerer answerer({ QMessageBox::Yes });
        m_control->changeMapView(view(), kMapB, false);
        EXPECT_EQ(answerer.titles, QStringList { QStringLiteral("Achtung") });
    }
    ASSERT_EQ(view()->mapRecord()->mapId(), kMapA);
    BoxAnswerer none({});
    m_control->changeMapView(view(), kMapB, false);
    EXPECT_EQ(none.unexpected, 0);
    EXPECT_EQ(view()->mapRecord()->mapId(), kMapB);
    EXPECT_TRUE(browser()->isVisible());
    EXPECT_TRUE(m_control->interactiveChange);
}

// Opening the browser by its top bar button hides the toolbar, unlike the plain show() of the
// fixture. Picking a map then has to undo all of it: close the panel, release the button and bring
// the toolbar back.
TEST_F(MapChange, MapChosenInTheBrowserOpenedFromTheTopBarBringsTheMapPanelsBack)
{
    // SetUp has already shown the browser without its button, so it is hidden first and the click
    // starts from a closed panel.
    browser()->hide();
    QAbstractButton *browserButton = m_window->topBarButtonGroup()->button(1);
    browserButton->click();
    ASSERT_TRUE(browser()->isVisible());
    ASSERT_FALSE(m_window->toolbarWidget()->isVisible());

    m_control->interactiveChange = true;
    m_control->changeMapView(view(), kMapB, false);
    ASSERT_EQ(view()->mapRecord()->mapId(), kMapB);
    EXPECT_FALSE(browser()->isVisible());
    EXPECT_FALSE(browserButton->isChecked());
    EXPECT_TRUE(m_window->toolbarWidget()->isVisible());
}

// handleMissingMap is called directly here, with one id or two; two ids give one question in the
// plural that names both titles. When the downloads page is busy, Yes leads to a second box,
// answered with Ok.
TEST_F(MapChange, MissingMapsGiveOneQuestionAndYesOpensTheDownloads)
{
    const QString one = QStringLiteral(
        "Es soll die Karte \"Karte 003\" angezeigt werden. Diese Karte befindet sich nicht in Ihrem "
        "Materialverzeichnis. Möchten Sie diese Karte jetzt herunterladen?");
    const QString two = QStringLiteral(
        "Es sollen die Karten \"Karte 003\" und \"Karte 004\" angezeigt werden. Diese Karten befinden sich nicht in "
        "Ihrem Materialverzeichnis. Möchten Sie diese Karten jetzt herunterladen?");
    const QString later = QStringLiteral("Bitte wiederholen Sie den Vorgang so bald alle Downloads beendet wurden.");
    struct Case {
        const char *name;
        QStringList ids;
        bool downloading;
        QList<QMessageBox::StandardButton> answers;
        QStringList texts; // the question, then what the downloads page's update check said
    };
    // A Yes opens the home panel on the downloads page at once, and the page tells of a
    // download still running there and then: nothing is left to wait for.
    const Case cases[] = {
        { "OneAnsweredNo", { kMissing }, false, { QMessageBox::No }, { one } },
        { "YesWhileTheDownloadsPageDownloads", { kMissing }, true, { QMessageBox::Yes, QMessageBox::Ok },
          { one, later } },
        { "TwoAnsweredYes", { kMissing, kMissing2 }, false, { QMessageBox::Yes }, { two } },
    };
    HomeWidget *home = m_window->homeWidget();
    KartenDLWidget3 *downloads = home->dlwidget();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The panel, the page button and the marked ids are cleared before each row. Otherwise the
        // Yes of one row could satisfy the checks of the next.
        home->hide();
        home->pageGroup()->button(HomeWidget::DownloadsPage)->setChecked(false);
        downloads->setCheckMapId({});
        downloads->setDownloading(c.downloading);
        const bool yes = c.answers.value(0) == QMessageBox::Yes;

        BoxAnswerer answerer(c.answers);
        m_control->handleMissingMap(c.ids);
        // first() on an empty list is not allowed, so a question that never came has to end the
        // test here.
        ASSERT_FALSE(answerer.titles.isEmpty());
        EXPECT_EQ(answerer.titles.first(), QStringLiteral("Fehlendes Kartenmaterial"));
        EXPECT_EQ(downloads->checkMapIds(), yes ? c.ids : QStringList());
        EXPECT_EQ(home->pageGroup()->button(HomeWidget::DownloadsPage)->isChecked(), yes);
        EXPECT_EQ(home->isVisible(), yes);
        EXPECT_EQ(answerer.texts, c.texts);
        EXPECT_EQ(answerer.unexpected, 0);
    }
    downloads->setDownloading(false);
}

TEST_F(MapChange, MissingMapOpensTheDownloadsPageWithTheMapMarked)
{
    // The view control only asks and reports; the main window it is wired to opens the
    // page, also when its home button was left checked with the panel hidden.
    HomeWidget *home = m_window->homeWidget();
    KartenDLWidget3 *downloads = home->dlwidget();
    QAbstractButton *homeButton = m_window->topBarButtonGroup()->button(0);
    for (const bool leftChecked : { false, true }) {
        SCOPED_TRACE(leftChecked ? "home button left checked" : "home button unchecked");
        home->hide();
        homeButton->setChecked(leftChecked);
        // Hidden once more in case checking the button has shown the panel: the second pass needs
        // a checked button over a hidden panel.
        home->hide();
        // Another page is chosen first, so that finding the downloads page in front can only come
        // from the change.
        home->pageGroup()->button(HomeWidget::OptionsPage)->click();
        downloads->setCheckMapId({});
        QSignalSpy reported(m_control.get(), &VLViewControl::signalDownloadMaps);

        BoxAnswerer answerer({ QMessageBox::Yes });
        m_control->changeMapView(view(), kMissing, false);
        ASSERT_EQ(reported.count(), 1);
        EXPECT_EQ(reported.at(0).at(0).toStringList(), QStringList { kMissing });
        EXPECT_EQ(view()->mapRecord()->mapId(), kMapA);
        EXPECT_TRUE(home->isVisible());
        EXPECT_TRUE(homeButton->isChecked());
        EXPECT_TRUE(home->pageGroup()->button(HomeWidget::DownloadsPage)->isChecked());
        auto *page = home->findChild<QWidget *>(QStringLiteral("page_kartenmanager"));
        ASSERT_TRUE(page);
        // A QStackedWidget is the parent of its pages, so the stack is reached from the page. The
        // checked button alone would not prove that the page itself is in front.
        auto *pages = qobject_cast<QStackedWidget *>(page->parentWidget());
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->currentWidget(), page);
        EXPECT_EQ(downloads->checkMapIds(), QStringList { kMissing });
        EXPECT_EQ(answerer.unexpected, 0);
    }
}

// The second row asks for kVariant1 alone, yet both archives of the group are waited for. The
// change returns at once with the old map still shown, and the worker's reports complete it while
// waitFor runs.
TEST_F(MapChange, PackedMapIsShownOnceAllArchivesOfItsGroupAreUnpacked)
{
    struct Case {
        const char *name;
        QString mapId;
        QStringList archives;
    };
    const Case cases[] = {
        { "MapOfItsOwn", kPacked, { kPacked } },
        { "VariantOfAPackedGroup", kVariant1, { kVariant1, kVariant2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_maps.removeFromVerlauf(c.mapId);
        // The spy has to be in place before the change starts the worker, or an early report would
        // be missed.
        QSignalSpy reported(&m_unzip, &Unzip2::signalUnzipFinished);
        m_control->changeMapView(view(), c.mapId, false);
        EXPECT_TRUE(m_control->isMapChangePending());
        EXPECT_EQ(m_control->pendingMapId(), c.mapId);
        EXPECT_EQ(m_control->pendingView(), view());
        EXPECT_EQ(m_control->pendingArchives(), c.archives);
        EXPECT_NE(view()->mapRecord()->mapId(), c.mapId);
        ASSERT_TRUE(waitFor([&] { return view()->mapRecord()->mapId() == c.mapId; }));
        EXPECT_FALSE(m_control->isMapChangePending());
        EXPECT_TRUE(m_control->pendingMapId().isEmpty());
        EXPECT_EQ(m_maps.verlauf().value(0), c.mapId);
        // Each archive was unpacked next to itself, reported by its id and deleted.
        QStringList ids;
        for (const QList<QVariant> &signal : reported)
            ids << signal.value(0).toString();
        // The archives of a group may finish in either order, while the expected list is in id
        // order.
        ids.sort();
        EXPECT_EQ(ids, c.archives);
        for (const QString &id : c.archives) {
            EXPECT_FALSE(QFile::exists(m_files.mapFilePath(id, 21))) << id.toStdString();
            EXPECT_TRUE(QFileInfo(m_files.mapFilePath(id, 18)).isDir()) << id.toStdString();
        }
    }
}

TEST_F(MapChange, DeferredChangeWaitsForItsOwnArchives)
{
    // Without a worker the reports come from the test, in the order it chooses.
    m_control->setUnzipWorker(nullptr);
    // No archive is really unpacked in this test; the reports alone move the change forward.
    m_control->changeMapView(view(), kVariant1, false);
    ASSERT_EQ(m_control->pendingArchives(), (QStringList { kVariant1, kVariant2 }));
    struct Step {
        QString report;
        QStringList waiting;
        QString shown;
    };
    // The list starts with both variants. A report for kPacked, which is not waited for, changes
    // nothing; kVariant2 leaves kVariant1 waiting, and its repeat has no effect; kVariant1 empties
    // the list and shows the map. The last report comes when nothing is pending and must not show
    // the map again.
    const Step steps[] = {
        { kPacked, { kVariant1, kVariant2 }, kMapA },
        { kVariant2, { kVariant1 }, kMapA },
        { kVariant2, { kVariant1 }, kMapA },
        { kVariant1, {}, kVariant1 },
        { kVariant1, {}, kVariant1 },
    };
    int showings = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.report.toStdString());
        // After the fourth step the view's map id is kVariant1 for good, so the id cannot reveal a
        // second showing. Clearing the history before each report can: the id is back at the front
        // only if this very report showed the map.
        m_maps.removeFromVerlauf(kVariant1);
        m_control->slotUnzipFinished(s.report);
        EXPECT_EQ(m_control->pendingArchives(), s.waiting);
        EXPECT_EQ(view()->mapRecord()->mapId(), s.shown);
        if (m_maps.verlauf().value(0) == kVariant1)
            ++showings;
    }
    // The map was shown once, by the report that emptied the list.
    EXPECT_EQ(showings, 1);
}

TEST_F(MapChange, FailedArchiveDropsTheChangeAndTellsTheUser)
{
    // The answerer must live through both waits, because the box comes up only after the worker
    // has failed, long after changeMapView has returned.
    BoxAnswerer answerer({ QMessageBox::Ok });
    m_control->changeMapView(view(), kBroken, false);
    ASSERT_TRUE(m_control->isMapChangePending());
    ASSERT_TRUE(waitFor([this] { return !m_control->isMapChangePending(); }));
    ASSERT_TRUE(waitFor([&answerer] { return !answerer.titles.isEmpty(); }));
    EXPECT_EQ(answerer.titles, QStringList { QStringLiteral("Information") });
    EXPECT_EQ(answerer.texts.value(0), QStringLiteral("Die Karte \"Karte 006\" konnte nicht entpackt werden."));
    EXPECT_EQ(view()->mapRecord()->mapId(), kMapA);
    EXPECT_TRUE(m_control->pendingArchives().isEmpty());
}

// The part after '#' does not belong to the map id: kMapB + "#1.2" shows kMapB. That row also
// shows the order of the steps, as the map is switched first and stays switched when its relief
// turns out to be absent.
TEST_F(MapChange, ReliefOpensAfterTheSameChecks)
{
    struct Case {
        const char *name;
        QString request;
        QList<QMessageBox::StandardButton> answers;
        QStringList boxTitles;
        bool opened;
        QString shown;
    };
    const Case cases[] = {
        { "MissingMap", kMissing, { QMessageBox::No }, { QStringLiteral("Fehlendes Kartenmaterial") }, false, kMapA },
        { "NoReliefFile", kMapB + QStringLiteral("#1.2"), { QMessageBox::Ok }, { QStringLiteral("Information") },
          false, kMapB },
        { "PackedOpensAfterUnpacking", kPacked + QStringLiteral("#1.2"), {}, {}, true, kPacked },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (m_control->is3DStarted())
            m_control->map3DManager()->slotClickedItem(1);
        BoxAnswerer answerer(c.answers);
        m_control->show3DView(c.request);
        // Comparing with opened works only because the one row that opens the relief is also the
        // one that waits for its archive. A map on disk with a relief would need a field of its
        // own here.
        EXPECT_EQ(m_control->isReliefPending(), c.opened);
        ASSERT_TRUE(waitFor([&] { return !m_control->isMapChangePending(); }));
        // The first wait ends as soon as no change is pending, and a box may follow later. Rows
        // without boxes pass this at once, as 0 >= 0.
        ASSERT_TRUE(waitFor([&] { return answerer.titles.size() >= c.boxTitles.size(); }));
        EXPECT_EQ(answerer.titles, c.boxTitles);
        EXPECT_EQ(m_control->is3DStarted(), c.opened);
        EXPECT_EQ(view()->mapRecord()->mapId(), c.shown);
        EXPECT_FALSE(m_control->isReliefPending());
    }
}

// show3DView takes the map view along to kMapB even when the relief is absent. This call must
// report the absent relief with another text and leave kMapA in the view.
TEST_F(MapChange, ReliefOfVariantsLeavesTheMapViewAlone)
{
    BoxAnswerer answerer({ QMessageBox::Ok });
    m_control->show3DViewVarianten(kMapB + QStringLiteral("#1.1"));
    EXPECT_EQ(answerer.texts.value(0), QStringLiteral("Das ausgewählte 3D Blockbild steht leider nicht zur Verfügung."));
    EXPECT_FALSE(m_control->is3DStarted());
    EXPECT_EQ(view()->mapRecord()->mapId(), kMapA);
}

TEST_F(MapChange, ExercisesStartAfterTheSameChecks)
{
    UtilsWidget *tools = m_window->utilsWidget();
    QSignalSpy started(m_control.get(), &VLViewControl::signalShowAufgaben);
    // Text mode with the pointer tool released is the state to be left: starting the exercises has
    // to check the pointer again.
    view()->paintManager()->setPaintMode(PaintItem::Text);
    QAbstractButton *pointer = tools->button(UtilsWidget::PointerTool);
    ASSERT_NE(pointer, nullptr);
    pointer->setChecked(false);
    m_control->slotShowAufgaben(kMapB + QStringLiteral("#2.1"));
    EXPECT_TRUE(pointer->isChecked());
    ASSERT_EQ(started.count(), 1);
    // takeFirst also empties the spy, so the count for the packed map below starts from 0. The
    // signal carries the bare id, without "#2.1".
    EXPECT_EQ(started.takeFirst().at(0).toString(), kMapB);

    // A packed map delays the exercises: the request is kept as pending, and the signal follows
    // only when the archive is unpacked and the map is shown.
    m_control->slotShowAufgaben(kPacked);
    EXPECT_TRUE(m_control->isExercisesPending());
    EXPECT_EQ(started.count(), 0);
    ASSERT_TRUE(waitFor([&] { return started.count() == 1; }));
    EXPECT_EQ(view()->mapRecord()->mapId(), kPacked);
    EXPECT_EQ(started.takeFirst().at(0).toString(), kPacked);
}

TEST_F(MapChange, TimeSliderOfTheMapOnScreenSwitchesItsVariant)
{
    // The second view shows a map with variants and stays on the single-map page after
    // the first view was chosen and taken away.
    m_window->ubersichtenWidget()->hide();
    m_window->slotToolbarClicked(3);
    VLViewObject *second = m_control->viewObject2();
    ASSERT_NE(second, nullptr);
    m_control->changeMapView(second, kGroup1, true);
    ASSERT_EQ(second->mapRecord()->mapId(), kGroup1);
    // Item 4 takes away the view that is active at that moment, so the first view is activated
    // beforehand to leave the second one alone on the page.
    m_control->activateView(0);
    m_window->slotToolbarClicked(4);
    ASSERT_EQ(m_control->activeView(), second);
    ASSERT_FALSE(m_control->isLoading());

    // Its slider reaches the second variant in full: that variant is the one a scene
    // names from now on, and the hidden first view keeps its own.
    m_window->slotIndexValueChanged(1, 100);
    EXPECT_EQ(second->variantIndex(), 1);
    EXPECT_EQ(m_control->viewObject1()->variantIndex(), 0);
}

// Steps reach the diagram only when it is open and the slider belongs to the view it was opened
// for. The three rows take these conditions in turn.
TEST_F(MapChange, TimeSliderStepReachesTheOpen3DViewOnlyFromItsOwnView)
{
    Timeslider *own = view()->timeslider();
    ASSERT_EQ(own->objectName(), view()->objectName() + QStringLiteral("_ViewTimeslider"));
    // This slider sits on the same scene and is connected to the same slot as the view's own. Its
    // object name follows the same pattern, but with another view's name in front.
    Timeslider other(view()->scene());
    other.setObjectName(QStringLiteral("ViewObject2_ViewTimeslider"));
    other.initialize();
    QObject::connect(&other, &Timeslider::signalIndexValueChanged, m_control.get(),
                     &VLViewControl::slotIndexChangedView);
    struct Case {
        const char *name;
        bool open3D;
        Timeslider *slider;
        bool passedOn;
    };
    const Case cases[] = {
        { "ClosedDiagram", false, own, false },
        { "SliderOfAnotherView", true, &other, false },
        { "SliderOfTheDiagramsView", true, own, true },
    };
    Map3DManager2 *diagram = m_control->map3DManager();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (m_control->is3DStarted())
            diagram->slotClickedItem(1);
        diagram->setViewObject(view());
        // A map with variants: only its diagram has a time slider of its own.
        if (c.open3D)
            diagram->showRelief(kGroup1);
        // The step is read after the diagram has been opened, so opening it cannot be mistaken for
        // a step passed on by the slider.
        const float before = diagram->step();
        c.slider->setValue(50);
        // The slider must really have moved. At 0 it could equal a diagram that was never told
        // anything, and the comparison below would prove nothing.
        ASSERT_GT(c.slider->step(), 0.0f);
        EXPECT_FLOAT_EQ(diagram->step(), c.passedOn ? c.slider->step() : before);
    }
}
