// The behaviour every content page of the map browser shares, on a test page whose own
// operations record their calls and answer from small tables: the wiring of its lists,
// the category and title presses, the front frame of the cover flow, the highlight
// marks, the ids and the view switch.
#include "ContentHelper2.h"
#include "ContentHelperPrivate2.h"
#include "CoverFlowFixture.h"
#include "FlickCharm.h"
#include "HighlightScrollBar.h"
#include "HighlightScrollBarOverlay.h"
#include "KartenTitelWidget3.h"
#include "ListView.h"
#include "MyListModel.h"
#include "SCol.h"
#include "TableWidgetUi2.h"
#include "TopBarWidget2.h"
#include "VLViewControl.h"
#include "ViewsWidgetUi2.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// Plain character data for the table below. fill() reads the text as UTF-8 because of the umlauts,
// and the id as Latin-1.
struct Title
{
    const char *id;
    const char *text;
};

// Titles by category: two index categories of the sample product, each with subtopics.
const QMap<int, QList<Title>> kTitles = {
    {0, {{"t0a", "Staaten"}, {"t0b", "Klima"}}},
    {1, {{"t1a", "Flüsse"}, {"t1b", "Gebirge"}}},
};

// A content page: a category strip, a title list panel and a view area, wired as the
// index page wires them; its own operations record each call and answer from tables.
class TestPage : public QWidget, public ContentHelper2
{
public:
    // QWidget is the first base, so it is ready when the helper receives this page. The three
    // child widgets are created by their member initialisers before the body runs, so the layout
    // can take them.
    TestPage()
        : ContentHelper2(this)
    {
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(topBar);
        layout->addWidget(tableUi);
        layout->addWidget(views);
    }

    // Kept out of the constructor so that the fixture can first hand over the map manager, the
    // view control and the category strip. It may be called again on a wired page.
    void wire()
    {
        setTopBar(topBar);
        setTable(tableUi);
        setViews(views);
    }

    // Fills the title list with the titles of the categories given.
    void fill(const QList<int> &categories, bool fallbackRow = false)
    {
        // Rows are numbered across categories: for {0, 1} the list is t0a, t0b, t1a, t1b in rows 0
        // to 3, and the fallback row, if asked for, is row 4. The expected row numbers in the
        // tests rest on this order.
        MyListModel *model = tableUi->model();
        // The selection is dropped while its rows still exist. The views are told once, by
        // layoutChanged after the last row.
        tableUi->table()->clearSelection();
        model->clear();
        for (int category : categories)
            for (const Title &t : kTitles.value(category))
                model->append(new TitelItem{QString::fromUtf8(t.text), QIcon(), QString::fromLatin1(t.id), QString()});
        if (fallbackRow)
            model->append(new TitelItem{noSubtopicText(), QIcon(), QStringLiteral("t_none"), QString()});
        emit model->layoutChanged();
    }

    QModelIndex titleRow(int row) const { return tableUi->model()->index(row, 0); }
    QModelIndex categoryRow(int row) const { return topBar->listView()->model()->index(row, 0); }
    QList<int> selectedTitleRows() const { return rowsOf(mTable); }
    QList<int> selectedCategoryRows() const { return rowsOf(mTopTable); }
    // Sorted because selectedIndexes() promises no order, while the tests compare with fixed
    // lists.
    static QList<int> rowsOf(const QAbstractItemView *view)
    {
        QList<int> rows;
        for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Calls of one operation, by their argument text.
    QStringList callsOf(const QString &operation) const
    {
        // An entry is the operation, a colon and the argument: "setContent:1" yields "1" for
        // setContent. An operation without argument, such as checkViews, yields an empty string
        // per call, so tests count those.
        QStringList found;
        for (const QString &call : calls)
            if (call.section(QLatin1Char(':'), 0, 0) == operation)
                found << call.section(QLatin1Char(':'), 1);
        return found;
    }

    int verzeichnisId(const QString &mapId) override
    {
        calls << QStringLiteral("verzeichnisId:") + mapId;
        // An id missing from the table gets -1, which stands for no category.
        return categoryOf.value(mapId, -1);
    }
    QString titel(const QString &id) override
    {
        calls << QStringLiteral("titel:") + id;
        return titleOf.value(id);
    }
    void setContent(int category) override
    {
        calls << QStringLiteral("setContent:%1").arg(category);
        // Really refills the list, besides recording the call, so that a test can see which rows
        // and which selection remain. The old selection is lost here.
        fill({category});
    }
    int rowfrom(int category) override
    {
        calls << QStringLiteral("rowfrom:%1").arg(category);
        // The strip row equals the category number. Category 7 therefore gives row 7, beyond a
        // strip of two rows, which one test relies on.
        return category;
    }
    // This operation and the two after it are only recorded; the page does nothing else with them.
    void setListContent(const QString &id) override { calls << QStringLiteral("setListContent:") + id; }
    void changeMapView(const QString &id) override { calls << QStringLiteral("changeMapView:") + id; }
    void checkViews() override { calls << QStringLiteral("checkViews:"); }
    QStringList idList(const QString &id) override
    {
        calls << QStringLiteral("idList:") + id;
        // The same answer for whatever id is asked. A test sets the sequence before the call that
        // should fetch it.
        return sequence;
    }
    void favoriten(const QString &mapId, bool removed) override
    {
        calls << QStringLiteral("favoriten:%1,%2").arg(mapId).arg(removed);
    }
    void setColor(int category) override
    {
        calls << QStringLiteral("setColor:%1").arg(category);
        // The base still does its work after the recording, because the tests also check the
        // colour that reaches the scene.
        ContentHelper2::setColor(category);
    }
    int rows(int category) override
    {
        calls << QStringLiteral("rows:%1").arg(category);
        // The first title row of a category when both are listed: category 1 begins at row 2,
        // after the two titles of category 0. It does not fit a list refilled with one category.
        return category == 1 ? 2 : 0;
    }
    void checkTopTableScroll(int value) override { calls << QStringLiteral("checkTopTableScroll:%1").arg(value); }
    void showViewSelection(int view) override
    {
        calls << QStringLiteral("showViewSelection:%1").arg(view);
        // Passed on to the base so that the view area really changes, which tests read back
        // through view().
        ContentHelper2::showViewSelection(view);
    }

    // The page is the parent of all three widgets, so Qt deletes them with it.
    TopBarWidget2 *topBar = new TopBarWidget2(this);
    TableWidgetUi2 *tableUi = new TableWidgetUi2(this);
    ViewsWidgetUi2 *views = new ViewsWidgetUi2(this);
    QStringList calls;
    QMap<QString, int> categoryOf;
    QMap<QString, QString> titleOf;
    QStringList sequence;
};

// Builds a page over the cover flow fixture with two categories and four titles, and starts each
// test with an empty call list. The helpers select rows without pressing them; a test calls the
// handler itself.
class SharedPage : public CoverFlowTest
{
protected:
    void SetUp() override
    {
        CoverFlowTest::SetUp();
        // A fatal failure in the base ends only the base's function, so it has to be asked for
        // here before the services are used.
        if (HasFatalFailure())
            return;
        // Two index categories in strip order, both with maps, so that they can be chosen.
        for (const char *name : {"Welt", "Deutschland"})
            categories.keyFrom(QString::fromLatin1(name));
        // The keys follow the order of the calls above, Welt 0 and Deutschland 1, and these are
        // also the rows in the strip.
        categories.setVzInfo(0, QStringLiteral("Welt"), QColor(200, 0, 0), QPixmap());
        categories.setVzInfo(1, QStringLiteral("Deutschland"), QColor(0, 0, 200), QPixmap());
        categories.markUsed(0);
        categories.markUsed(1);
        services.maps->setCategoryTables(&categories, nullptr);
        page = std::make_unique<TestPage>();
        // Manager, view control and strip content are set before wire(), so the wiring finds them
        // in place.
        page->setMapManager(services.maps);
        page->setViewControl(services.views);
        page->topBar->setContent(&categories, 0);
        page->wire();
        // Title ids are listed besides map ids because a title press asks for the category of the
        // title. "m3#2.1" is a full id whose base id is "m3".
        page->categoryOf = {{"m0", 0}, {"m1", 0}, {"m2", 1}, {"m3", 1}, {"m3#2.1", 1},
                            {"t0a", 0}, {"t0b", 0}, {"t1a", 1}, {"t1b", 1}};
        // A map's title row is found through this text: "m2" leads to Flüsse in row 2 and "m3#2.1"
        // to Gebirge in row 3. Alpen and Unbekannt have no row, which the tests use for the case
        // of no match.
        page->titleOf = {{"m0", "Staaten"}, {"m1", "Klima"}, {"m2", "Flüsse"}, {"m3", "Alpen"},
                         {"m3#2.1", "Gebirge"}, {"x9", "Unbekannt"}};
        page->fill({0, 1});
        page->resize(1200, 500);
        // Forgets what building and filling the page may have recorded, so that tests can compare
        // whole call lists.
        page->calls.clear();
    }

    void TearDown() override
    {
        // The page goes before the base's services and before the category table, both of which it
        // refers to.
        page.reset();
        CoverFlowTest::TearDown();
    }

    void selectTitle(int row)
    {
        // Changes the selection only. No click is sent, so the press handler does not run.
        page->table()->selectionModel()->select(page->titleRow(row), QItemSelectionModel::ClearAndSelect);
    }
    void selectCategory(int row)
    {
        page->topTable()->selectionModel()->select(page->categoryRow(row), QItemSelectionModel::ClearAndSelect);
    }
    QString counter() const
    {
        // isHidden() reports an explicit hide, not a parent that is not on screen, so the helper
        // also works before the page is shown. A hidden label answers "hidden" instead of its old
        // text.
        auto *label = page->views->findChild<QLabel *>(QStringLiteral("lblCountText"));
        return label->isHidden() ? QStringLiteral("hidden") : label->text();
    }

    VLVzInfo categories;
    std::unique_ptr<TestPage> page;
};

TEST_F(SharedPage, EachListGetsOneMarkedBarAndKineticScrolling)
{
    // A second wiring makes no second bar.
    page->wire();
    // The lists differ in two ways only: the title lists of the map panel show their bar when
    // needed, and the thumbnail list does not snap.
    const struct {
        const char *name;
        QAbstractItemView *list;
        FlickCharm *charm;
        Qt::ScrollBarPolicy policy;
        bool snapping;
    } cases[] = {
        {"mHSBarTopTable", page->topTable(), page->topTableCharm(), Qt::ScrollBarAlwaysOn, true},
        {"mHSBarTable", page->table(), page->tableCharm(), Qt::ScrollBarAlwaysOn, true},
        {"mHSBarKtWidget", page->ktWidget()->table(), page->ktTableCharm(), Qt::ScrollBarAsNeeded, true},
        {"mHSBarKtThumbsWidget", page->ktWidget()->thumbs(), page->ktThumbsCharm(), Qt::ScrollBarAsNeeded, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Searches the whole page by object name; a bar added by the second wiring would make the
        // count 2.
        const auto bars = page->findChildren<HighlightScrollBar *>(QString::fromLatin1(c.name));
        ASSERT_EQ(bars.size(), 1);
        HighlightScrollBar *bar = bars.first();
        EXPECT_EQ(c.list->horizontalScrollBar(), bar);
        EXPECT_EQ(bar->widget(), c.list);
        EXPECT_EQ(bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(bar->overlay()->colors.value(0), SCol::c(200));
        // The default of -1 tells a missing entry from the expected priority 0.
        EXPECT_EQ(bar->overlay()->priorities.value(0, -1), 0);
        EXPECT_EQ(bar->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_EQ(bar->snapping, c.snapping);
        EXPECT_EQ(c.list->horizontalScrollBarPolicy(), c.policy);
        EXPECT_EQ(c.list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(c.list->horizontalScrollMode(), QAbstractItemView::ScrollPerPixel);
        ASSERT_NE(c.charm, nullptr);
        EXPECT_EQ(c.charm->parent(), nullptr);
        // The charm keeps its data by viewport, not by list, since the viewport is the widget that
        // receives the mouse.
        EXPECT_NE(c.charm->flickData(c.list->viewport()), nullptr);
        // A flick's release starts the bar's glide, the next press stops it.
        emit c.charm->signalRelease();
        // On the thumbnail bar the timer stays idle after a release, because that bar does not
        // snap.
        EXPECT_EQ(bar->snapTimer()->isActive(), c.snapping);
        emit c.charm->signalPress();
        EXPECT_FALSE(bar->snapTimer()->isActive());
    }
    EXPECT_EQ(page->topTable()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(page->table()->hasAutoScroll());
    EXPECT_EQ(page->companion()->objectName(), QStringLiteral("ContenHelperPrivate2"));
    EXPECT_EQ(page->companion()->parent(), page.get());
    EXPECT_EQ(page->vzInfo(), &categories);
}

TEST_F(SharedPage, WiringTheViewAreaShowsTheListAndTheSceneTakesTheThemeFolder)
{
    EXPECT_EQ(page->scene(), page->views->mCfScene);
    EXPECT_EQ(page->ktWidget(), page->views->kartenTitelWidget());
    EXPECT_EQ(page->views->view(), 0);

    ZEPH_CImageWheel *wheel = page->scene()->imageWheel();
    // A wrong folder, a current id and another view are set first, so that the later checks show
    // initialize() replacing them rather than finding them as they were.
    wheel->mResourcePath = "elsewhere";
    page->setCurrentId(QStringLiteral("m2"));
    page->setCoverFlowIdList(QStringList{QStringLiteral("m2")});
    page->views->initialize(1);
    // Both the title list and the map title table go back to their start.
    for (HighlightScrollBar *bar : {page->tableBar(), page->ktWidgetBar()}) {
        bar->setRange(0, 500);
        bar->setSliderPosition(300);
        // Confirms that both bars really left their start; otherwise the later checks for 0 would
        // hold without any reset.
        ASSERT_EQ(bar->value(), 300);
    }
    page->initialize(0);
    EXPECT_EQ(page->tableBar()->sliderPosition(), 0);
    EXPECT_EQ(page->ktWidgetBar()->value(), 0);
    EXPECT_EQ(QString::fromStdString(wheel->mResourcePath), catalogue.files().themePath());
    EXPECT_TRUE(page->currentId().isEmpty());
    EXPECT_EQ(page->views->view(), 0);
    // The counter is the view area's, and initialize leaves the cover-flow sequence.
    EXPECT_EQ(page->coverFlowIdList(), QStringList{QStringLiteral("m2")});
}

TEST_F(SharedPage, ACategoryPressMovesTheTitleListByItsFlags)
{
    // The first column chooses between a list of all titles and a list of one category, the second
    // whether a title is pressed, the third who caused the change. Title row 0 is selected
    // beforehand, so {0} can mean kept or, after a refill, newly pressed.
    const struct {
        bool allTitles, select, fromUser;
        QList<int> selectedTitles;
        bool refilled;
    } cases[] = {
        // All titles in the table: the category's first title (rows) replaces the old one.
        {true, true, true, {2}, false},
        {true, true, false, {2}, false},
        // Follow the cover flow: only colour, scrolling and the category's mark.
        {true, false, false, {0}, false},
        // One category at a time: refilled, then row 0 pressed, or nothing chosen.
        {false, true, true, {0}, true},
        {false, false, false, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.allTitles << c.select << c.fromUser);
        page->setAllTitlesInTable(c.allTitles);
        page->setCategoryFromUser(c.fromUser);
        page->fill({0, 1});
        selectTitle(0);
        selectCategory(1);
        page->calls.clear();
        // Turned off so that the check at the end shows the press turning it on again, ready for
        // the scrolling that follows.
        page->setUpdateHighlight(false);
        // The wheel is let go (asked to settle) only when the user chose the category.
        ZEPH_CImageWheel *wheel = page->scene()->imageWheel();
        wheel->mRedrawCounter = 0;

        page->topTableItemClicked(page->categoryRow(1), c.select);

        // A request to settle leaves the counter at 2. The comparison works both ways, so the
        // counter must not be 2 when the user did not choose the category.
        EXPECT_EQ(wheel->mRedrawCounter == 2, c.fromUser);
        EXPECT_EQ(page->callsOf("setColor"), QStringList{"1"});
        EXPECT_EQ(page->callsOf("setContent"), c.refilled ? QStringList{"1"} : QStringList());
        EXPECT_EQ(page->selectedTitleRows(), c.selectedTitles);
        const bool pressed = c.select;
        // Both list forms press the same title: with all titles it is row 2, after a refill it is
        // row 0 of category 1.
        const QString title = QStringLiteral("t1a");
        EXPECT_EQ(page->callsOf("checkViews").size(), pressed ? 1 : 0);
        EXPECT_EQ(page->callsOf("setListContent"), pressed ? QStringList{title} : QStringList());
        // The start row is asked for only when all titles are listed and one is to be pressed. A
        // refilled list begins at row 0 anyway.
        EXPECT_EQ(page->callsOf("rows"), c.allTitles && c.select ? QStringList{"1"} : QStringList());
        EXPECT_TRUE(page->updateHighlight());
        EXPECT_EQ(page->scene()->titleColor(), categories.color(1));
    }
}

TEST_F(SharedPage, ATitlePressActsByTheView)
{
    // View 0 loads the title's list, view 1 loads nothing, and views 2 and 3 load the list and
    // change the map view as well. Row 2, which is pressed each time, is t1a.
    const struct {
        int view;
        QStringList listContent, mapView;
    } cases[] = {
        {0, {"t1a"}, {}},
        {1, {}, {}},
        {2, {"t1a"}, {"t1a"}},
        {3, {"t1a"}, {"t1a"}},
    };
    // Category 1 is already the one of t1a, so the press has no reason to move the strip.
    selectCategory(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        page->views->showViewSelection(c.view);
        ASSERT_EQ(page->views->view(), c.view);
        page->calls.clear();
        page->tableItemClicked(page->titleRow(2));
        EXPECT_EQ(page->callsOf("setListContent"), c.listContent);
        EXPECT_EQ(page->callsOf("changeMapView"), c.mapView);
        EXPECT_EQ(page->callsOf("checkViews").size(), 1);
        // The title's category is that of the list: nothing moves there.
        EXPECT_EQ(page->callsOf("verzeichnisId"), QStringList{"t1a"});
        EXPECT_EQ(page->selectedCategoryRows(), QList<int>{1});
    }

    // One category at a time: the category list is not asked.
    page->setAllTitlesInTable(false);
    page->calls.clear();
    page->tableItemClicked(page->titleRow(2));
    EXPECT_TRUE(page->callsOf("verzeichnisId").isEmpty());

    // An invalid index or an empty id does nothing.
    page->tableItemClicked(QModelIndex());
    // Becomes row 4, after the four titles. The calls are cleared after it has been added, so what
    // is recorded comes from the press alone.
    page->tableUi->model()->append(new TitelItem{QStringLiteral("Leer"), QIcon(), QString(), QString()});
    emit page->tableUi->model()->layoutChanged();
    page->calls.clear();
    page->tableItemClicked(page->titleRow(4));
    EXPECT_TRUE(page->calls.isEmpty()) << page->calls.join(' ').toStdString();
}

TEST_F(SharedPage, TheFrontFrameMovesTheCategoryListOnceAndAnIdWithoutCategoryKeepsIt)
{
    selectCategory(0);
    selectTitle(0);
    // Set to true to show that a front frame resets it: the category then moves because of the
    // cover flow, not the user.
    page->setCategoryFromUser(true);

    // The id leads to category 1 and so to strip row 1, and its text Flüsse leads to title row 2.
    // Both lists start at row 0, so both have to move.
    page->frontFrame(QStringLiteral("m2"));
    EXPECT_EQ(page->currentId(), QStringLiteral("m2"));
    EXPECT_EQ(page->selectedCategoryRows(), QList<int>{1});
    EXPECT_EQ(page->callsOf("rowfrom"), QStringList{"1"});
    EXPECT_EQ(page->callsOf("checkTopTableScroll"), QStringList{"0"});
    EXPECT_FALSE(page->categoryFromUser());
    // The category follows without choosing a title itself; the title is found by text.
    EXPECT_TRUE(page->callsOf("rows").isEmpty());
    EXPECT_EQ(page->selectedTitleRows(), QList<int>{2});

    // The same frame again is ignored...
    page->calls.clear();
    page->frontFrame(QStringLiteral("m2"));
    EXPECT_TRUE(page->calls.isEmpty());
    // ...until initialize.
    page->initialize(0);
    // initialize() has emptied the current id, so the same frame counts as new and its title is
    // looked up once more.
    page->frontFrame(QStringLiteral("m2"));
    EXPECT_EQ(page->callsOf("titel"), QStringList{"m2"});

    // An id without category keeps the category list where it is.
    page->calls.clear();
    // The table has no entry for this id, so the category is -1 and no strip row is looked up.
    page->frontFrame(QStringLiteral("x9"));
    EXPECT_EQ(page->selectedCategoryRows(), QList<int>{1});
    EXPECT_TRUE(page->callsOf("rowfrom").isEmpty());
}

TEST_F(SharedPage, ACategoryWithoutRowKeepsTheCategoryListAndItsChoice)
{
    // Category 7 has no row in the strip of two: nothing is chosen in its place.
    page->categoryOf.insert(QStringLiteral("m7"), 7);
    selectCategory(1);
    // The call returns true even though row 7 does not exist; it neither scrolls the strip nor
    // changes the colour, and the old choice remains.
    EXPECT_TRUE(page->isSameVerzeichnis(QStringLiteral("m7")));
    EXPECT_EQ(page->selectedCategoryRows(), QList<int>{1});
    EXPECT_TRUE(page->callsOf("checkTopTableScroll").isEmpty());
    EXPECT_TRUE(page->callsOf("setColor").isEmpty());
}

TEST_F(SharedPage, TheSceneHandsOnlyMapIdsToTheViewControl)
{
    // The view control notes the map it is handed while it has no view yet.
    VLViewControl control;
    // The control is set before the scene is set and connected again, so that the signals below
    // are noted by this one and not by the fixture's.
    page->setViewControl(&control);
    page->setScene(page->views->mCfScene);
    page->connectScene();
    const QString pageId = QStringLiteral("570310_012_00");
    const QString mapId = QStringLiteral("570310_012_01_01");
    emit page->views->mCfScene->signalChangeMapView(pageId);
    EXPECT_EQ(control.mapId(), QStringLiteral("default"));
    // The exact list also matters: a signal connected twice would record the id twice.
    EXPECT_EQ(page->callsOf("changeMapView"), QStringList{pageId}) << "the page itself takes its pages";
    emit page->views->mCfScene->signalChangeMapView(mapId);
    EXPECT_EQ(control.mapId(), mapId);
}

TEST_F(SharedPage, OnAPageWithOneCategoryAtATimeTheFollowedCategoryIsRefilledWithoutChoice)
{
    page->setAllTitlesInTable(false);
    page->fill({0});
    selectCategory(0);
    selectTitle(0);
    // The id belongs to category 1, so the list is refilled with t1a and t1b. Gebirge is then row
    // 1, where it would be row 3 in a list of all titles.
    page->frontFrame(QStringLiteral("m3#2.1"));
    EXPECT_EQ(page->callsOf("setContent"), QStringList{"1"});
    EXPECT_EQ(page->selectedCategoryRows(), QList<int>{1});
    // The refilled list has no choice; the title found by text is the only one selected.
    EXPECT_EQ(page->selectedTitleRows(), QList<int>{1});
    // Following the cover flow marks a title without pressing it, so no list is loaded for it.
    EXPECT_TRUE(page->callsOf("setListContent").isEmpty());
}

TEST_F(SharedPage, FindingATitleSaysWhetherAnEarlierSelectionWasReplaced)
{
    // The result is true only when a selection existed, replacing was asked for and a row was
    // found. A text without a match falls back to the row for missing subtopics, row 4, if the
    // list has one.
    const struct {
        const char *id;
        bool selectedBefore, deselect, fallbackRow;
        bool result;
        QList<int> selected;
    } cases[] = {
        {"m1", true, true, false, true, {1}},
        {"m1", false, true, false, false, {1}},
        // Without replacement the fallback search runs too and adds its row.
        {"m1", true, false, true, false, {0, 1, 4}},
        // A title not in the list and no fallback row: the selection stays.
        {"m3", true, true, false, false, {0}},
        {"m3", true, true, true, true, {4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << c.selectedBefore << c.deselect << c.fallbackRow);
        page->fill({0, 1}, c.fallbackRow);
        if (c.selectedBefore)
            selectTitle(0);
        // Case three in numbers: row 0 was selected and stays, Klima adds row 1, and the fallback
        // search adds row 4.
        EXPECT_EQ(page->findItems(QString::fromLatin1(c.id), c.deselect), c.result);
        EXPECT_EQ(page->selectedTitleRows(), c.selected);
    }
}

TEST_F(SharedPage, TheCounterShowsThePositionOfTheBaseIdInTheSequence)
{
    // The counter depends on the cover flow's title being visible, so the view with the cover flow
    // is chosen, the page is really shown and the label is switched on before anything is counted.
    page->views->showViewSelection(1);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->scene()->titleLabel()->show();
    ASSERT_TRUE(page->scene()->isTitelVisible());
    page->sequence = QStringList{QStringLiteral("m2"), QStringLiteral("m3"), QStringLiteral("m0")};

    // The part from "#" on is dropped for the search: "m3#2.1" becomes "m3", second of three, so
    // the text is "Karte 2/3". The request for the sequence still carries the full id.
    page->findItems(QStringLiteral("m3#2.1"), true);
    EXPECT_EQ(page->coverFlowIdList(), page->sequence);
    EXPECT_EQ(page->callsOf("idList"), QStringList{"m3#2.1"});
    EXPECT_EQ(counter(), QStringLiteral("Karte 2/3"));

    // The base id is in the sequence: it is not asked again.
    page->calls.clear();
    page->findItems(QStringLiteral("m0"), true);
    EXPECT_TRUE(page->callsOf("idList").isEmpty());
    EXPECT_EQ(counter(), QStringLiteral("Karte 3/3"));

    // An id outside the sequence asks again; a sequence without it counts 0.
    page->findItems(QStringLiteral("m1"), true);
    // The answer does not hold "m1" either, so its position is 0 and the text gives just the
    // total.
    EXPECT_EQ(page->callsOf("idList"), QStringList{"m1"});
    EXPECT_EQ(counter(), QStringLiteral("3 Karten"));

    // An empty sequence leaves the counter alone.
    page->sequence.clear();
    page->findItems(QStringLiteral("x9"), true);
    // The empty answer replaces the stored sequence, while the label keeps the text of the
    // previous one.
    EXPECT_TRUE(page->coverFlowIdList().isEmpty());
    EXPECT_EQ(counter(), QStringLiteral("3 Karten"));

    // While the cover flow's title is hidden the counter is hidden too.
    page->sequence = QStringList{QStringLiteral("m0")};
    page->scene()->titleLabel()->hide();
    page->findItems(QStringLiteral("m0"), true);
    EXPECT_EQ(counter(), QStringLiteral("hidden"));
}

// A list whose items all sit at a given rectangle.
class FixedRectList : public QListView
{
public:
    // The mark is computed from this rectangle, so a test can put an item anywhere, also left of
    // the visible part, without laying out a list.
    QRect visualRect(const QModelIndex &) const override { return rect; }
    QRect rect;
};

TEST_F(SharedPage, TheMarkSitsOnTheItemsColumn)
{
    FixedRectList list;
    QStandardItemModel model(3, 1);
    list.setModel(&model);
    // Made with new because the list takes ownership of a scroll bar it is given.
    auto *bar = new HighlightScrollBar(Qt::Horizontal, &list);
    list.setHorizontalScrollBar(bar);
    // A slider position is clamped to the range, and with the default range 250 would not be
    // reached.
    bar->setRange(0, 1000);
    // The mark is slider plus left edge, divided by the width and rounded, halves upward: (250 +
    // 50) / 100 gives 3, (250 - 50) / 100 gives 2, 2.5 gives 3 and -2.5 gives -2. An empty
    // rectangle gives no mark.
    const struct {
        QRect rect;
        int slider;
        QSet<int> marks;
    } cases[] = {
        {QRect(50, 0, 100, 20), 250, {3}},
        {QRect(-50, 0, 100, 20), 250, {2}},
        {QRect(0, 0, 100, 20), 250, {3}},
        {QRect(-250, 0, 100, 20), 0, {-2}},
        {QRect(), 250, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rect.left());
        // A stale mark that must disappear in each case, even for the empty rectangle. The 7
        // belongs to category 1 and must survive.
        bar->addHighlight(0, 99);
        bar->addHighlight(1, 7);
        bar->setSliderPosition(c.slider);
        list.rect = c.rect;
        ContentHelper2::updateScrollBar(&list, model.index(0, 0));
        EXPECT_EQ(bar->overlay()->highlights.value(0), c.marks);
        // Marks of other categories stay.
        EXPECT_EQ(bar->overlay()->highlights.value(1), QSet<int>{7});
        if (c.rect.isValid()) {
            EXPECT_EQ(bar->overlay()->itemWidth, 100);
        }
    }
    // An invalid index changes nothing.
    bar->addHighlight(0, 99);
    // Unlike an empty rectangle, an invalid index leaves the old mark standing.
    ContentHelper2::updateScrollBar(&list, QModelIndex());
    EXPECT_EQ(bar->overlay()->highlights.value(0), QSet<int>{99});
}

TEST_F(SharedPage, AScrollReplacesTheMarkOnlyAfterOwnScrolling)
{
    HighlightScrollBar *bar = page->tableBar();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    selectTitle(3);
    bar->removeHighlights(0);
    // With the flag off, a change of value is taken as foreign scrolling and no mark is set,
    // although a title is selected.
    page->setUpdateHighlight(false);
    emit bar->valueChanged(1);
    EXPECT_TRUE(bar->overlay()->highlights.value(0).isEmpty());

    page->setUpdateHighlight(true);
    emit bar->valueChanged(2);
    // The flag is used up by the first change of value, so one press renews the mark once and
    // later scrolling leaves it alone.
    EXPECT_FALSE(page->updateHighlight());
    EXPECT_EQ(bar->overlay()->highlights.value(0).size(), 1);
}

TEST_F(SharedPage, IdsOfTheCurrentMapAndTitleByView)
{
    MyListModel *maps = page->ktWidget()->titleModel();
    // The last two fields are the plain id and the full id. This row has both, the next one only
    // the plain id.
    maps->append(new TitelItem{QStringLiteral("Alpen"), QIcon(), QStringLiteral("m3"), QStringLiteral("m3#2.1")});
    maps->append(new TitelItem{QStringLiteral("Staaten"), QIcon(), QStringLiteral("m0"), QString()});
    emit maps->layoutChanged();
    QItemSelectionModel *chosen = page->ktWidget()->table()->selectionModel();
    page->setCurrentId(QStringLiteral("m2"));
    // In view 0 the selected map row decides: its full id if it has one, else its plain id, and
    // nothing without a selection. In the other views the current id counts, whatever row is
    // selected.
    const struct {
        int view, mapRow;
        const char *expected;
    } cases[] = {
        {0, 0, "m3#2.1"}, {0, 1, "m0"}, {0, -1, ""}, {1, 0, "m2"}, {2, -1, "m2"}, {3, 1, "m2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << c.mapRow);
        page->views->showViewSelection(c.view);
        chosen->clearSelection();
        if (c.mapRow >= 0)
            chosen->select(maps->index(c.mapRow, 0), QItemSelectionModel::Select);
        EXPECT_EQ(page->currentMapId(), QString::fromLatin1(c.expected));
    }
    EXPECT_TRUE(page->currentUnterthemaId().isEmpty());
    // Row 1 is the second title of category 0. The subtopic id comes from the title list and stays
    // empty until a title is selected.
    selectTitle(1);
    EXPECT_EQ(page->currentUnterthemaId(), QStringLiteral("t0b"));
}

TEST_F(SharedPage, AMapRowWithAFullIdTurnsTheCoverFlowToItAndShowsThePlainThumbnail)
{
    MyListModel *maps = page->ktWidget()->titleModel();
    maps->append(new TitelItem{QStringLiteral("Alpen"), QIcon(), QStringLiteral("m3"), QStringLiteral("m3#2.1")});
    emit maps->layoutChanged();
    page->ktWidget()->thumbnailModel();
    // The files and the ids belong together by position, which is why the front index is compared
    // with the place of the id in that list.
    page->scene()->setThumbnailFileList(files, ids());
    page->scene()->setThumbnailIdMap(titles);
    page->views->showViewSelection(1);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));

    page->kartenTableItemClicked(maps->index(0, 0));
    // The wheel needs time to turn, so the front index is awaited, and then the page's own id,
    // which follows from the scene's report.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->scene()->frontIndex() == ids().indexOf("m3#2.1"); }, 60000))
        << page->scene()->frontIndex();
    // The cover flow's report of its new front leads back to the title list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentId() == QStringLiteral("m3#2.1"); }, 60000))
        << page->currentId().toStdString();
    // The title text of "m3#2.1" is Gebirge, row 3 of all titles, and its category is 1. Neither
    // list was selected by the test.
    EXPECT_EQ(page->selectedTitleRows(), QList<int>{3});
    EXPECT_EQ(page->selectedCategoryRows(), QList<int>{1});
}

TEST_F(SharedPage, ADoubleClickOnATitleOpensItsMap)
{
    page->setDoppelklickSelection(page->table());
    page->tableUi->model()->append(new TitelItem{QStringLiteral("Europa"), QIcon(), QStringLiteral("m2"), QString()});
    emit page->tableUi->model()->layoutChanged();
    // Created before the double click, since a spy records only signals sent after it exists.
    QSignalSpy opened(page->companion(), &ContentHelperPrivate2::signalChangeMapView);
    emit page->table()->doubleClicked(page->titleRow(4));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.value(0).value(0).toString(), QStringLiteral("m2"));
    // The id goes two ways: out through the companion's signal and on to the catalogue's view
    // control.
    EXPECT_EQ(catalogue.views.mapId(), QStringLiteral("m2"));
    // A row without id opens nothing.
    page->tableUi->model()->append(new TitelItem{QStringLiteral("Leer"), QIcon(), QString(), QString()});
    emit page->tableUi->model()->layoutChanged();
    emit page->table()->doubleClicked(page->titleRow(5));
    // Still the one signal from the first double click; the row with the empty id has added none.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(SharedPage, TheViewSwitchHandsTheChosenTitleOn)
{
    page->setCurrentId(QStringLiteral("m0"));
    // Views 2 and 3 hand the id of the chosen title to the map view. View 0 loads the list for the
    // current map m0 instead, but only if a title is chosen, and view 1 hands nothing on.
    const struct {
        int view;
        bool titleChosen;
        QStringList mapView, listContent;
    } cases[] = {
        {2, true, {"t0b"}, {}}, {3, true, {"t0b"}, {}}, {2, false, {}, {}},
        {0, true, {}, {"m0"}},  {0, false, {}, {}},     {1, true, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << c.titleChosen);
        page->table()->clearSelection();
        if (c.titleChosen)
            selectTitle(1);
        page->calls.clear();
        emit page->views->signalViewSelection(c.view);
        EXPECT_EQ(page->callsOf("changeMapView"), c.mapView);
        EXPECT_EQ(page->callsOf("setListContent"), c.listContent);
        // The page's own operation is called once per switch, and its base changes the view area,
        // as the next check shows.
        EXPECT_EQ(page->callsOf("showViewSelection"), QStringList{QString::number(c.view)});
        EXPECT_EQ(page->views->view(), c.view);
    }
}

} // namespace
