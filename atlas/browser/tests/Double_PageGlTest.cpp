// The double-page page over a small atlas: page tags and the title list by category, the
// cover flow's thumbnails and open ids with the edition series, finding and unpacking a
// page's files before the preview, the preview's loading rules, page stepping and the
// views that hide the category strip and the title list.
#include "BrowserPageFixture.h"
#include "ClickItem2.h"
#include "DoublePageFixture.h"
#include "ItemViewRows.h"
#include "KartenTitelWidget3.h"
#include "MyListModel.h"
#include "PageDoppelseiten2.h"
#include "PreviewScene.h"
#include "TableWidgetUi2.h"
#include "TopBarWidget2.h"
#include "Unzip2.h"
#include "ViewsWidgetUi2.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "WaitFor.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The tests read the title list and the category strip through these numbers only, so both must
// stay equal to the roles the models answer to.
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kTextRole = Qt::UserRole + 3;

} // namespace

// The tag comes from the middle part of the id. A three-digit number loses one leading zero at
// most, so "012" gives "12", "005" gives "05" and "000" gives "00", while "123" stays whole. A
// negative number becomes "U" plus its value without the padding: "-01" gives "U1", "-12" gives
// "U12".
TEST(DoublePageTag, FromThePageNumber)
{
    const struct {
        const char *id;
        const char *tag;
    } cases[] = {
        {"570359_012_a", "12"}, {"570359_005_b", "05"},  {"570359_123_c", "123"},
        {"570359_-01_u", "U1"}, {"570359_-12_u", "U12"}, {"570359_000_a", "00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageDoppelseiten2::pageTag(QString::fromLatin1(c.id)), QString::fromLatin1(c.tag)) << c.id;
}

// An id is used as a folder and file name, so the check works on characters as well as on whole
// names. Dots, hyphens and underscores may occur inside a name, but "." and ".." alone are
// refused, as are both kinds of slash, blanks and letters outside ASCII.
TEST(DoublePageIds, OnlyPlainNamesBecomePaths)
{
    const struct {
        const char *id;
        bool safe;
    } cases[] = {
        {"570359_012_a", true}, {"570359_-01_u", true}, {"a.b-c_d", true},     {"../../x_001_y", false},
        {"..", false},          {".", false},           {"", false},           {"570359_012_a/b", false},
        {"x\\y_001_z", false},  {"seite 1_2_3", false}, {"570359_012_ä", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageDoppelseiten2::isPathSafeId(QString::fromUtf8(c.id)), c.safe) << c.id;
}

// An id that is not in the list still gets a neighbour: forwards it is the first page, backwards
// the last, just as if the step had wrapped round. "a_009_x" therefore leads to "a_001_x" or
// "a_003_x".
TEST(DoublePageNeighbours, WrapAtBothEnds)
{
    const QStringList ids{"a_001_x", "a_002_x", "a_003_x"};
    const struct {
        const char *current;
        bool next;
        const char *target;
    } cases[] = {
        {"a_002_x", true, "a_003_x"},  {"a_002_x", false, "a_001_x"}, {"a_003_x", true, "a_001_x"},
        {"a_001_x", false, "a_003_x"}, {"a_009_x", true, "a_001_x"},  {"a_009_x", false, "a_003_x"},
        {"", false, "a_003_x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PreviewScene::neighbourPage(ids, QString::fromLatin1(c.current), c.next), QString::fromLatin1(c.target))
            << c.current << (c.next ? " next" : " previous");
    // Without pages there is no neighbour, and the empty result tells the caller not to step at
    // all.
    EXPECT_TRUE(PreviewScene::neighbourPage({}, QStringLiteral("a_001_x"), true).isEmpty());
}

class DoublePage : public BrowserPageTest<PageDoppelseiten2, DoublePageProduct>
{
protected:
    void SetUp() override
    {
        // Returns at once if the base's set-up failed, so that the page is not used below without
        // having been built.
        ASSERT_NO_FATAL_FAILURE(BrowserPageTest::SetUp());
        page->setUnzipWorker(&unzip);
    }

    // Looks the widget up by its object name; a name the page does not have gives a null pointer,
    // which the callers here do not check.
    QWidget *child(const char *name) const { return page->findChild<QWidget *>(QString::fromLatin1(name)); }
    PreviewScene *scene() const { return page->views()->previewScene(); }
    // The scene's file names are compared as text, so the expected path needs the platform's own
    // separators too.
    QString picture(const char *pageId) const { return QDir::toNativeSeparators(product->pictureFile(pageId)); }

    // Goes with the page, which the base's TearDown resets first.
    Unzip2 unzip;
};

// With all titles in the table, the category passed to setContent does not narrow the list: the
// same three rows stand after category 1 as after category 0.
TEST_F(DoublePage, TitleListHoldsEveryCategoryInOnePass)
{
    page->initialize(0);
    // Category 0's pages in the catalogue's order, then 1's; the page without title is left
    // out and category 2 adds nothing.
    EXPECT_EQ(column(titleModel(), kIdRole), (QStringList{"570359_005_b", "570359_012_a", "570359_-01_u"}));
    EXPECT_EQ(column(titleModel(), kTextRole), (QStringList{"Weltkarte", "Europa", "Umschlag"}));
    EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Seitentitel"));

    // Created after initialize, so it counts only the refill below; one signal for the whole list
    // shows that the categories are not announced one by one.
    QSignalSpy layout(titleModel(), &QAbstractItemModel::layoutChanged);
    page->setContent(1);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(titleModel()->rowCount(), 3);

    // A pending id selects its row and is used up.
    page->setPendingId(QStringLiteral("570359_-01_u"));
    // The pending id belongs to category 1 while category 0 is asked for. It is still found, at
    // row 2, because the list holds every category.
    page->setContent(0);
    EXPECT_EQ(selectedRows(page->table()), QList<int>{2});
    EXPECT_TRUE(page->pendingId().isEmpty());
}

// The cases build on each other and must run in this order. The empty category 2 is expected to
// show the ids that category 1 left behind, and the last case proves that a hidden list comes back
// with fresh rows.
TEST_F(DoublePage, OneCategoryAtATimeEmptiesTheListFirst)
{
    page->initialize(0);
    page->setAllTitlesInTable(false);
    const struct {
        int category;
        QStringList ids;
        bool shown;
    } cases[] = {
        {0, {"570359_005_b", "570359_012_a"}, true},
        {1, {"570359_-01_u"}, true},
        {2, {"570359_-01_u"}, false}, // an empty category leaves the list and hides it
        {0, {"570359_005_b", "570359_012_a"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        // A new spy for each case, so that the count belongs to a single setContent. The empty
        // category must not announce a layout change, since its rows are not touched.
        QSignalSpy layout(titleModel(), &QAbstractItemModel::layoutChanged);
        page->setContent(c.category);
        EXPECT_EQ(column(titleModel(), kIdRole), c.ids);
        EXPECT_EQ(layout.count(), c.shown ? 1 : 0);
        EXPECT_EQ(page->tableUi()->isHidden(), !c.shown);
        EXPECT_EQ(page->ktWidget()->isHidden(), !c.shown);
    }
}

// rows(n) adds up the pages of the categories before n: nothing for 0, the two pages of category 0
// for 1, and 2 + 2 + 0 = 4 for 3. The page without title is counted here although the title list
// leaves it out.
TEST_F(DoublePage, RowsAndCategoryLookups)
{
    page->initialize(0);
    EXPECT_EQ(page->rows(0), 0);
    EXPECT_EQ(page->rows(1), 2);
    EXPECT_EQ(page->rows(3), 4);
    EXPECT_EQ(page->verzeichnisId(QStringLiteral("570359_-01_u")), 1);
    // -1 marks a page that is in no category; 0 could not, being a valid category.
    EXPECT_EQ(page->verzeichnisId(QStringLiteral("570359_999_z")), -1);
    EXPECT_EQ(page->titel(QStringLiteral("570359_012_a")), QStringLiteral("Europa"));
    EXPECT_EQ(page->idList(QStringLiteral("570359_012_a")), (QStringList{"570359_012_01", "570359_012_02"}));
    EXPECT_TRUE(page->idList(QStringLiteral("570359_-01_u")).isEmpty());
}

TEST_F(DoublePage, ThumbnailsFallBackToThePagePlaceholder)
{
    page->initialize(0);
    const QString placeholder = services.productFilePath(28);
    // Ascending page ids.
    EXPECT_EQ(page->coverFlowIds(), (QStringList{"570359_-01_u", "570359_005_b", "570359_012_a", "570359_020_c"}));
    // The files run parallel to the ids above, index by index, so a page without thumbnail needs a
    // placeholder entry and cannot simply be skipped.
    EXPECT_EQ(page->coverFlowFiles(),
              (QStringList{placeholder, placeholder, product->pageThumbnail("570359_012_a"), placeholder}));
    // The running edition is the base edition itself here, so no id has to be exchanged for
    // opening.
    EXPECT_EQ(page->coverFlowOpenIds(), page->coverFlowIds());

    // Without the page placeholder the product's general placeholder stands in.
    QFile::remove(placeholder);
    // The placeholder is removed from disk only; filling the cover flow again is what makes the
    // page notice it.
    page->initialize(0);
    EXPECT_EQ(page->coverFlowFiles().first(), services.productFilePath(27));
}

// Three pages cover the three outcomes: 005_b has a thumbnail of the running edition, 031_a only
// one of the base edition, and 033_c has neither, so it gets the placeholder and keeps its own id.
TEST_F(DoublePage, AnEditionOfTheSeriesTakesTheBaseEditionsThumbnails)
{
    DoublePageCatalogue &catalogue = product->catalogue;
    catalogue.useAtlasId(QStringLiteral("570361"));
    // The table holds plain pointers, so the entries are deleted before the table is cleared.
    // Between the two calls it contains dangling pointers and must not be read.
    qDeleteAll(catalogue.maps.tables().seitenInfos);
    catalogue.maps.tables().seitenInfos.clear();
    for (const char *id : {"570361_005_b", "570361_031_a", "570361_033_c"})
        catalogue.addPage(QString::fromLatin1(id), QStringLiteral("Seite"), 0, {});
    ASSERT_TRUE(product->writePageThumbnail(QStringLiteral("570361_005_b")));
    ASSERT_TRUE(product->writePageThumbnail(QStringLiteral("570359_031_a")));

    page->initialize(0);
    EXPECT_EQ(page->coverFlowIds(), (QStringList{"570361_005_b", "570361_031_a", "570361_033_c"}));
    EXPECT_EQ(page->coverFlowFiles(),
              (QStringList{product->pageThumbnail("570361_005_b"), product->pageThumbnail("570359_031_a"),
                           services.productFilePath(28)}));
    // The base edition's thumbnail opens the page under the base edition's id.
    EXPECT_EQ(page->coverFlowOpenIds(), (QStringList{"570361_005_b", "570359_031_a", "570361_033_c"}));
}

// The edition in the asked id does not decide the result. In the first case both editions have the
// page and the base edition's id is asked for, yet the running edition's file wins; in the second
// only the base edition's file exists and is taken instead.
TEST_F(DoublePage, TheFinderTriesTheRunningEditionThenTheBaseEdition)
{
    DoublePageCatalogue &catalogue = product->catalogue;
    const struct {
        const char *product;
        QStringList pictures;
        const char *asked;
        const char *found;
    } cases[] = {
        {"570361", {"570361_031_a", "570359_031_a"}, "570359_031_a", "570361_031_a"},
        {"570361", {"570359_031_a"}, "570361_031_a", "570359_031_a"},
        {"570361", {}, "570361_031_a", ""},
        // Every product, not only the series.
        {"570310", {"570359_040_a"}, "570310_040_a", "570359_040_a"},
        {"570310", {"570310_040_b"}, "570359_040_b", "570310_040_b"},
        {"570310", {}, "../../x_001_y", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        // The product is switched first, because the folder emptied next is taken from the file
        // tables that this call sets up. Emptying it keeps one case's files from being found by
        // the next.
        catalogue.useAtlasId(QString::fromLatin1(c.product));
        QDir(product->material()).removeRecursively();
        for (const QString &id : c.pictures) {
            // Writing the picture also creates the page's folder and those above it, which the
            // archive beside that folder needs in order to be created.
            ASSERT_TRUE(DoublePageProduct::writePicture(catalogue.files().seitenFilePath(id, 28), 256, 256));
            // An empty file is enough, since the finder looks for the archive's presence and does
            // not open it.
            QFile(product->archive(id)).open(QIODevice::WriteOnly);
        }
        for (auto kind : {PageDoppelseiten2::PagePicture, PageDoppelseiten2::PageArchive}) {
            const PageDoppelseiten2::FoundFile found = page->findPageFile(QString::fromLatin1(c.asked), kind);
            // The first character of the expected id decides whether a file should be found; when
            // nothing is found, the returned id has to be empty as well.
            EXPECT_EQ(found.found, *c.found != 0);
            EXPECT_EQ(found.id, QString::fromLatin1(c.found));
            if (found.found) {
                EXPECT_EQ(found.path, QDir::toNativeSeparators(kind == PageDoppelseiten2::PagePicture
                                                                   ? catalogue.files().seitenFilePath(found.id, 28)
                                                                   : product->archive(found.id)));
            }
        }
    }
}

TEST_F(DoublePage, APackedPageIsPreviewedOnlyAfterItsUnpacking)
{
    const QString pageId = QStringLiteral("570359_012_a");
    // Packing removes the loose folder, so the picture can come back only through the unpacking.
    ASSERT_TRUE(product->packPage(pageId));
    ASSERT_FALSE(QFile::exists(picture("570359_012_a")));
    page->initialize(0);
    QSignalSpy finished(&unzip, &Unzip2::signalUnzipFinished);

    // Only starts the job and remembers which page it is for. The current page stays empty until
    // the worker reports that same id.
    page->changeMapView(pageId);
    EXPECT_EQ(page->unzipPageId(), pageId);
    EXPECT_TRUE(page->currentPageId().isEmpty());
    // A job of another id changes nothing.
    page->slotUnzipFinished(QStringLiteral("570359_005_b"));
    // The beginning of the awaited id is not enough; the finished id must match it completely.
    page->slotUnzipFinished(QStringLiteral("570359_012"));
    EXPECT_TRUE(page->currentPageId().isEmpty());

    // The wait runs the event loop, through which the worker's result reaches the page; the next
    // checks rely on the page having reacted by then.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.first().at(0).toString(), pageId);
    EXPECT_EQ(page->currentPageId(), pageId);
    // A successful unpacking uses the archive up, so a later visit finds the loose files directly.
    EXPECT_FALSE(QFile::exists(product->archive(pageId)));
    EXPECT_EQ(scene()->fileNames(), QStringList{picture("570359_012_a")});
    // The keys come sorted from the map, not in the frame file's order, which names 012_02 first.
    // The frame of 012_09 is kept although the catalogue has no such map.
    EXPECT_EQ(scene()->frames().keys(), (QStringList{"570359_012_01", "570359_012_02", "570359_012_09"}));
    EXPECT_EQ(page->views()->view(), 2);
}

TEST_F(DoublePage, WithoutArchiveThePreviewFollowsAtOnceAndOtherIdsAreIgnored)
{
    page->initialize(0);
    // This id lacks the last part of a page id, so it is dropped before anything is searched or
    // shown.
    page->changeMapView(QStringLiteral("570359_012"));
    EXPECT_TRUE(page->currentPageId().isEmpty());
    EXPECT_TRUE(page->isFirstPreview());

    page->changeMapView(QStringLiteral("570359_012_a"));
    EXPECT_TRUE(page->unzipPageId().isEmpty());
    EXPECT_EQ(page->currentPageId(), QStringLiteral("570359_012_a"));
    EXPECT_EQ(scene()->fileNames(), QStringList{picture("570359_012_a")});
}

// One entry that points out of the page's folder is enough to refuse the whole archive: the
// picture packed ahead of it must not appear either, and the archive stays where it is.
TEST_F(DoublePage, ARefusedArchiveIsNeitherUnpackedNorPreviewed)
{
    const QString pageId = QStringLiteral("570359_012_a");
    ASSERT_TRUE(product->packPage(pageId, {{"../x", "boese"}}));
    const QDir outside = QFileInfo(product->material()).dir();
    // The names beside the material folder are noted before the job, because that is where a stray
    // entry would show up.
    const QStringList before = outside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    page->initialize(0);
    QSignalSpy finished(&unzip, &Unzip2::signalUnzipFinished);
    // No page is reported as finished when the archive is refused, so the end of the work has to
    // be awaited through this other signal.
    QSignalSpy ended(&unzip, &Unzip2::signalFinishedAll);

    page->changeMapView(pageId);
    ASSERT_TRUE(ended.wait(60000));
    // Delivers calls still queued for the page; without this, the checks that nothing happened
    // could pass merely because they came too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(QFile::exists(product->archive(pageId)));
    EXPECT_FALSE(QFile::exists(picture("570359_012_a")));
    EXPECT_EQ(outside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(page->currentPageId().isEmpty());
    EXPECT_TRUE(page->isFirstPreview());
}

TEST_F(DoublePage, AnIdThatWouldLeaveTheProductFolderTouchesNothing)
{
    const QString bad = QStringLiteral("../../x_001_y");
    // The precondition of the test: the id has the form of a page id, so it is not dropped for its
    // form as "570359_012" is, and the path check has to stop it.
    ASSERT_TRUE(VLMapManager::isSeitenId(bad));
    product->catalogue.addPage(bad, QStringLiteral("Boese"), 0, {});
    page->initialize(0);
    // If the id were absent from the cover flow, indexOf would give -1 and value an empty string,
    // so the comparison would fail instead of reading outside the list.
    EXPECT_EQ(page->coverFlowFiles().value(page->coverFlowIds().indexOf(bad)), services.productFilePath(28));
    EXPECT_FALSE(page->findPageFile(bad, PageDoppelseiten2::PageArchive).found);
    EXPECT_FALSE(page->findPageFile(bad, PageDoppelseiten2::PagePicture).found);
    page->changeMapView(bad);
    EXPECT_TRUE(page->unzipPageId().isEmpty());
    // The "no preview" picture stands in.
    EXPECT_EQ(scene()->fileNames(), QStringList{services.productFilePath(31)});
}

TEST_F(DoublePage, TheSamePageAgainOnlySwitchesToThePreviewAndRestartsTheTimer)
{
    page->initialize(0);
    page->changePreview(QStringLiteral("570359_012_a"));
    ASSERT_NE(page->previewTimer(), nullptr);
    EXPECT_TRUE(page->previewTimer()->isSingleShot());
    EXPECT_EQ(page->previewTimer()->interval(), 150);
    EXPECT_FALSE(page->isFirstPreview());
    EXPECT_EQ(scene()->mPageId, QStringLiteral("570359_012_a"));

    // The timer is stopped, another view chosen and the frames emptied, so that each effect of the
    // second call, and the absence of a reload, can be seen.
    page->previewTimer()->stop();
    page->showViewSelection(1);
    scene()->setFrames({});
    page->changePreview(QStringLiteral("570359_012_a"));
    EXPECT_EQ(page->views()->view(), 2);
    EXPECT_TRUE(page->previewTimer()->isActive());
    EXPECT_TRUE(scene()->frames().isEmpty()); // nothing was loaded again
}

TEST_F(DoublePage, AMissingPictureShowsTheDefaultPictureWithoutLoadingFramesOverIt)
{
    page->initialize(0);
    // The first preview sets the file; it is the default picture.
    page->changePreview(QStringLiteral("570359_005_b"));
    EXPECT_EQ(scene()->fileNames(), QStringList{services.productFilePath(31)});
    EXPECT_EQ(scene()->fileId(), QStringLiteral("default"));

    // This made-up frame is a marker. The next page has no picture, and if the preview loaded
    // frames for it, the marker would be gone.
    QMap<QString, MapRect> kept;
    kept.insert(QStringLiteral("m"), MapRect(QStringLiteral("m"), QStringLiteral("Karte"), RectangleF(1, 1, 2, 2)));
    scene()->setFrames(kept);
    page->changePreview(QStringLiteral("570359_-01_u"));
    EXPECT_EQ(scene()->frames().keys(), QStringList{"m"});
    EXPECT_EQ(page->currentPageId(), QStringLiteral("570359_-01_u"));

    // A page with picture loads its frames, and the later picture goes in by update: the
    // scene's file stays the first one.
    page->changePreview(QStringLiteral("570359_012_a"));
    EXPECT_EQ(scene()->frames().size(), 3);
    EXPECT_EQ(scene()->fileNames(), QStringList{services.productFilePath(31)});

    // Puts the page back to its state before any preview. The call after it counts as a first
    // preview again and sets the scene's file, which the update above left alone.
    page->reset();
    EXPECT_TRUE(page->currentPageId().isEmpty());
    EXPECT_TRUE(page->isFirstPreview());
    EXPECT_TRUE(scene()->mPageId.isEmpty());
    EXPECT_TRUE(scene()->frames().isEmpty());
    page->changePreview(QStringLiteral("570359_012_a"));
    EXPECT_EQ(scene()->fileNames(), QStringList{picture("570359_012_a")});
}

TEST_F(DoublePage, ThePreviewTakesTheColourOfTheChosenCategory)
{
    page->initialize(0);
    QListView *strip = page->topTable();
    // With nothing selected in the strip, the colour of category 0 is expected, to which the page
    // also belongs.
    strip->selectionModel()->clear();
    page->changePreview(QStringLiteral("570359_012_a"));
    EXPECT_EQ(scene()->color(), product->catalogue.categories.color(0));

    // Searches for the category id 1 from the first row on, because a row number in the strip need
    // not equal the category id.
    const QModelIndexList rows = strip->model()->match(strip->model()->index(0, 0), kIdRole, 1, 1, Qt::MatchExactly);
    ASSERT_FALSE(rows.isEmpty());
    strip->selectionModel()->select(rows.first(), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(selectedRows(strip), QList<int>{rows.first().row()});
    ASSERT_EQ(strip->selectionModel()->selectedIndexes().first().data(kIdRole).toInt(), 1);
    // This page belongs to category 0 but gets the colour of category 1, so the selection in the
    // strip decides. It has to be another page than before, since the same page again would only
    // switch the view.
    page->changePreview(QStringLiteral("570359_005_b"));
    EXPECT_EQ(scene()->color(), product->catalogue.categories.color(1));
}

TEST_F(DoublePage, ThePreviewHidesTheStripAndTheTitleList)
{
    page->initialize(0);
    // View 3 and the second 1 come after the preview, so the loop also shows that both widgets
    // return when the preview is left.
    for (int view : {0, 1, 2, 3, 1}) {
        page->showViewSelection(view);
        // isHidden asks for the widget's own flag and works although the page is not on screen;
        // isVisible would be false throughout.
        EXPECT_EQ(child("wTable")->isHidden(), view == 2) << view;
        EXPECT_EQ(child("wTopBar")->isHidden(), view == 2) << view;
        EXPECT_EQ(page->views()->view(), view);
    }
}

TEST_F(DoublePage, ArrowsStandBesideThePage)
{
    page->initialize(0);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->changePreview(QStringLiteral("570359_012_a"));
    // The picture's size is known only some time after changePreview, and until then there is no
    // right edge to place an arrow at.
    ASSERT_TRUE(waitFor([&] { return scene()->getMapDimension().first > 0; }, 60000));
    ASSERT_TRUE(waitFor([&] { return !page->previewTimer()->isActive(); }, 60000));
    // Places the arrows again now that picture and window have their sizes, so that the positions
    // below are compared with the same state.
    scene()->setNavPos();

    const QRectF left = scene()->leftArrow()->boundingRect();
    const QRectF right = scene()->rightArrow()->boundingRect();
    const qreal height = scene()->sceneRect().height();
    const QPointF origin = scene()->screenPos(QPointF(0, 0));
    const QPointF end = scene()->screenPos(QPointF(scene()->getMapDimension().first, 0));
    // The arrow's position is its left edge, so its width comes off as well as the gap of 20. With
    // the page's edge at 100 and an arrow 40 wide, it stands at 40 and ends at 80.
    EXPECT_DOUBLE_EQ(scene()->leftArrow()->pos().x(), origin.x() - left.width() - 20);
    EXPECT_DOUBLE_EQ(scene()->rightArrow()->pos().x(), end.x() + 20);
    EXPECT_DOUBLE_EQ(scene()->leftArrow()->pos().y(), (height - left.height()) * 0.5);
    EXPECT_DOUBLE_EQ(scene()->rightArrow()->pos().y(), (height - right.height()) * 0.5);
    // The page fills the scene's width less room for the arrows.
    EXPECT_LT(scene()->leftArrow()->pos().x() + left.width(), end.x());
}

// Page stepping reaches the double-page page of the browser through the main window.
class DoublePageStepping : public BrowserInMainWindowTest<DoublePageProduct>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BrowserInMainWindowTest::SetUp());
        page = window->ubersichtenWidget()->pageDoppelseiten();
        page->initialize(0);
        // The page and its cover flow belong to the main window; the fixture only keeps pointers
        // to them.
        flow = page->scene();
        // Connected after initialize, so signals sent while the cover flow is filled are not
        // recorded. Both signals go into one list, which keeps their order checkable.
        QObject::connect(flow, &CfScene::signalFrontFrame, [this](const QString &id) { events << "front " + id; });
        QObject::connect(flow, &CfScene::signalChangeMapView, [this](const QString &id) { events << "open " + id; });
    }
    PreviewScene *scene() const { return page->views()->previewScene(); }

    PageDoppelseiten2 *page = nullptr;
    CfScene *flow = nullptr;
    QStringList events;
};

// The steps follow the ascending page ids: -01_u, 005_b, 012_a, 020_c. The step on from 020_c
// therefore wraps to the cover, and the unknown 777_z leads to one of the two ends.
TEST_F(DoublePageStepping, ArrowsStepThroughThePagesOnTheCoverFlow)
{
    const struct {
        const char *shown;
        int arrow;
        const char *target;
    } cases[] = {
        {"570359_005_b", PreviewScene::NextPage, "570359_012_a"},
        {"570359_020_c", PreviewScene::NextPage, "570359_-01_u"},
        {"570359_-01_u", PreviewScene::PreviousPage, "570359_020_c"},
        {"570359_777_z", PreviewScene::PreviousPage, "570359_020_c"},
        {"570359_777_z", PreviewScene::NextPage, "570359_-01_u"},
    };
    for (const auto &c : cases) {
        events.clear();
        // Set by hand, so that each case starts from a known page without loading a preview.
        scene()->mPageId = QString::fromLatin1(c.shown);
        scene()->slotNext(c.arrow);
        const QString target = QString::fromLatin1(c.target);
        // The whole list is compared: the target must come to the front before it is opened, and
        // each signal may come only once.
        EXPECT_EQ(events, (QStringList{"front " + target, "open " + target})) << c.shown;
    }
}

TEST_F(DoublePageStepping, AnEditionOfTheSeriesStepsOntoTheBaseEditionsLaterPages)
{
    DoublePageCatalogue &catalogue = product->catalogue;
    // The page is not initialized again after this change, so the steps must take their ids from
    // the catalogue as it now stands, not from the cover flow filled in SetUp.
    catalogue.useAtlasId(QStringLiteral("570361"));
    qDeleteAll(catalogue.maps.tables().seitenInfos);
    catalogue.maps.tables().seitenInfos.clear();
    for (const char *id : {"570361_005_b", "570361_031_a"})
        catalogue.addPage(QString::fromLatin1(id), QStringLiteral("Seite"), 0, {});

    // The base edition's id shown is looked up under the running edition's id.
    scene()->mPageId = QStringLiteral("570359_031_a");
    // 570359_031_a is found as 570361_031_a, the last of the two pages, so the next one wraps to
    // 005_b.
    scene()->slotNext(PreviewScene::NextPage);
    scene()->mPageId = QStringLiteral("570361_005_b");
    // Wraps back to 031_a, which is sent under the base edition's id although the catalogue lists
    // it as 570361. No thumbnail exists for it here, so the exchange does not depend on one.
    scene()->slotNext(PreviewScene::PreviousPage);
    EXPECT_EQ(events, (QStringList{"front 570361_005_b", "open 570361_005_b", "front 570359_031_a",
                                   "open 570359_031_a"}));

    qDeleteAll(catalogue.maps.tables().seitenInfos);
    catalogue.maps.tables().seitenInfos.clear();
    events.clear();
    // With no pages left the neighbour is empty, and neither signal may be sent.
    scene()->slotNext(PreviewScene::NextPage);
    EXPECT_TRUE(events.isEmpty());
}
