// The result table of the search window: groups and their labels, the no-hit row, the row
// contents taken from the catalogue, and what a double click on a row asks for.
#include "CatalogueXml.h"
#include "MyItemModel.h"
#include "ResultView2.h"
#include "SearchHitClass.h"
#include "TestServices.h"
#include "VLMapManager.h"
#include "VLResultWidget.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kWorld = QStringLiteral("570310_010_01_01");
const QString kGermany = QStringLiteral("570310_020_01_01");

QPair<QString, DBEntry> hit(const QString &name, const QString &mapId = kWorld, int code = 7)
{
    return qMakePair(mapId, DBEntry(mapId, code, name, QStringLiteral("1,1 2,2 1,2")));
}

QList<QPair<QString, DBEntry>> hits(int count, const QString &mapId = kWorld)
{
    QList<QPair<QString, DBEntry>> list;
    for (int i = 0; i < count; ++i)
        list << hit(QStringLiteral("Ort %1").arg(i), mapId);
    return list;
}

QStringList column(const MyItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

class ResultTable : public testing::Test
{
protected:
    void SetUp() override
    {
        CatalogueXml parser(&catalogue);
        ASSERT_EQ(parser.run(karte(kWorld, QStringLiteral("<titel>Erde</titel><untertitel>Staaten</untertitel>"
                                                          "<V1DIGI_Kartentyp>Politik und Geschichte</V1DIGI_Kartentyp>"
                                                          "<V1DIGI_Kartentyp>Natur und Umwelt</V1DIGI_Kartentyp>"))
                             + karte(kGermany, QStringLiteral("<titel>Deutschland</titel>"))),
                  4);
    }

    TestServices services;
    VLMapManager catalogue;
};

} // namespace

TEST_F(ResultTable, ClassesBecomeGroupsWithTheirCounts)
{
    struct Case
    {
        QMap<int, int> sizes;
        QStringList categoryColumn; // header rows show their label, hit rows nothing
        int shown;
    };
    const QList<Case> cases = {
        {{{HitExact, 2}, {HitSimilar, 1}, {HitMapTitle, 5}},
         {"Volltreffer (2)", "", "", "Ähnlich (1)", "", "Kartentitel (5)", "", "", "", "", ""},
         8},
        {{{HitBeginsWith, 2}, {HitContains, 0}, {HitSimilar, 3}},
         {"Beginnt mit (2)", "", "", "Ähnlich (3)", "", "", ""},
         5},
    };
    for (const Case &c : cases) {
        DBSuche2::ResultTable result;
        for (auto it = c.sizes.cbegin(); it != c.sizes.cend(); ++it)
            result[it.key()] = hits(it.value());
        MyItemModel model;
        EXPECT_EQ(model.showSearchResult(&result, &catalogue), c.shown);
        EXPECT_EQ(column(model, MyItemModel::ColumnCategory), c.categoryColumn);
        for (int row = 0; row < model.rowCount(); ++row) {
            const bool header = !c.categoryColumn.at(row).isEmpty();
            EXPECT_EQ(model.isHeaderRow(row), header) << row;
            EXPECT_EQ(model.isHitRow(row), !header) << row;
        }
    }
}

TEST_F(ResultTable, NoHitsShowOneRowAndANullResultNone)
{
    DBSuche2::ResultTable onlyEmpty{{HitExact, {}}, {HitBeginsWith, {}}, {HitContains, {}}, {HitSimilar, {}}};
    for (const DBSuche2::ResultTable &result : {DBSuche2::ResultTable(), onlyEmpty}) {
        MyItemModel model;
        EXPECT_EQ(model.showSearchResult(&result, &catalogue), 0);
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_EQ(model.index(0, MyItemModel::ColumnName).data().toString(), QStringLiteral("Keine Treffer"));
        EXPECT_EQ(model.index(0, MyItemModel::ColumnTitle).data().toString(), QStringLiteral("-"));
        EXPECT_FALSE(model.isHitRow(0));
        EXPECT_FALSE(model.isHeaderRow(0));
    }
    MyItemModel model;
    model.showSearchResult(&onlyEmpty, &catalogue);
    EXPECT_EQ(model.showSearchResult(nullptr, &catalogue), 0);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ResultTable, RowsCarryCategoryNameTypesAndMapTitle)
{
    DBSuche2::ResultTable result{{HitExact, {hit(QStringLiteral("Berlin"), kWorld, 3),
                                             hit(QStringLiteral("Berlin"), kGermany, 4),
                                             hit(QStringLiteral("Berlin"), QStringLiteral("570310_999_01_01"), 5)}},
                                 {HitMapTitle, {hit(QStringLiteral("Erde"), kWorld, 0)}},
                                 {HitKeyword, {hit(QStringLiteral("Erde"), kWorld, 0)}}};
    MyItemModel model;
    ASSERT_EQ(model.showSearchResult(&result, &catalogue), 5);
    struct Expected
    {
        int row;
        int code;
        QString types;
        QString title;
        QString mapId;
        int hitClass;
    };
    const QList<Expected> rows = {
        {1, 3, "Politik und Geschichte|Natur und Umwelt", "Erde - Staaten", kWorld, HitExact},
        {2, 4, "", "Deutschland", kGermany, HitExact},
        {3, 5, "", "Keine Daten vorhanden", "", HitExact},
        {5, 99, "Politik und Geschichte|Natur und Umwelt", "Erde - Staaten", kWorld, HitMapTitle},
        {7, 15, "Politik und Geschichte|Natur und Umwelt", "Erde - Staaten", kWorld, HitKeyword},
    };
    for (const Expected &e : rows) {
        EXPECT_EQ(model.index(e.row, MyItemModel::ColumnCategory).data(Qt::UserRole).toInt(), e.code) << e.row;
        EXPECT_EQ(model.index(e.row, MyItemModel::ColumnTypes).data().toString(), e.types) << e.row;
        EXPECT_EQ(model.index(e.row, MyItemModel::ColumnTitle).data().toString(), e.title) << e.row;
        for (int c = 0; c < MyItemModel::ColumnCount; ++c) {
            EXPECT_EQ(model.index(e.row, c).data(MyItemModel::MapIdRole).toString(), e.mapId) << e.row;
            EXPECT_EQ(model.index(e.row, c).data(MyItemModel::HitClassRole).toInt(), e.hitClass) << e.row;
        }
    }
}

TEST_F(ResultTable, DoubleClickAsksForTheHitsMapAndItsPlace)
{
    VLResultWidget window;
    DBSuche2::ResultTable result{{HitExact, {hit(QStringLiteral("Berlin"), kGermany),
                                             hit(QStringLiteral("Atlantis"), QStringLiteral("570310_999_01_01"))}},
                                 {HitMapTitle, {hit(QStringLiteral("Erde"), kWorld, 0)}}};
    MyItemModel *model = window.resultModel();
    model->showSearchResult(&result, &catalogue);
    ResultView2 *view = window.resultView();
    view->layoutRows();
    EXPECT_EQ(view->columnSpan(0, 0), int(MyItemModel::ColumnCount));

    QSignalSpy activated(view, &ResultView2::signalHitActivated);
    struct Case
    {
        int row;
        bool asks;
        int hitClass;
        int hitIndex;
        QString mapId;
    };
    const QList<Case> cases = {
        {0, false, 0, 0, ""},                    // group header
        {1, true, HitExact, 0, kGermany},       // register hit
        {2, false, 0, 0, ""},                    // hit without catalogue entry
        {4, true, HitMapTitle, 0, kWorld},      // catalogue hit
    };
    for (const Case &c : cases) {
        activated.clear();
        emit view->doubleClicked(model->index(c.row, MyItemModel::ColumnName));
        ASSERT_EQ(activated.size(), c.asks ? 1 : 0) << c.row;
        if (!c.asks)
            continue;
        EXPECT_EQ(activated.first().at(0).toInt(), c.hitClass);
        EXPECT_EQ(activated.first().at(1).toInt(), c.hitIndex);
        EXPECT_EQ(activated.first().at(2).toString(), c.mapId);
    }
}
