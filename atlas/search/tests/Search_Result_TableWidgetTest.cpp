// The result table of the search window over a catalogue written in the test: the groups and
// their rows, the no-hit row, the order of the hits, the contents of a row, sorting inside
// the groups, what a double click does, and the row re-fit after column resizes.
#include "AlphanumSortProxyModel.h"
#include "BoxAnswerer.h"
#include "CatalogueXml.h"
#include "DBSuche2.h"
#include "MultisortTableView.h"
#include "MyItemModel.h"
#include "ProduktFileStructure.h"
#include "RegisterNodeInfoExt.h"
#include "ResultOrder.h"
#include "ResultView2.h"
#include "ResultViewDelegate.h"
#include "SearchHitClass.h"
#include "SearchMapHost.h"
#include "TestServices.h"
#include "VLMapManager.h"
#include "VelmoraResources.h"

#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

const QString kTableWorld = QStringLiteral("570310_010_01_01");   // "Politik und Geschichte"
const QString kEurope = QStringLiteral("570310_011_01_01");  // three types, first the physical map
const QString kTableGermany = QStringLiteral("570310_020_01_01"); // no types, not on the computer
const QString kRivers = QStringLiteral("570310_030_01_01");  // "Natur und Umwelt"
const QString kAsia = QStringLiteral("570310_040_01_01");    // "Politik und Geschichte", title before "Erde"
const QString kOdd = QStringLiteral("570310_050_01_01");     // a type name that is none of the five
const QString kNowhere = QStringLiteral("570310_999_01_01"); // no catalogue entry
const QString kUncoloured = QStringLiteral("570310_060_01_01"); // only a type name that is none of the five

// With kPolitics and kNature, one of the type names that have a colour. The tests rely on their
// ranks when rows are ordered: 0 for this one, 1 for politics, 3 for nature.
const QString kTopo = QStringLiteral("Kartenerschließung und Topographie (physische Karte)");
const QString kPolitics = QStringLiteral("Politik und Geschichte");
const QString kNature = QStringLiteral("Natur und Umwelt");

// The names go into the XML unescaped, so a name holding & or < would break the catalogue text. An
// empty list gives an empty string, which is how a map without types is written.
QString types(const QStringList &names)
{
    QString xml;
    for (const QString &name : names)
        xml += QStringLiteral("<V1DIGI_Kartentyp>%1</V1DIGI_Kartentyp>").arg(name);
    return xml;
}

// The map id goes in twice, as the key of the pair and inside the entry; orderedHit() and
// showSearchResult() take the pair. The outline text is fixed, so a test can look for it again
// under PolygonRole.
QPair<QString, DBEntry> hit(const QString &name, const QString &mapId = kTableWorld, int code = 7)
{
    return qMakePair(mapId, DBEntry(mapId, code, name, QStringLiteral("1,1 2,2 1,2")));
}

// The names run from "Ort 0" upwards, so they differ within one list; two lists made here share
// their first names.
QList<QPair<QString, DBEntry>> hits(int count, const QString &mapId = kTableWorld)
{
    QList<QPair<QString, DBEntry>> list;
    for (int i = 0; i < count; ++i)
        list << hit(QStringLiteral("Ort %1").arg(i), mapId);
    return list;
}

// The main window's side as the test sets it up: the map shown, the layer page's boxes, and
// what the table asked of it.
class FakeHost : public SearchMapHost
{
public:
    QString shownMapId() const override { return shown; }
    // Keeps only the name and the deferred flag. "later" stands for a place to be shown once
    // another map has been opened, "now" for one on the map already shown.
    void showLocation(const RegisterNodeInfoExt &place, bool deferred) override
    {
        calls << QStringLiteral("showLocation %1 %2").arg(place.name, deferred ? "later" : "now");
    }
    void setItemsPosition() override { calls << QStringLiteral("setItemsPosition"); }
    // With no highlight to hand out, the view has to cope with null here.
    PathText *placeHighlight(int) const override { return nullptr; }
    bool hasLayerPage() const override { return layerPage; }
    bool allTextSelected() const override { return allText; }
    bool allKSelected() const override { return allContents; }
    // The click is only logged. It does not change allText or allContents, so each case of a test
    // sets both flags itself.
    void clickLayerButton(int id) override { calls << QStringLiteral("click %1").arg(id); }

    QString shown;
    bool layerPage = true;
    bool allText = false;
    bool allContents = false;
    QStringList calls;
};

// Builds a small atlas in a temporary folder and a shown table on top of it. Google Test creates a
// new fixture object for each test, so sort columns, installed maps and recorded host calls do not
// carry over from one test to the next.
class ResultTable : public testing::Test
{
protected:
    // Runs once, ahead of the first test of this suite, because the tests read from the Qt
    // resources, for example the translation under :/lang.
    static void SetUpTestSuite() { initVelmoraResources(); }

    void SetUp() override
    {
        CatalogueXml parser(&catalogue);
        const auto entry = [](const QString &id, const QString &title, const QStringList &names) {
            return karte(id, QStringLiteral("<titel>%1</titel>").arg(title) + types(names));
        };
        // A fatal failure in SetUp() makes Google Test skip the test body, so no test runs on a
        // half-built catalogue. Europa lists its types in the order in which the icon test later
        // expects their squares.
        ASSERT_EQ(parser.run(entry(kTableWorld, "Erde", {kPolitics}) + entry(kEurope, "Europa", {kTopo, kPolitics, kNature})
                             + entry(kTableGermany, "Deutschland", {}) + entry(kRivers, "Flüsse", {kNature})
                             + entry(kAsia, "Asien", {kPolitics}) + entry(kOdd, "Sonderkarte", {"Unbekannt", kNature})
                             + entry(kUncoloured, "Altkarte", {"politisch"})),
                  4);
        ASSERT_TRUE(content.isValid());
        // The atlas id and the material path are set before init(), and the catalogue gets the
        // structure only after that, since the folder check below goes through it.
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(content.path());
        files.init();
        catalogue.setProdukt(&files);
        // A map counts as installed once its map folder exists; the folder may be empty.
        // Deutschland is left out on purpose and so gets the download sign, while kNowhere has
        // neither a folder nor a catalogue entry.
        for (const QString &id : {kTableWorld, kEurope, kRivers, kAsia, kOdd})
            ASSERT_TRUE(QDir().mkpath(files.mapFilePath(id, MapFileStructure::MapFolder)));
        ASSERT_TRUE(catalogue.isMissing(kTableGermany));
        ASSERT_FALSE(catalogue.isMissing(kTableWorld));

        // The table is handed over first; the catalogue, the host and the engine follow before the
        // first search is shown.
        view.initialize(&table);
        view.setCatalogue(&catalogue);
        view.setHost(&host);
        view.setEngine(&engine);
        table.resize(700, 400);
        table.show();
        // The tests send mouse clicks to the header and read viewport sizes and row heights, which
        // need a window that is on screen and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    }

    // Rows are counted over the whole table, group headers included: with two hits in the first
    // group, row 0 is its header, rows 1 and 2 are the hits and row 3 is the next header.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return view.model()->index(row, column).data(role);
    }
    // A cell without a value turns into an empty string. Group headers therefore show up as "" in
    // the name and title columns, and hits as "" in the category column.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            texts << cell(row, c).toString();
        return texts;
    }
    // The click lands five pixels inside the left edge of the section, clear of the border where a
    // header starts a resize instead of a sort. It goes to the viewport, which is the widget that
    // receives a header's mouse events.
    void clickHeader(int section, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView *header = table.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    }

    // Members are destroyed in reverse order, so the view goes before the table it fills, and the
    // catalogue and the file structure outlive both.
    TestServices services;
    QTemporaryDir content;
    ProduktFileStructure files;
    VLMapManager catalogue;
    DBSuche2 engine;
    MultisortTableView table;
    ResultView2 view;
    FakeHost host;
};

} // namespace

TEST_F(ResultTable, ClassesBecomeGroupsWithTheirCounts)
{
    // The returned number counts hits only, 2 + 1 + 5 = 8, while the model has 11 rows because
    // each of the three groups adds a header.
    DBSuche2::ResultTable result{{HitExact, hits(2)}, {HitSimilar, hits(1)}, {HitMapTitle, hits(5)}};
    EXPECT_EQ(view.showSearchResult(QStringLiteral("Ort"), &result), 8);
    EXPECT_EQ(column(ResultView2::ColumnCategory),
              QStringList({"Volltreffer (2)", "", "", "Ähnlich (1)", "", "Kartentitel (5)", "", "", "", "", ""}));

    // A class model left from the search before, now without rows, takes no rows.
    DBSuche2::ResultTable grouped{{HitBeginsWith, hits(2)}, {HitSimilar, hits(3)}};
    EXPECT_EQ(view.showSearchResult(QStringLiteral("Ort"), &grouped), 5);
    ASSERT_EQ(view.model()->rowCount(), 7);
    // Indexed by table row, so the entries at 0 and 3 only fill the places of the two headers and
    // are not compared.
    const QList<int> classes = {HitBeginsWith, HitBeginsWith, HitBeginsWith, HitSimilar, HitSimilar, HitSimilar,
                                HitSimilar};
    for (int row = 0; row < 7; ++row) {
        // The first group has two hits, which puts its header at row 0 and the second header at 1
        // + 2 = 3.
        const bool header = row == 0 || row == 3;
        EXPECT_EQ(cell(row, ResultView2::ColumnName).isValid(), !header) << row;
        if (!header) {
            EXPECT_EQ(cell(row, ResultView2::ColumnName, ResultView2::HitClassRole).toInt(), classes.at(row)) << row;
        }
    }
    EXPECT_EQ(cell(0, 0).toString(), QStringLiteral("Beginnt mit (2)"));
    EXPECT_EQ(cell(3, 0).toString(), QStringLiteral("Ähnlich (3)"));
    // Row 7 is one past the end; asking for it must give an invalid value rather than a cell of
    // the last group.
    EXPECT_FALSE(view.model()->data(view.model()->index(7, 0)).isValid());

    // The group titles are translated when a result is shown, so the search has to be repeated
    // after the translator is installed.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    DBSuche2::ResultTable two{{HitExact, hits(2)}};
    view.showSearchResult(QStringLiteral("Ort"), &two);
    EXPECT_EQ(cell(0, 0).toString(), QStringLiteral("Hit (2)"));
    // A translator works for the whole application, and the other tests compare German texts.
    QCoreApplication::removeTranslator(&english);
}

TEST_F(ResultTable, NoHitsShowOneRowAndANullResultNone)
{
    // Classes that are present but empty must look the same as a result with no classes at all:
    // one row and no group headers.
    const DBSuche2::ResultTable onlyEmpty{{HitExact, {}}, {HitBeginsWith, {}}, {HitContains, {}}, {HitSimilar, {}}};
    for (const DBSuche2::ResultTable &result : {DBSuche2::ResultTable(), onlyEmpty}) {
        EXPECT_EQ(view.showSearchResult(QStringLiteral("Xy"), &result), 0);
        ASSERT_EQ(view.model()->rowCount(), 1);
        EXPECT_TRUE(view.model()->plainMode());
        EXPECT_EQ(cell(0, ResultView2::ColumnName).toString(), QStringLiteral("Keine Treffer"));
        EXPECT_EQ(cell(0, ResultView2::ColumnTitle).toString(), QStringLiteral("-"));
        // The notice is not a hit, so the user must not be able to select it.
        EXPECT_FALSE(view.model()->item(0, ResultView2::ColumnName)->isSelectable());
    }
    // Header clicks do not sort in this state.
    DBSuche2::ResultTable one{{HitExact, hits(2)}};
    // A search with hits comes first so that the exact class has held rows; the empty search then
    // has to keep the header click away from that class's sorting.
    view.showSearchResult(QStringLiteral("Ort"), &one);
    view.showSearchResult(QStringLiteral("Xy"), &onlyEmpty);
    clickHeader(ResultView2::ColumnName);
    EXPECT_TRUE(view.model()->sortingView(HitExact)->proxyModel()->sortColumns().isEmpty());

    // A null result means that there is nothing to report, not that nothing was found, so even the
    // "Keine Treffer" row stays away.
    EXPECT_EQ(view.showSearchResult(QStringLiteral("Xy"), nullptr), 0);
    EXPECT_EQ(view.model()->rowCount(), 0);
}

TEST_F(ResultTable, HitsOrderByNameThenTypeOrderThenTitle)
{
    struct Case
    {
        QString nameA, mapA, nameB, mapB;
        // The expected answer to whether A comes strictly before B. Equal hits give false, as in
        // the last case; a sort needs that from its comparison.
        bool before;
    };
    const QList<Case> cases = {
        {"Aachen", kRivers, "Berlin", kTableWorld, true},
        {"Berlin", kTableWorld, "Aachen", kRivers, false},
        {"Berlin", kTableWorld, "Berlin", kRivers, true},   // politics (1) before nature (3)
        {"Berlin", kRivers, "Berlin", kTableWorld, false},
        {"Berlin", kNowhere, "Berlin", kEurope, true}, // no entry (-1) before the physical map (0)
        {"Berlin", kTableGermany, "Berlin", kEurope, true}, // no types (-1) likewise
        {"Berlin", kAsia, "Berlin", kTableWorld, true},     // same type order: "Asien" before "Erde"
        {"Berlin", kTableWorld, "Berlin", kTableWorld, false},
    };
    for (const Case &c : cases) {
        // The type order and the title come from the catalogue entry, not from the hit, so each
        // hit is joined with its map's entry before the comparison.
        const OrderedHit a = orderedHit(hit(c.nameA, c.mapA), catalogue.mapInfoExt(c.mapA));
        const OrderedHit b = orderedHit(hit(c.nameB, c.mapB), catalogue.mapInfoExt(c.mapB));
        EXPECT_EQ(compareData2(a, b), c.before) << c.nameA.toStdString() << " " << c.mapA.toStdString();
    }
    // The same rules seen through the table. "Aue" is given last but its name puts it first; the
    // three "Berlin" hits then follow by type order: no entry (-1), politics (1), nature (3). The
    // first title is empty because row 0 is the group header.
    DBSuche2::ResultTable result{{HitExact, {hit("Berlin", kRivers), hit("Berlin", kNowhere), hit("Berlin", kTableWorld),
                                             hit("Aue", kTableGermany)}}};
    view.showSearchResult(QStringLiteral("B"), &result);
    EXPECT_EQ(column(ResultView2::ColumnTitle),
              QStringList({"", "Deutschland", "Keine Daten vorhanden", "Erde", "Flüsse"}));
}

TEST_F(ResultTable, SimilarHitsOrderByClosenessThenSize)
{
    struct Distance
    {
        const char *query;
        const char *name;
        // The fewest single-letter edits that turn the query into some beginning of the name; what
        // follows that beginning costs nothing. FRANKFURTH becomes FRANKFURT by dropping the H, so
        // " AM MAIN" adds nothing and the distance is 1. Against FRANKENTHAL the closest beginning
        // is FRANKENTH, three edits away. An empty query fits any name at 0, and an empty name
        // costs the whole query.
        int distance;
    };
    const Distance distances[] = {
        {"FRANKFURTH", "FRANKFURT AM MAIN", 1}, {"FRANKFURTH", "FRANKFURT (ODER)", 1},
        {"FRANKFURTH", "FRANKENTHAL", 3},       {"MUNCHEN", "MUNCHEN", 0},
        {"MUENCHEN", "MUNCHEN", 1},             {"BERLN", "BERLIN (DE)", 1},
        {"", "ANYTHING", 0},                    {"ABC", "", 3},
    };
    for (const Distance &d : distances)
        EXPECT_EQ(prefixDistance(QString::fromUtf8(d.query), QString::fromUtf8(d.name)), d.distance) << d.query << " " << d.name;
    // A rectangle of 4 by 3 has the area 12; two points enclose nothing and must give 0 instead of
    // failing.
    EXPECT_DOUBLE_EQ(outlineArea(QStringLiteral("0,0 4,0 4,3 0,3")), 12);
    EXPECT_DOUBLE_EQ(outlineArea(QStringLiteral("0,0 4,0")), 0);

    // A slip in a big town's name: the closest names first, the bigger place among equally
    // close ones, then by name; the other classes keep their order by name.
    const auto place = [](const char *name, double radius) {
        const QString r = QString::number(radius);
        return qMakePair(kTableGermany, DBEntry(kTableGermany, 2, QString::fromUtf8(name),
                                           QStringLiteral("0,0 %1,0 %1,%1 0,%1").arg(r)));
    };
    // The three Frankfurt names are all at distance 1 and go by area: 81, 25, 16. Frankenthal has
    // an area of 64 but is 3 away, so its size does not lift it above them. "Bad Frankfurth"
    // contains the query, yet the comparison starts at the beginning of the name, so the four
    // extra characters put it last. The contains group is shown first although it is listed second
    // here.
    DBSuche2::ResultTable result{
        {HitSimilar, {place("Frankenthal", 8), place("Frankfurt (Oder)", 5), place("Frankfurt am Main", 9),
                      place("Frankfurt-Höchst", 4), place("Bad Frankfurth", 2)}},
        {HitContains, {place("Zellerfurth", 1), place("Afurth", 9)}}};
    view.showSearchResult(QStringLiteral("Frankfurth"), &result);
    EXPECT_EQ(column(ResultView2::ColumnName),
              QStringList({"", "Afurth", "Zellerfurth", "", "Frankfurt am Main", "Frankfurt (Oder)", "Frankfurt-Höchst",
                           "Frankenthal", "Bad Frankfurth"}));
    // No hit's map names a map type with a colour: the empty column is not shown; a hit with
    // one shows it.
    EXPECT_TRUE(table.isColumnHidden(ResultView2::ColumnTypes));
    const struct
    {
        QString mapId;
        bool shown;
    } typeCases[] = {{kTableWorld, true}, {kUncoloured, false}, {kOdd, true}, {kTableGermany, false}};
    // One type with a colour is enough to show the column, as with kOdd, which also has an unknown
    // one. Shown and hidden cases alternate, so the column has to change in both directions
    // between searches.
    for (const auto &c : typeCases) {
        DBSuche2::ResultTable typed{{HitExact, {hit("Berlin", c.mapId)}}};
        view.showSearchResult(QStringLiteral("Berlin"), &typed);
        EXPECT_EQ(!table.isColumnHidden(ResultView2::ColumnTypes), c.shown) << qPrintable(c.mapId);
    }
}

// Columns 0 to 2 fit their contents, the map title takes the rest. A map-title hit is
// named by a whole map title: the names then wrap in at most half the room left beside
// the category and map-type columns, and the map title stays in sight without scrolling.
TEST_F(ResultTable, LongNamesLeaveTheMapTitleInSight)
{
    const QString longTitle = QStringLiteral("Welt - Tag und Nacht im Jahreslauf | 23. September");
    const struct
    {
        const char *what;
        QList<QPair<QString, DBEntry>> hits;
        // Whether the name column is expected to be exactly as wide as its contents; if not, only
        // the upper limit of half the room applies.
        bool fitted;
    } cases[] = {
        {"short names", {hit("Berg"), hit("Berg (Bayern)", kEurope)}, true},
        {"map titles", {hit(longTitle + " und die Zeitzonen der Erde"), hit(longTitle, kEurope)}, false},
    };
    QHeaderView *header = table.horizontalHeader();
    // The width that the four columns share, without the frame.
    const int room = table.viewport()->width();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DBSuche2::ResultTable result{{HitMapTitle, c.hits}};
        view.showSearchResult(QStringLiteral("Welt"), &result);
        const int name = table.columnWidth(ResultView2::ColumnName);
        // A fitted column is as wide as its widest cell or its header text, whichever is larger.
        // The cast is needed because QTableView makes sizeHintForColumn() protected while the base
        // class has it public. In the other case, a room of 680 with 100 taken by the category and
        // type columns would leave the names at most 290.
        if (c.fitted)
            EXPECT_EQ(name, qMax(static_cast<const QAbstractItemView &>(table).sizeHintForColumn(ResultView2::ColumnName),
                                 header->sectionSizeHint(ResultView2::ColumnName)));
        else
            EXPECT_LE(name, (room - table.columnWidth(ResultView2::ColumnCategory) - table.columnWidth(ResultView2::ColumnTypes)) / 2);
        EXPECT_GE(header->sectionSize(ResultView2::ColumnTitle), 200) << "the map title has the rest";
        // The right edge of the last column must not pass the viewport.
        EXPECT_LE(header->sectionViewportPosition(ResultView2::ColumnTitle) + header->sectionSize(ResultView2::ColumnTitle), room);
        EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(ResultTable, RowsCarryCategoryTypesAndTitle)
{
    // Code 7 has an icon and a name, 99 only an icon, 15 only a name and 8 neither, so the rows
    // below cover each combination.
    const QMap<int, QPixmap> icons{{7, QPixmap(20, 10)}, {99, QPixmap(10, 10)}};
    const QMap<int, QString> names{{7, QStringLiteral("Stadt")}, {15, QStringLiteral("Themen")}};
    view.setCategories(&icons, &names);
    // Map-title and theme hits come with code 0; the table is expected to put 99 and 15 in its
    // place, so they get their icon or name from the same two maps as the register hits.
    DBSuche2::ResultTable result{{HitExact, {hit("A1", kTableWorld, 7), hit("A2", kEurope, 8), hit("A3", kTableGermany, 7),
                                             hit("A4", kNowhere, 7), hit("A5", kOdd, 7)}},
                                 {HitMapTitle, {hit("Erde", kTableWorld, 0)}},
                                 {HitThemes, {hit("Erde", kTableWorld, 0)}}};
    ASSERT_EQ(view.showSearchResult(QStringLiteral("A"), &result), 7);
    struct Row
    {
        // Counted with the headers: five exact hits fill rows 1 to 5, row 6 is a header, 7 the map
        // title, 8 a header and 9 the theme.
        int row;
        int code;
        QString toolTip;
        bool categoryIcon;
        QString typeTip;
        // Stays invalid for a map without types or without an entry. For kOdd the key is 0,
        // although nature, its known type, ranks 3.
        QVariant typeKey;
        QString title;
        // Empty when the catalogue has no entry for the hit's map, so such a row names no map that
        // could be opened.
        QString mapId;
        // Only for a map that is in the catalogue but not on the computer. A hit without an entry
        // gets no sign, since there is nothing to offer.
        bool download;
        int hitClass;
    };
    const QList<Row> rows = {
        {1, 7, "Stadt", true, kPolitics, 1, "Erde", kTableWorld, false, HitExact},
        {2, 8, "", false, QStringList({kTopo, kPolitics, kNature}).join('|'), 0, "Europa", kEurope, false, HitExact},
        {3, 7, "Stadt", true, "", QVariant(), "Deutschland", kTableGermany, true, HitExact},
        {4, 7, "Stadt", true, "", QVariant(), "Keine Daten vorhanden", "", false, HitExact},
        {5, 7, "Stadt", true, "Unbekannt|" + kNature, 0, "Sonderkarte", kOdd, false, HitExact},
        {7, 99, "", true, kPolitics, 1, "Erde", kTableWorld, false, HitMapTitle},
        {9, 15, "Themen", false, kPolitics, 1, "Erde", kTableWorld, false, HitThemes},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(cell(r.row, 0, ResultView2::SortKeyRole).toInt(), r.code) << r.row;
        EXPECT_EQ(cell(r.row, 0, Qt::ToolTipRole).toString(), r.toolTip) << r.row;
        EXPECT_EQ(!cell(r.row, 0, ResultView2::IconRole).value<QIcon>().isNull(), r.categoryIcon) << r.row;
        EXPECT_EQ(cell(r.row, 2, Qt::ToolTipRole).toString(), r.typeTip) << r.row;
        // Compares the variants themselves: toInt() would turn the invalid key of a map without
        // types into 0, the same as the key of the physical map.
        EXPECT_EQ(cell(r.row, 2, ResultView2::SortKeyRole), r.typeKey) << r.row;
        EXPECT_EQ(cell(r.row, 3).toString(), r.title) << r.row;
        EXPECT_EQ(cell(r.row, 1, ResultView2::MapIdRole).toString(), r.mapId) << r.row;
        EXPECT_EQ(cell(r.row, 3, Qt::DecorationRole).isValid(), r.download) << r.row;
        // The class must be readable from each column of a hit, whichever cell an index points to.
        for (int c = 0; c < ResultView2::ColumnCount; ++c)
            EXPECT_EQ(cell(r.row, c, ResultView2::HitClassRole).toInt(), r.hitClass) << r.row << " " << c;
    }
    EXPECT_TRUE(cell(1, 1, ResultView2::RegisterHitRole).toBool());
    EXPECT_FALSE(cell(7, 1, ResultView2::RegisterHitRole).toBool());
    EXPECT_EQ(cell(1, 1, ResultView2::PolygonRole).toString(), QStringLiteral("1,1 2,2 1,2"));

    // One type: its square; three: side by side with gaps of 10 at scale 1.
    const QIcon one = cell(1, 2, ResultView2::IconRole).value<QIcon>();
    EXPECT_EQ(one.availableSizes().value(0), QSize(32, 32));
    // Three squares of 32 and two gaps of 10 make 3 * 32 + 2 * 10 = 116. The squares start at x =
    // 0, 42 and 84, so pixels 1, 43 and 85 lie just inside them, while 36 falls into the first
    // gap, which covers 32 to 41 and has to be transparent.
    const QImage three = cell(2, 2, ResultView2::IconRole).value<QIcon>().pixmap(QSize(116, 32)).toImage();
    ASSERT_EQ(three.size(), QSize(116, 32));
    EXPECT_EQ(three.pixelColor(1, 1), view.mapTypeIcon(kTopo).toImage().pixelColor(1, 1));
    EXPECT_EQ(three.pixelColor(43, 1), view.mapTypeIcon(kPolitics).toImage().pixelColor(1, 1));
    EXPECT_EQ(three.pixelColor(85, 1), view.mapTypeIcon(kNature).toImage().pixelColor(1, 1));
    EXPECT_EQ(three.pixelColor(36, 1).alpha(), 0);
    // An unknown type leaves its slot empty.
    const QImage odd = cell(5, 2, ResultView2::IconRole).value<QIcon>().pixmap(QSize(74, 32)).toImage();
    EXPECT_EQ(odd.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(odd.pixelColor(43, 1), view.mapTypeIcon(kNature).toImage().pixelColor(1, 1));
}

TEST_F(ResultTable, AMapInstalledBetweenTwoSearchesLosesItsDownloadSign)
{
    // Each search asks once per map whether it is on the computer; the next one asks again.
    DBSuche2::ResultTable result{{HitExact, {hit("A1", kTableGermany), hit("A2", kTableGermany), hit("A3", kTableWorld)}}};
    ASSERT_EQ(view.showSearchResult(QStringLiteral("A"), &result), 3);
    for (int row : {1, 2})
        EXPECT_TRUE(cell(row, 3, Qt::DecorationRole).isValid()) << row;
    EXPECT_FALSE(cell(3, 3, Qt::DecorationRole).isValid());

    // Creating the map folder is all it takes to make the map count as installed. The same result
    // is shown again, so a changed sign can only come from asking the disk anew.
    ASSERT_TRUE(QDir().mkpath(files.mapFilePath(kTableGermany, MapFileStructure::MapFolder)));
    ASSERT_EQ(view.showSearchResult(QStringLiteral("A"), &result), 3);
    for (int row : {1, 2, 3})
        EXPECT_FALSE(cell(row, 3, Qt::DecorationRole).isValid()) << row;
}

TEST_F(ResultTable, HeaderClicksSortInsideEveryGroup)
{
    // The key is the position and the value the category code, so code 9 comes first and code 7
    // second.
    QMap<int, int> order{{0, 9}, {1, 7}};
    view.setOrderMap(&order);
    DBSuche2::ResultTable result{{HitExact, {hit("Cham", kTableWorld, 7), hit("Aue", kRivers, 9), hit("Bonn", kEurope, 9)}},
                                 {HitSimilar, {hit("Zell", kAsia), hit("Bad", kRivers)}}};
    view.showSearchResult(QStringLiteral("x"), &result);
    EXPECT_EQ(column(1), QStringList({"", "Aue", "Bonn", "Cham", "", "Bad", "Zell"}));

    // The first click sorts ascending, which the rows already are, so nothing moves; the second
    // click turns the order round inside each group while the headers keep their rows.
    clickHeader(ResultView2::ColumnName);
    EXPECT_EQ(column(1), QStringList({"", "Aue", "Bonn", "Cham", "", "Bad", "Zell"}));
    clickHeader(ResultView2::ColumnName);
    EXPECT_EQ(column(1), QStringList({"", "Cham", "Bonn", "Aue", "", "Zell", "Bad"}));
    EXPECT_EQ(cell(0, 0).toString(), QStringLiteral("Volltreffer (3)"));
    EXPECT_EQ(cell(4, 0).toString(), QStringLiteral("Ähnlich (2)"));

    // Map types sort by their order: physical map (0), politics (1), nature (3).
    clickHeader(ResultView2::ColumnTypes);
    EXPECT_EQ(column(3), QStringList({"", "Europa", "Erde", "Flüsse", "", "Asien", "Flüsse"}));
    // Categories by the window's order: code 9 before code 7; Shift adds the name.
    clickHeader(ResultView2::ColumnCategory);
    clickHeader(ResultView2::ColumnName, Qt::ShiftModifier);
    EXPECT_EQ(column(1), QStringList({"", "Aue", "Bonn", "Cham", "", "Bad", "Zell"}));
    // A second Shift click reverses the name alone: Bonn now precedes Aue, but both stay ahead of
    // Cham because the category still counts first.
    clickHeader(ResultView2::ColumnName, Qt::ShiftModifier);
    EXPECT_EQ(column(1), QStringList({"", "Bonn", "Aue", "Cham", "", "Zell", "Bad"}));
    EXPECT_EQ(table.proxyModel()->sortColumns(), QList<int>({0, 1}));

    // The next search keeps the groups' order but shows no indicator.
    view.showSearchResult(QStringLiteral("x"), &result);
    EXPECT_TRUE(table.proxyModel()->sortColumns().isEmpty());
    EXPECT_EQ(column(1), QStringList({"", "Bonn", "Aue", "Cham", "", "Zell", "Bad"}));
}

TEST_F(ResultTable, AnEmptyCategoryOrderMakesAllCategoriesEqual)
{
    DBSuche2::ResultTable result{{HitExact, {hit("Cham", kTableWorld, 7), hit("Aue", kTableWorld, 9), hit("Bonn", kTableWorld, 8)}}};
    // No order map has been set, so the codes 7, 9 and 8 have no rank. Equal rows keep the order
    // by name in which the search placed them, also after the second click.
    view.showSearchResult(QStringLiteral("x"), &result);
    clickHeader(ResultView2::ColumnCategory);
    clickHeader(ResultView2::ColumnCategory);
    EXPECT_EQ(column(1), QStringList({"", "Aue", "Bonn", "Cham"}));
}

TEST_F(ResultTable, DelegateDrawsTheIconInTheMiddleOfItsCell)
{
    // A plain model is enough, as the delegate finds the icon under IconRole.
    QStandardItemModel model(1, 1);
    QPixmap red(10, 6);
    red.fill(Qt::red);
    model.setData(model.index(0, 0), QIcon(red), ResultView2::IconRole);
    QImage canvas(40, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 40, 20);
    // Larger than the 10 by 6 pixmap on purpose: the icon has to be centred at its own size and
    // not stretched to this one.
    option.decorationSize = QSize(25, 12);
    ResultViewDelegate().paint(&painter, option, model.index(0, 0));
    // Painting is finished before the pixels of the canvas are read.
    painter.end();
    EXPECT_EQ(canvas.pixelColor(19, 9), QColor(Qt::red));
    // The middle of the 40 pixel wide cell rounds down to x = 19, and half of the icon's width to
    // its left gives 14 as its first column. The next check finds 13 still white.
    EXPECT_EQ(canvas.pixelColor(14, 7), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(13, 9), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(ResultTable, DoubleClickOpensTheMapOrAsksOnTheMapShown)
{
    // Sorted by name, Atlantis is row 1 and Berlin row 2; row 3 is the header of the second group
    // and row 4 its only hit.
    DBSuche2::ResultTable result{{HitExact, {hit("Berlin", kTableWorld), hit("Atlantis", kNowhere)}},
                                 {HitMapTitle, {hit("Erde", kTableWorld, 0)}}};
    QSignalSpy changes(&view, &ResultView2::signalChangeMapView);
    QSignalSpy closes(&view, &ResultView2::signalCloseWindow);
    struct Case
    {
        int row;
        QString shown;
        bool allText;
        bool allContents;
        // The buttons to press, one for each message box expected; an empty list means that no box
        // may appear.
        QList<QMessageBox::StandardButton> answers;
        QStringList boxes;
        QStringList calls;
        bool changes;
        bool closes;
    };
    const QString place = QStringLiteral("showLocation Berlin ");
    // With another map shown, the view asks for a change of map and, for a register hit, leaves
    // the place to be shown later. With the same map shown, a map-title hit only brings a message,
    // while a register hit may first ask about the layers. That question is left out once the
    // whole text is selected. In each case on the map already shown the window closes.
    const QList<Case> cases = {
        {0, kTableGermany, false, false, {}, {}, {}, false, false},                     // group header
        {1, kTableGermany, false, false, {}, {}, {}, false, false},                     // no catalogue entry
        {2, kTableGermany, false, false, {}, {}, {place + "later"}, true, false},       // register hit, other map
        {4, kTableGermany, false, false, {}, {}, {}, true, false},                      // catalogue hit, other map
        {4, kTableWorld, false, false, {QMessageBox::Ok}, {"Die gewählte Karte wird bereits angezeigt."}, {}, false, true},
        {2, kTableWorld, false, false, {QMessageBox::Yes}, {"Ebenenauswahl"},
         {"click 7", "click 4", "setItemsPosition", place + "now"}, false, true},
        {2, kTableWorld, false, true, {QMessageBox::Yes}, {"Ebenenauswahl"},
         {"click 7", "click 1", "setItemsPosition", place + "now"}, false, true},
        {2, kTableWorld, false, false, {QMessageBox::No}, {"Ebenenauswahl"}, {"setItemsPosition", place + "now"}, false, true},
        {2, kTableWorld, true, false, {}, {}, {"setItemsPosition", place + "now"}, false, true},
    };
    view.showSearchResult(QStringLiteral("x"), &result);
    for (const Case &c : cases) {
        host.shown = c.shown;
        host.allText = c.allText;
        host.allContents = c.allContents;
        // The host and both spies live through the whole loop, so they are emptied to keep one
        // case from counting the calls of the one before.
        host.calls.clear();
        changes.clear();
        closes.clear();
        // Has to exist before the slot is called, because the boxes must be answered while the
        // slot is still running.
        BoxAnswerer answerer(c.answers);
        // The index comes from the table's own model, as it would for a real double click.
        view.slotTableItemClicked(table.model()->index(c.row, ResultView2::ColumnName));
        EXPECT_EQ(answerer.unexpected, 0) << c.row;
        // The layer question is recognised by its title, the other message by its text. Without an
        // expected box, value(0) is an empty string and the texts are compared with an empty list.
        const QStringList shown = c.boxes.value(0) == "Ebenenauswahl" ? answerer.titles : answerer.texts;
        EXPECT_EQ(shown, c.boxes) << c.row;
        EXPECT_EQ(host.calls, c.calls) << c.row;
        EXPECT_EQ(changes.size(), c.changes ? 1 : 0) << c.row;
        if (c.changes) {
            EXPECT_EQ(changes.first().first().toString(), kTableWorld);
        }
        EXPECT_EQ(closes.size(), c.closes ? 1 : 0) << c.row;
    }
}

TEST_F(ResultTable, ColumnResizesRefitTheRowsOnceASecondAfterTheLast)
{
    DBSuche2::ResultTable result{{HitExact, hits(2)}};
    view.showSearchResult(QStringLiteral("Ort"), &result);
    table.setColumnWidth(ResultView2::ColumnName, 140);
    QTimer *timer = view.rowTimer();
    ASSERT_NE(timer, nullptr);
    // Further resizes must restart the one timer that already exists; a new timer for each step of
    // a drag would fit the rows several times.
    for (int width : {150, 160, 170})
        table.setColumnWidth(ResultView2::ColumnName, width);
    EXPECT_EQ(view.rowTimer(), timer);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    // Far too low for a line of text, so a re-fit is certain to show as a larger height.
    table.setRowHeight(1, 2);
    // Fires the timer by name instead of waiting out the second; timeout is a private signal that
    // code outside QTimer cannot emit directly.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_GT(table.rowHeight(1), 2);
}

// A large result measures only the rows in sight and each further row as it comes into sight;
// what the user sees must be what measuring every row gives: after showing, after narrowing a
// column, after scrolling to the end and after sorting.
TEST_F(ResultTable, RowsInSightHaveTheHeightsOfTheirContents)
{
    QList<QPair<QString, DBEntry>> list;
    // Each third name is long (0, 3, 6 and so on), so the heights differ from row to row once
    // names wrap, and a height taken from the wrong row is noticed.
    for (int i = 0; i < 400; ++i)
        list << hit(i % 3 ? QStringLiteral("Ort %1").arg(i) : QStringLiteral("Ort %1 am langen Ufer des Flusses").arg(i));
    const DBSuche2::ResultTable result{{HitExact, list}, {HitBeginsWith, hits(50)}};

    // A second table with the same catalogue and size, which therefore gets the same column
    // widths. It serves as the yardstick, as its rows are all measured in full before each
    // comparison.
    MultisortTableView reference;
    ResultView2 referenceView;
    referenceView.initialize(&reference);
    referenceView.setCatalogue(&catalogue);
    reference.resize(table.size());
    reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));

    // An ASSERT that fails in here leaves only the lambda, so the steps after it still run.
    const auto expectHeightsInSight = [&](const char *step) {
        reference.resizeRowsToContents();
        ASSERT_EQ(table.model()->rowCount(), reference.model()->rowCount());
        int seen = 0;
        // rowAt() gives -1 when no row lies at that point, hence the lower bound of 0. The loop
        // ends at the first row that starts below the viewport, so a row cut off at the lower edge
        // is still compared.
        for (int row = qMax(0, table.rowAt(0));
             row < table.model()->rowCount() && table.rowViewportPosition(row) < table.viewport()->height(); ++row) {
            // Both tables must hold the same hit in this row; otherwise comparing the heights
            // would say nothing.
            EXPECT_EQ(table.model()->index(row, ResultView2::ColumnName).data(),
                      reference.model()->index(row, ResultView2::ColumnName).data())
                << step << " row " << row;
            EXPECT_EQ(table.rowHeight(row), reference.rowHeight(row)) << step << " row " << row;
            ++seen;
        }
        // Guards against a loop that compared hardly a row and passed for that reason.
        EXPECT_GT(seen, 3) << step;
    };
    // Takes the table as a parameter because clickHeader() works only on the fixture's own.
    const auto clickNameHeader = [](MultisortTableView &t) {
        QHeaderView *header = t.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(ResultView2::ColumnName) + 5, header->height() / 2));
    };

    // Fitting the columns after the rows starts the re-fit a second later.
    view.showSearchResult(QStringLiteral("Ort"), &result);
    referenceView.showSearchResult(QStringLiteral("Ort"), &result);
    ASSERT_NE(view.rowTimer(), nullptr);
    QMetaObject::invokeMethod(view.rowTimer(), "timeout");
    expectHeightsInSight("shown");

    // At 90 pixels the long names need more lines, so heights measured at the old width no longer
    // fit. Both tables are narrowed alike to stay comparable.
    for (MultisortTableView *t : {&table, &reference})
        t->setColumnWidth(ResultView2::ColumnName, 90);
    QMetaObject::invokeMethod(view.rowTimer(), "timeout");
    expectHeightsInSight("narrowed");

    // Only the tested table scrolls; the heights in the reference do not depend on where it
    // stands. No timer is fired here, so the rows must be measured by coming into sight.
    table.scrollToBottom();
    expectHeightsInSight("at the end");

    // Sorting moves other hits into the rows in sight, so a height kept from the row's previous
    // hit would differ from the reference.
    clickNameHeader(table);
    clickNameHeader(reference);
    expectHeightsInSight("sorted");
}
