// The map-index page over a small product: the cover-flow sequence in the strip's order,
// the title list in ascending category number with its selection rules, the lookups by
// entry id, and the map title table of a chosen subtopic.
#include "BrowserPageFixture.h"
#include "HighlightScrollBar.h"
#include "HighlightScrollBarOverlay.h"
#include "ItemViewRows.h"
#include "KartenTitelWidget3.h"
#include "ListView.h"
#include "MapIndexFixture.h"
#include "MyListModel.h"
#include "PageVerzeichnis2.h"
#include "TableWidgetUi2.h"
#include "TopBarWidget2.h"
#include "ViewsWidgetUi2.h"

#include <QItemSelectionModel>
#include <QListView>

class MapIndexPage : public BrowserPageTest<PageVerzeichnis2, MapIndexProduct>
{
protected:
    // The page's strip lists the categories; this name keeps it apart from titles() in the tests
    // below.
    QListView *categories() const { return strip(); }
};

TEST_F(MapIndexPage, CoverFlowWalksTheIndexInTheStripsOrder)
{
    page->initialize(0);

    // Categories 2, 0, 1 of the order map, then 3 that keyFrom added; 1 has no maps and 5
    // is not in the order map. Subtopic numbers count every subtopic, "Leer" included.
    const QStringList ids{"d1#2.0", "e1#0.0", "e2#0.0", "e3#0.1", "e1#0.1", "x9#3.0", "m1#3.0"};
    // Files run parallel to the ids. e2 has no thumbnail and x9 is unknown to the catalogue, so
    // both get the placeholder and the positions stay aligned.
    const QStringList files{product->thumbnail("d1"), product->thumbnail("e1"), product->placeholder(),
                            product->thumbnail("e3"), product->thumbnail("e1"), product->placeholder(),
                            product->thumbnail("m1")};
    // Titles are keyed by the entry id, not the map id: e1 lies under 0.0 and 0.1 and has two
    // entries. The unknown x9 keeps its key, with an empty title.
    const QMap<QString, QString> titlesById{{"d1#2.0", "Deutschland – Städte"}, {"e1#0.0", "Europa – Staaten"},
                                            {"e2#0.0", "Europa – Klima"},        {"e3#0.1", "Europa – Flüsse"},
                                            {"e1#0.1", "Europa – Staaten"},      {"x9#3.0", ""},
                                            {"m1#3.0", "Meere – Ozeane"}};
    EXPECT_EQ(page->coverFlowIds(), ids);
    EXPECT_EQ(page->coverFlowFiles(), files);
    EXPECT_EQ(page->coverFlowTitles(), titlesById);
    // The scene got the same lists.
    EXPECT_EQ(page->scene()->mapIds(), ids);
    EXPECT_EQ(page->scene()->thumbnailFileList(), files);

    // Strip row 0 (category 2) is chosen and its only subtopic pressed.
    EXPECT_EQ(selectedRows(categories()), QList<int>{0});
    // The title list runs by category number, so the three subtopics of category 0 fill rows 0 to
    // 2 and the one of category 2 is row 3, although its category leads the strip.
    EXPECT_EQ(selectedRows(titles()), QList<int>{3});
    EXPECT_EQ(column(mapTable()->titleModel(), MyListModel::IdRole), QStringList{"d1"});
}

TEST_F(MapIndexPage, AnEmptyOrderMapGivesEmptyListsAndNoCategory)
{
    // Themes, subtopics and map ids stay filled, so the order map alone decides which categories
    // the flow walks.
    product->catalogue.categories.vzOrderMap()->clear();
    page->initialize(0);
    EXPECT_TRUE(page->coverFlowIds().isEmpty());
    EXPECT_TRUE(page->coverFlowFiles().isEmpty());
    EXPECT_TRUE(page->coverFlowTitles().isEmpty());
    EXPECT_TRUE(page->scene()->mapIds().isEmpty());
    EXPECT_TRUE(categories()->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(MapIndexPage, TitleListRunsInAscendingCategoryNumber)
{
    page->initialize(0);
    // A row's id is the subtopic's first map plus the subtopic's key: "Flüsse" holds e3 and e1
    // under 0.1, which gives "e3#0.1".
    const struct {
        const char *text;
        const char *id;
        bool icon;
    } rows[] = {
        {"Staaten", "e1#0.0", true},
        {"Flüsse", "e3#0.1", true},
        // No maps: no icon, no id.
        {"Leer", "", false},
        {"Kein Unterthema vorhanden", "d1#2.0", true},
        // The first map is unknown to the catalogue.
        {"Ozeane", "", false},
        // Not in the order map, yet listed.
        {"Arktis", "p1#5.0", true},
    };
    MyListModel *model = titleModel();
    // The loop below indexes rows by the model's row count, so a differing count has to end the
    // test here.
    ASSERT_EQ(model->rowCount(), int(std::size(rows)));
    for (int row = 0; row < model->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = model->index(row, 0);
        EXPECT_EQ(index.data(MyListModel::TextRole).toString(), QString::fromUtf8(rows[row].text));
        EXPECT_EQ(index.data(MyListModel::IdRole).toString(), QString::fromLatin1(rows[row].id));
        EXPECT_EQ(!index.data(MyListModel::IconRole).value<QIcon>().isNull(), rows[row].icon);
        EXPECT_TRUE(index.data(MyListModel::FullIdRole).toString().isEmpty());
    }
    EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Titel"));
}

TEST_F(MapIndexPage, TheFirstFillSelectsNothingLaterFillsSelectRowZero)
{
    MyListModel *model = titleModel();
    // Each call adds to the rows already there: one for category 3 and three for category 0 make
    // the 4 counted at the end.
    page->setTableContent(model, 3, product->catalogue.maps.vzUnterthemaList(3));
    EXPECT_TRUE(selectedRows(titles()).isEmpty());
    page->setTableContent(model, 0, product->catalogue.maps.vzUnterthemaList(0));
    EXPECT_EQ(selectedRows(titles()), QList<int>{0});
    // A null model is ignored.
    page->setTableContent(nullptr, 0, {QStringLiteral("x")});
    EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(MapIndexPage, AFirstFillOverSeveralCategoriesEndsOnRowZero)
{
    // One setContent fills the list category by category, so from the second category on the rule
    // for later fills applies and row 0 gets chosen.
    page->setContent(0);
    EXPECT_EQ(selectedRows(titles()), QList<int>{0});
}

TEST_F(MapIndexPage, APendingIdSelectsItsRowAloneAndIsEmptied)
{
    page->setContent(0);
    // The pending id is looked up during the next fill, so it has to be set before setContent. It
    // is compared as a whole entry id; "d1#2.0" is row 3, after the three rows of category 0.
    page->setPendingId(QStringLiteral("d1#2.0"));
    page->setContent(0);
    EXPECT_EQ(selectedRows(titles()), QList<int>{3});
    EXPECT_TRUE(page->pendingId().isEmpty());

    // An id no row has stays pending, and row 0 is chosen.
    page->setPendingId(QStringLiteral("zz#9.9"));
    page->setContent(0);
    EXPECT_EQ(selectedRows(titles()), QList<int>{0});
    EXPECT_EQ(page->pendingId(), QStringLiteral("zz#9.9"));
}

TEST_F(MapIndexPage, RowsAndStripRowsOfCategories)
{
    // rows() counts the title rows of all lower categories, known or not: for 3 that is three of
    // category 0 plus one of category 2, so 4. rowfrom() is the position in the order 2, 0, 1, 3,
    // or -1 if the category is not in it; category 5 therefore has title rows but no strip row.
    const struct {
        int category;
        int rows;
        int rowfrom;
    } cases[] = {
        {-1, 0, -1}, {0, 0, 1}, {1, 3, 2}, {2, 3, 0}, {3, 4, 3}, {5, 5, -1}, {99, 6, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(page->rows(c.category), c.rows);
        EXPECT_EQ(page->rowfrom(c.category), c.rowfrom);
    }
    // rowfrom() reads the order map at each call, so category 2, found at 0 above, is now missing.
    product->catalogue.categories.vzOrderMap()->clear();
    EXPECT_EQ(page->rowfrom(2), -1);
}

TEST_F(MapIndexPage, LookupsByEntryId)
{
    // Only the part after "#" decides the lookup: "e2#0.2" finds subtopic 2 of category 0,
    // although e2 is not listed there. An id without exactly one "#" gives category -1, the
    // placeholder title and no maps.
    const struct {
        const char *id;
        int category;
        const char *title;
        QStringList maps;
    } cases[] = {
        {"e1#0.1", 0, "Flüsse", {"e3", "e1"}},
        {"d1#2.0", 2, "Kein Unterthema vorhanden", {"d1"}},
        {"e2#0.2", 0, "Leer", {}},
        {"e1", -1, "Kein Unterthema vorhanden", {}},
        {"", -1, "Kein Unterthema vorhanden", {}},
        {"a#b#c", -1, "Kein Unterthema vorhanden", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(page->verzeichnisId(id), c.category);
        EXPECT_EQ(page->titel(id), QString::fromUtf8(c.title));
        EXPECT_EQ(page->idList(id), c.maps);
    }
}

TEST_F(MapIndexPage, SetListContentFillsTheMapTableOfASubtopic)
{
    // This leaves title row 3 chosen. setListContent does nothing without a chosen title, so the
    // cases below depend on it.
    page->initialize(0);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    KartenTitelWidget3 *table = mapTable();
    const auto shownIds = [table] { return column(table->titleModel(), MyListModel::IdRole); };

    // The selected map is the one before "#", not the first row: "e1#0.1" lists e3 first but
    // selects e1. A null entry means that no row may be selected.
    const struct {
        const char *id;
        QStringList maps;
        const char *category;
        const char *theme;
        const char *selected;
    } cases[] = {
        {"e1#0.1", {"e3", "e1"}, "Europa", "Flüsse", "e1"},
        // The placeholder subtopic text is not shown.
        {"d1#2.0", {"d1"}, "Deutschland", "", "d1"},
        // Not an entry id, and a subtopic without maps: the table is emptied.
        {"e1", {}, "", "", nullptr},
        {"e2#0.2", {}, "", "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        page->setListContent(QString::fromLatin1(c.id));
        EXPECT_EQ(shownIds(), c.maps);
        EXPECT_EQ(table->verzeichnisText(), QString::fromUtf8(c.category));
        EXPECT_EQ(table->themaText(), QString::fromUtf8(c.theme));
        const QModelIndexList chosen = table->table()->selectionModel()->selectedIndexes();
        if (c.selected) {
            ASSERT_EQ(chosen.size(), 1);
            EXPECT_EQ(chosen.first().data(MyListModel::IdRole).toString(), QString::fromLatin1(c.selected));
            // The table's mark sits on the chosen row.
            EXPECT_EQ(page->ktWidgetBar()->overlay()->highlights.value(0).size(), 1);
        } else {
            EXPECT_TRUE(chosen.isEmpty());
        }
    }

    // An empty id, or no title chosen, leaves the table as it is.
    page->setListContent(QStringLiteral("e1#0.1"));
    page->setListContent(QString());
    EXPECT_EQ(shownIds(), (QStringList{"e3", "e1"}));
    titles()->clearSelection();
    page->setListContent(QStringLiteral("d1#2.0"));
    // "d1#2.0" filled the table with d1 above, so the unchanged rows show that this call was
    // ignored.
    EXPECT_EQ(shownIds(), (QStringList{"e3", "e1"}));
}

TEST_F(MapIndexPage, PressingATitleFillsTheTableAndMovesTheStrip)
{
    page->initialize(0);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // "Flüsse" of category 0, strip row 1.
    const QModelIndex row = titleModel()->index(1, 0);
    // The handler is called directly, without a mouse event, so the selection a real click would
    // make is set by hand first.
    titles()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    page->tableItemClicked(row);
    // initialize(0) had chosen strip row 0, so row 1 shows that the strip followed the title.
    EXPECT_EQ(selectedRows(categories()), QList<int>{1});
    EXPECT_EQ(column(mapTable()->titleModel(), MyListModel::IdRole), (QStringList{"e3", "e1"}));
}

TEST_F(MapIndexPage, CaptionFollowsTheLanguage)
{
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("en")));
    page->retranslateUi();
    EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Title"));
    // The language belongs to the whole application. Going back to German also keeps the captions
    // that other tests expect, such as "Titel".
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    page->retranslateUi();
    EXPECT_EQ(page->tableUi()->label(), QStringLiteral("Titel"));
}
