// The browser's position carried across a product reload: what each page writes into the
// state record, the order in which a page is brought back (seen through call-recording
// pages), the double-page page's previews and the last double page, the cover-flow pages,
// and the once-only restore through the main window.
#include "BrowserPageState.h"
#include "CfScene.h"
#include "DoublePageFixture.h"
#include "KartenTitelWidget3.h"
#include "KartenbrowserState.h"
#include "MapIndexFixture.h"
#include "MyListModel.h"
#include "PageDoppelseiten2.h"
#include "PageFavoriten2.h"
#include "PageProdukte.h"
#include "PageSzenen2.h"
#include "PageVerlauf.h"
#include "PageVerzeichnis2.h"
#include "TableWidgetUi2.h"
#include "Unzip2.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "ViewSelection.h"
#include "ViewsWidgetUi2.h"

#include <QButtonGroup>
#include <QItemSelectionModel>
#include <QListView>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Reads the selection, not the current index: the two can differ in Qt, so the tests check both.
// The view must already have a model, since without one selectionModel() is null.
int firstSelectedRow(const QAbstractItemView *view)
{
    const QModelIndexList chosen = view->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

// An invalid index would give row -1; the word keeps it apart from a real row in the recorded
// calls.
QString rowText(const QModelIndex &index)
{
    return index.isValid() ? QString::number(index.row()) : QStringLiteral("invalid");
}

// Chooses a title as the user does: the row is selected, then pressed.
void pressTitle(ContentHelper2 &page, int row)
{
    // select() does not move the current index and sends no click, so the page's handler is called
    // by hand afterwards. The selection comes first so that the handler finds the row already
    // selected.
    const QModelIndex title = page.table()->model()->index(row, 0);
    page.table()->selectionModel()->select(title, QItemSelectionModel::ClearAndSelect);
    page.tableItemClicked(title);
}

void chooseMapRow(ContentHelper2 &page, int row)
{
    // Selects without calling a handler of the page. The map table must already hold the maps of a
    // pressed title, or the row is not there to be selected.
    QAbstractItemView *maps = page.ktWidget()->table();
    maps->selectionModel()->select(maps->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

// Builds a filled record from the position fields; -1 stands for no row and "" for no id. Fields
// that are not parameters, such as searchText, keep their defaults. The four row and view numbers
// are plain ints in a fixed order, so a swapped pair still compiles.
KartenbrowserState record(int page, int topRow, int tableRow, int mapTitleRow, int viewMode, const char *selectedId,
                          const char *subThemeId)
{
    KartenbrowserState state;
    state.cleared = false;
    state.page = page;
    state.topRow = topRow;
    state.tableRow = tableRow;
    state.mapTitleRow = mapTitleRow;
    state.viewMode = viewMode;
    state.selectedId = QString::fromLatin1(selectedId);
    state.subThemeId = QString::fromLatin1(subThemeId);
    return state;
}

// Writes down the handlers the restore calls, with what each one finds when it is called.
template <typename Page>
class Recording : public Page
{
public:
    void checkTopTableScroll(int value) override
    {
        // Written before the base handler runs, so the entry shows what the caller had set up and
        // not what the handler made of it. The other two handlers keep the same order.
        calls << QStringLiteral("scroll %1 current %2").arg(value).arg(rowText(this->topTable()->currentIndex()));
        Page::checkTopTableScroll(value);
    }
    // Only the calls from outside: the category handler presses a title itself.
    void topTableItemClicked(const QModelIndex &index, bool select) override
    {
        // Gives, for example, "category 1 select view 0 pending e3#0.1 current 1": row, selection
        // flag, view, awaited title id and the strip's current row. One string thus proves that
        // view, pending id and current index were all set before the call.
        calls << QStringLiteral("category %1 %2 view %3 pending %4 current %5")
                     .arg(rowText(index), select ? "select" : "keep")
                     .arg(this->views()->view())
                     .arg(this->pendingId(), rowText(this->topTable()->currentIndex()));
        // The flag spans just the base call. A title pressed in there reaches the override below
        // through virtual dispatch and must not look like a second step of the restore.
        inHandler = true;
        Page::topTableItemClicked(index, select);
        inHandler = false;
    }
    void tableItemClicked(const QModelIndex &index) override
    {
        // A nested press is left out of the list but still carried out by the base call below, so
        // the page behaves as it does without recording.
        if (!inHandler)
            calls << QStringLiteral("title %1 current %2").arg(rowText(index), rowText(this->table()->currentIndex()));
        Page::tableItemClicked(index);
    }
    // Written down, not shown: no picture is unpacked or drawn here.
    void changeMapView(const QString &id) override
    {
        // The base method is deliberately not called. The double-page details sit under if
        // constexpr, so the template also compiles for pages that lack isFirstPreview() and
        // currentPageId().
        QString entry = id;
        if constexpr (std::is_base_of_v<PageDoppelseiten2, Page>)
            entry += QStringLiteral(" first %1 shown '%2'")
                         .arg(this->isFirstPreview() ? "true" : "false", this->currentPageId());
        changes << entry;
    }

    // Handler calls in the order they came. The fixtures empty it after initialize(), so that it
    // starts with the first step of a restore.
    QStringList calls;
    // Preview requests, kept apart from the handler calls so that a test can demand one list to be
    // empty while checking the other.
    QStringList changes;

private:
    bool inHandler = false;
};

} // namespace

// --- The browser window in a main window over the map-index product ---------------------

class BrowserState : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs;
        // resetting the empty pointers there does nothing.
        ASSERT_TRUE(shared.dir.isValid());
        loadKnownColours();
        services.setSettingFile(QDir(shared.dir.path()).filePath(QStringLiteral("settings.ini")));
        // Made before the window, because building the product's catalogue is what puts the view
        // control into services.views, which the window takes next.
        product = std::make_unique<MapIndexProduct>(services);
        window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        window->setViewControl(services.views);
        window->setGeometry(100, 50, 1600, 900);
        browser = window->ubersichtenWidget();
        browser->setMapManager(&product->catalogue.maps);
        browser->initialize(1);
    }
    void TearDown() override
    {
        // The window goes first: its browser holds plain pointers to the map manager, which lives
        // inside the product.
        window.reset();
        product.reset();
    }

    PageVerzeichnis2 *index() const { return browser->pageVerzeichnis(); }
    QAbstractItemView *mapTable() const { return index()->ktWidget()->table(); }

    // The index page in the list view with "Flüsse" of Europa and its second map chosen.
    void chooseOnIndex()
    {
        // The order matters: pressing title row 1 fills the map table with that title's two maps,
        // e3 and then e1, and only then does map row 1 mean e1#0.1.
        index()->views()->viewSelection()->button(0);
        pressTitle(*index(), 1);
        chooseMapRow(*index(), 1);
    }

    SharedFolder shared;
    CoverFlowServices services;
    std::unique_ptr<MapIndexProduct> product;
    std::unique_ptr<VLSkinManager> window;
    // Belongs to the window and is valid from SetUp until TearDown resets the window.
    VLUbersichtenWidget2 *browser = nullptr;
};

TEST_F(BrowserState, EachPageSavesItsOwnFields)
{
    // The index, favourites and history all get a position before the first save, so a save that
    // read from the wrong page would show up as a foreign id or row.
    chooseOnIndex();
    product->catalogue.maps.addToFavoriten(QStringLiteral("m1"));
    browser->pageFavoriten()->setCurrentId(QStringLiteral("m1"));
    browser->pageVerlauf()->setCurrentId(QStringLiteral("d1"));
    const KartenbrowserState none = record(-1, -1, -1, -1, -1, "", "");
    const struct {
        // The index is expected to save row 1 of all three lists, view 0, the chosen map e1#0.1
        // and the title's id e3#0.1. Favourites and history save just their current id, products
        // and scenes nothing but the page number.
        int page;
        KartenbrowserState saved;
    } cases[] = {
        {1, record(1, 1, 1, 1, 0, "e1#0.1", "e3#0.1")},
        {0, record(0, -1, -1, -1, -1, "", "")},
        {4, record(4, -1, -1, -1, -1, "", "")},
        {5, record(5, -1, -1, -1, -1, "m1", "")},
        {6, record(6, -1, -1, -1, -1, "d1", "")},
        {-1, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        if (c.page >= 0) {
            browser->buttonGroup()->button(c.page)->click();
        } else {
            // No page button down.
            browser->buttonGroup()->setExclusive(false);
            // The checked button of an exclusive group ignores setChecked(false), so the group is
            // made non-exclusive for this one step. A button must be down here, or checkedButton()
            // is null; the case before leaves button 6 checked.
            browser->buttonGroup()->checkedButton()->setChecked(false);
            browser->buttonGroup()->setExclusive(true);
        }
        // Made anew in each pass, so a field the save forgets cannot pass the check with the value
        // of the page before.
        KartenbrowserState state;
        state.searchText = QStringLiteral("Rhein");
        state.mapIdView1 = QStringLiteral("v1");
        browser->saveLastState(&state);
        EXPECT_EQ(state.page, c.saved.page);
        EXPECT_EQ(state.topRow, c.saved.topRow);
        EXPECT_EQ(state.tableRow, c.saved.tableRow);
        EXPECT_EQ(state.mapTitleRow, c.saved.mapTitleRow);
        EXPECT_EQ(state.viewMode, c.saved.viewMode);
        EXPECT_EQ(state.selectedId, c.saved.selectedId);
        EXPECT_EQ(state.subThemeId, c.saved.subThemeId);
        // Fields of the search window and the views are left alone.
        EXPECT_EQ(state.searchText, QStringLiteral("Rhein"));
        EXPECT_EQ(state.mapIdView1, QStringLiteral("v1"));
    }
    // Null records do nothing.
    browser->saveLastState(nullptr);
    // No expectation follows: coming through both calls without a crash is the check.
    browser->restoreLastState(nullptr);
}

TEST_F(BrowserState, ListsWithoutSelectionSaveMinusOne)
{
    index()->views()->viewSelection()->button(0);
    // clearSelection() leaves a current index where it is, so the rows of -1 expected below
    // require the save to go by the selection.
    index()->topTable()->clearSelection();
    index()->table()->clearSelection();
    mapTable()->clearSelection();
    KartenbrowserState state;
    browser->saveLastState(&state);
    EXPECT_EQ(state.page, 1);
    EXPECT_EQ(state.topRow, -1);
    EXPECT_EQ(state.tableRow, -1);
    EXPECT_EQ(state.mapTitleRow, -1);
    EXPECT_EQ(state.viewMode, 0);
    EXPECT_EQ(state.subThemeId, QString());
    EXPECT_EQ(state.selectedId, QString());
}

TEST_F(BrowserState, TheIndexComesBackOnceAfterTheProductIsSetUpAgain)
{
    chooseOnIndex();
    // The window keeps this record itself, unlike the tests that hand their own record to the
    // browser.
    window->saveLastState();
    // What a reload does to the browser: every page prepared again, the index opened.
    browser->initialize(1);
    // Makes sure the position was really lost. Were the title still on row 1, the checks below
    // would pass even if the restore did nothing.
    ASSERT_EQ(firstSelectedRow(index()->table()), 3);

    window->restoreLastState();
    EXPECT_EQ(browser->currentPage(), index());
    EXPECT_EQ(index()->views()->view(), 0);
    EXPECT_EQ(firstSelectedRow(index()->topTable()), 1);
    EXPECT_EQ(firstSelectedRow(index()->table()), 1);
    EXPECT_EQ(index()->table()->currentIndex().row(), 1);
    EXPECT_EQ(mapTable()->model()->rowCount(), 2);
    EXPECT_EQ(mapTable()->currentIndex().row(), 1);
    EXPECT_EQ(firstSelectedRow(mapTable()), 1);
    EXPECT_EQ(index()->currentMapId(), QStringLiteral("e1#0.1"));

    // Restored once: the record is cleared and a second restore changes nothing.
    EXPECT_TRUE(window->saveLastState().cleared == false);
    // Uses up the record just saved. The initialize that follows puts the title back on row 3, and
    // it has to stay there: a record that was still alive would move it to row 1 again.
    window->restoreLastState();
    browser->initialize(1);
    window->restoreLastState();
    window->restoreLastState();
    EXPECT_EQ(firstSelectedRow(index()->table()), 3);
}

TEST_F(BrowserState, TheCoverFlowTurnsBackToTheSavedMap)
{
    index()->views()->viewSelection()->button(1);
    pressTitle(*index(), 1);
    // Stands in for turning the wheel: it tells the page that e1 is in front, although the title
    // begins with e3. The saved selectedId must follow the front picture.
    index()->frontFrame(QStringLiteral("e1#0.1"));
    KartenbrowserState state;
    browser->saveLastState(&state);
    EXPECT_EQ(state.viewMode, 1);
    EXPECT_EQ(state.selectedId, QStringLiteral("e1#0.1"));

    browser->initialize(1);
    // Leaves the cover flow before the restore, so that view 1 afterwards can come only from the
    // record.
    index()->views()->viewSelection()->button(0);
    browser->restoreLastState(&state);
    EXPECT_EQ(index()->views()->view(), 1);
    EXPECT_EQ(index()->scene()->pendingFrame(), QStringLiteral("e1#0.1"));
    EXPECT_EQ(firstSelectedRow(index()->table()), 1);
}

TEST_F(BrowserState, ProductsAndScenesComeBackUntouched)
{
    chooseOnIndex();
    // The record carries rows 2, 3 and 0 and view 1, all different from what the index page has.
    // If the restore applied them to the index, the title would leave row 1 and the view would
    // leave 0.
    for (int page : {0, 4}) {
        SCOPED_TRACE(page);
        KartenbrowserState state = record(page, 2, 3, 0, 1, "d1", "d1#2.0");
        // Starts each pass from the index page, so that arriving on the expected page is a real
        // change.
        browser->buttonGroup()->button(1)->click();
        browser->restoreLastState(&state);
        EXPECT_EQ(browser->currentPage(), browser->page(page));
        // The index page keeps what the user had.
        EXPECT_EQ(firstSelectedRow(index()->table()), 1);
        EXPECT_EQ(firstSelectedRow(mapTable()), 1);
        EXPECT_EQ(index()->views()->view(), 0);
    }
    // A negative page restores nothing.
    KartenbrowserState state = record(-1, 2, 3, 0, 1, "d1", "d1#2.0");
    browser->restoreLastState(&state);
    // Still the scenes page, left open by the second pass of the loop above.
    EXPECT_EQ(browser->currentPage(), browser->page(4));
}

TEST_F(BrowserState, FavouritesAndHistoryTurnTheirWheelBack)
{
    product->catalogue.maps.addToFavoriten(QStringLiteral("m1"));
    product->catalogue.maps.addToFavoriten(QStringLiteral("d1"));
    product->catalogue.maps.addToVerlauf(QStringLiteral("e1"));
    product->catalogue.maps.addToVerlauf(QStringLiteral("e3"));
    // Comes after the additions because it prepares the pages again; the history's scene is filled
    // as well, although page 5 is the one opened.
    browser->initialize(5);
    const struct {
        int page;
        ContentHelper2 *helper;
        const char *front;
    } cases[] = {
        {5, browser->pageFavoriten(), "d1"},
        {6, browser->pageVerlauf(), "e3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        // The pending frame checked below means something only if the scene holds that picture.
        ASSERT_TRUE(c.helper->scene()->mapIds().contains(QString::fromLatin1(c.front)));
        KartenbrowserState state = record(c.page, -1, -1, -1, -1, c.front, "");
        browser->restoreLastState(&state);
        EXPECT_EQ(browser->currentPage(), browser->page(c.page));
        EXPECT_EQ(c.helper->scene()->pendingFrame(), QString::fromLatin1(c.front));
    }
}

// --- The restore order on one page --------------------------------------------------------

class IndexRestoreOrder : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shared.dir.isValid());
        loadKnownColours();
        product = std::make_unique<MapIndexProduct>(services);
        // The page stands alone, without browser window or page buttons, so the recorded calls
        // come from the restore function itself.
        page = std::make_unique<Recording<PageVerzeichnis2>>();
        page->setMapManager(services.maps);
        page->setViewControl(services.views);
        page->resize(1200, 800);
        page->initialize(0);
        // Drops what initialize() recorded while it opened the page's first entry.
        page->calls.clear();
    }
    void TearDown() override
    {
        page.reset();
        product.reset();
    }

    QAbstractItemView *mapTable() const { return page->ktWidget()->table(); }

    SharedFolder shared;
    CoverFlowServices services;
    std::unique_ptr<MapIndexProduct> product;
    std::unique_ptr<Recording<PageVerzeichnis2>> page;
};

TEST_F(IndexRestoreOrder, ViewThenPendingTitleThenEachListBeforeTheNext)
{
    const KartenbrowserState state = record(1, 1, 1, 1, 0, "e1", "e3#0.1");
    // The last argument decides about the scroll check on the strip: with true the list begins
    // with "scroll 0", while the tests that pass false expect no such entry.
    BrowserPageState::restoreListPage(*page, state, true);
    // Each entry names the current row found at the call. The strip is thus already on row 1 when
    // the category handler runs, and the title list on row 1 when the title handler runs; the view
    // and the pending title id are set before both.
    EXPECT_EQ(page->calls, (QStringList{"scroll 0 current 1", "category 1 select view 0 pending e3#0.1 current 1",
                                        "title 1 current 1"}));
    EXPECT_EQ(mapTable()->currentIndex().row(), 1);
    // The map is chosen by its title.
    EXPECT_EQ(firstSelectedRow(mapTable()), 1);
    EXPECT_EQ(mapTable()->currentIndex().data(MyListModel::IdRole).toString(), QStringLiteral("e1"));
}

TEST_F(IndexRestoreOrder, TheWheelEndsOnTheSavedMapNotOnTheTitlesFirst)
{
    // "Flüsse" begins with e3; the user had turned on to e1.
    const KartenbrowserState state = record(1, 1, 1, -1, 1, "e1#0.1", "e3#0.1");
    // Starts in the list view, so that "view 1" in the recorded category call proves the view was
    // switched before the category was chosen.
    page->views()->viewSelection()->button(0);
    BrowserPageState::restoreListPage(*page, state, false);
    // value(0) gives an empty string for an empty list, so a restore that called nothing fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(page->calls.value(0), QStringLiteral("category 1 select view 1 pending e3#0.1 current 1"));
    // Choosing the title brings its own first map forward, so the saved map has to be set after
    // the title and win over it.
    EXPECT_EQ(page->scene()->pendingFrame(), QStringLiteral("e1#0.1"));
}

TEST_F(IndexRestoreOrder, MissingRowsAreHandedOnAsInvalidIndexes)
{
    // The first case has title row 1 and map row 1 but no category, and nothing is called: without
    // a category the rows below it mean nothing. In the last one, rows 9, 40 and 7 lie beyond the
    // lists and turn into invalid indexes, yet both handlers still run.
    const struct {
        KartenbrowserState state;
        QStringList calls;
    } cases[] = {
        // No category: only the page switch, which is the window's.
        {record(1, -1, 1, 1, 0, "e1", "e3#0.1"), {}},
        // A category without title.
        {record(1, 1, -1, -1, 0, "", ""),
         {"category 1 select view 0 pending  current 1", "title invalid current invalid"}},
        // Rows the rebuilt lists no longer have.
        {record(1, 9, 40, 7, 0, "zz", "zz#9.9"),
         {"category invalid select view 0 pending zz#9.9 current invalid", "title invalid current invalid"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state.topRow);
        page->calls.clear();
        page->views()->viewSelection()->button(0);
        // Takes away a map selection left by the setup or the case before, so that the -1 below is
        // not judged against an old choice.
        mapTable()->clearSelection();
        BrowserPageState::restoreListPage(*page, c.state, false);
        EXPECT_EQ(page->calls, c.calls);
        // Without a category the restore leaves the lists alone, so their state is whatever was
        // there before and is not checked.
        if (!c.calls.isEmpty()) {
            EXPECT_FALSE(mapTable()->currentIndex().isValid());
            EXPECT_EQ(firstSelectedRow(mapTable()), -1);
        }
    }
}

// --- The double-page page ---------------------------------------------------------------

class DoublePageRestore : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shared.dir.isValid());
        loadKnownColours();
        // The last double page is kept outside the page and its record, so it would carry over
        // from one test to the next. It is forgotten here and again in TearDown.
        BrowserPageState::forgetLastDoublePageId();
        product = std::make_unique<DoublePageProduct>(services);
        page = std::make_unique<Recording<PageDoppelseiten2>>();
        page->setMapManager(services.maps);
        page->setViewControl(services.views);
        page->setUnzipWorker(&unzip);
        page->resize(1200, 800);
        page->initialize(0);
        page->calls.clear();
    }
    void TearDown() override
    {
        page.reset();
        product.reset();
        BrowserPageState::forgetLastDoublePageId();
    }

    SharedFolder shared;
    CoverFlowServices services;
    std::unique_ptr<DoublePageProduct> product;
    // The page gets its address; being declared before the page, it is also destroyed after it.
    Unzip2 unzip;
    std::unique_ptr<Recording<PageDoppelseiten2>> page;
};

TEST_F(DoublePageRestore, PreviewsShowTheSavedOrTheLastRestoredPage)
{
    // One run of restores in program order: the last double page outlives each record.
    const struct {
        // The order of the cases counts. The second shows 570359_012_a and makes it the last page.
        // The third has an empty selectedId and so shows that last page, not its own subThemeId
        // 570359_005_b. The fourth is in view 1 and asks for no preview, and the fifth has no
        // category, so neither changes the last page.
        KartenbrowserState state;
        const char *shown; // null: no preview asked for
        const char *last;
        const char *front;
    } cases[] = {
        {record(2, 0, 1, -1, 2, "", ""), "", "", ""},
        {record(2, 0, 1, -1, 2, "570359_012_a", "570359_012_a"), "570359_012_a", "570359_012_a", ""},
        {record(2, 1, 0, -1, 3, "", "570359_005_b"), "570359_012_a", "570359_012_a", ""},
        {record(2, 0, 0, -1, 1, "570359_012_01", "570359_012_a"), nullptr, "570359_012_a", "570359_012_a"},
        {record(2, -1, 0, -1, 2, "570359_005_b", ""), nullptr, "570359_012_a", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state.viewMode << " " << c.state.selectedId.toStdString());
        page->changes.clear();
        page->calls.clear();
        // Set to true so that "first false" in the recorded request can only come from the
        // restore.
        page->setFirstPreview(true);
        BrowserPageState::restoreDoublePage(*page, c.state);
        if (c.shown) {
            // The page was reset first and shows the picture as an update, not afresh.
            EXPECT_EQ(page->changes,
                      QStringList{QStringLiteral("%1 first false shown ''").arg(QString::fromLatin1(c.shown))});
        } else {
            EXPECT_TRUE(page->changes.isEmpty());
        }
        // The flag survives just in the case without a category. The cover-flow case clears it
        // too, although it asks for no preview.
        EXPECT_EQ(page->isFirstPreview(), c.state.topRow < 0);
        // Outside the list view the double page comes back without the category and title
        // handlers.
        EXPECT_TRUE(page->calls.isEmpty());
        EXPECT_EQ(BrowserPageState::lastDoublePageId(), QString::fromLatin1(c.last));
        // The cover flow turns to the double page, not to the map on it.
        if (*c.front) {
            // In the cover-flow case this is the subThemeId 570359_012_a, while selectedId names
            // the map 570359_012_01. An empty front means the pending frame is not checked.
            EXPECT_EQ(page->scene()->pendingFrame(), QString::fromLatin1(c.front));
        }
    }
}

TEST_F(DoublePageRestore, TheListViewComesBackRowByRowAndChoosesTheMapByItsText)
{
    // Category "Welt", page "Europa", its second map.
    const KartenbrowserState state = record(2, 0, 1, 1, 0, "", "570359_012_a");
    BrowserPageState::restoreDoublePage(*page, state);
    // In view 0 the double-page page goes through the same steps as the index: view and pending id
    // first, then category row 0, then title row 1, each made current before its handler runs.
    EXPECT_EQ(page->calls,
              (QStringList{"category 0 select view 0 pending 570359_012_a current 0", "title 1 current 1"}));
    QAbstractItemView *maps = page->ktWidget()->table();
    // Fatal, because the row checks below need a second map to exist.
    ASSERT_EQ(maps->model()->rowCount(), 2);
    EXPECT_EQ(maps->currentIndex().row(), 1);
    EXPECT_EQ(firstSelectedRow(maps), 1);
    // The list view asks for no preview, so the picture request belongs to views 2 and 3 alone
    // among the views tried here.
    EXPECT_TRUE(page->changes.isEmpty());
}
