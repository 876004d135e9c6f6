/*
 * Checks sorting by several columns at two levels. The view tests click real header sections and
 * read row order, titles and icons back through view.model(), which is the sorting proxy and not
 * the source table. The proxy tests leave the view out and call sortColumn directly. Cells may
 * carry a number under SortKey, and setFilter supplies a map from position to that number, so such
 * cells are ordered by the position of their key and not by its size or their text.
 */
#include "AlphanumSortProxyModel.h"
#include "MultisortTableView.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Qt::UserRole is 256, so this is role 356, the one under which the proxy looks for keys; data
// stored under another role would leave a cell keyless.
constexpr int SortKey = Qt::UserRole + 100;

struct Row {
    QString name;
    QString number;
    int key;
};

// Three columns: a name, a number as text, and a cell whose sort key (role 356) ranks
// through the position map.
std::unique_ptr<QStandardItemModel> table(const QList<Row> &rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    model->setHorizontalHeaderLabels({"Name", "Einwohner", "Klasse"});
    for (const Row &row : rows) {
        // The shown texts k10, k20, k30 sort in the opposite order to the ranks used in the
        // fixture, so a sort by text instead of by key would be noticed.
        auto *keyed = new QStandardItem(QStringLiteral("k%1").arg(row.key));
        keyed->setData(row.key, SortKey);
        // The model takes ownership of the items.
        model->appendRow({new QStandardItem(row.name), new QStandardItem(row.number), keyed});
    }
    return model;
}

QIcon solidIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

class MultisortTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Positions: key 30 ranks first, then 20, then 10.
        model = table({{"Bonn", "3", 10}, {"Aachen", "1", 30}, {"Dessau", "2", 20}, {"Celle", "4", 10},
                       {"Essen", "5", 30}});
        view.setModifier(Qt::ShiftModifier);
        view.setSortingEnabled(true);
        view.setSortIcons(ascending, descending);
        view.setModel(model.get());
        // From here view.model() is the proxy, so the helpers below see rows and headers as
        // sorted, while the source model keeps its insertion order.
        view.setProxyModel(model.get());
        // The map goes from position to key value: {1, 30} puts key 30 first although it is the
        // largest number.
        view.setFilter(QMap<int, int>{{1, 30}, {2, 20}, {3, 10}});
        view.resize(500, 300);
        view.show();
        // Clicks need a window that is laid out and shown. A failed ASSERT in SetUp skips the test
        // body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void click(int column, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView *header = view.horizontalHeader();
        // The point lies 5 pixels inside the section, because a press right at a section border
        // could start a resize instead of a sort.
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        // A header is a scroll area, so its viewport is the widget that receives the mouse.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    }

    QStringList names() const
    {
        QStringList list;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            list << view.model()->index(row, 0).data().toString();
        return list;
    }

    QString title(int column) const { return view.model()->headerData(column, Qt::Horizontal).toString(); }

    // "up", "down" or "" for the icon the header shows.
    QString icon(int column) const
    {
        const QVariant decoration = view.model()->headerData(column, Qt::Horizontal, Qt::DecorationRole);
        if (decoration.isNull())
            return "";
        // Copies of a QIcon share one cache key, so equal keys mean that the icon handed to
        // setSortIcons came back.
        const qint64 key = decoration.value<QIcon>().cacheKey();
        return key == ascending.cacheKey() ? "up" : key == descending.cacheKey() ? "down" : "other";
    }

    QIcon ascending = solidIcon(Qt::green);
    QIcon descending = solidIcon(Qt::red);
    std::unique_ptr<QStandardItemModel> model;
    // Declared after the model so that it is destroyed first and does not outlive the rows it
    // shows.
    MultisortTableView view;
};

TEST_F(MultisortTest, ShowsItsProxyOverTheModel)
{
    EXPECT_EQ(view.model(), view.proxyModel());
    EXPECT_EQ(view.proxyModel()->sourceModel(), model.get());
    EXPECT_EQ(view.horizontalHeader()->defaultAlignment(), Qt::AlignLeft);
    // Qt's own arrow is off because the order is shown by the icons in the header data.
    EXPECT_FALSE(view.horizontalHeader()->isSortIndicatorShown());
    // The vertical header numbers rows from 1.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(view.model()->headerData(row, Qt::Vertical).toInt(), row + 1);
}

TEST_F(MultisortTest, PlainClicksSortAndReverseOneColumn)
{
    EXPECT_EQ(icon(0), "");
    // The first click on a column sorts it upwards and the next one turns it round.
    click(0);
    EXPECT_EQ(names(), (QStringList{"Aachen", "Bonn", "Celle", "Dessau", "Essen"}));
    EXPECT_EQ(icon(0), "up");
    EXPECT_EQ(title(0), "Name");
    click(0);
    EXPECT_EQ(names(), (QStringList{"Essen", "Dessau", "Celle", "Bonn", "Aachen"}));
    EXPECT_EQ(icon(0), "down");
    EXPECT_EQ(icon(1), "");
}

TEST_F(MultisortTest, ModifierClickAddsAFurtherKey)
{
    click(2);
    // The first key forms the groups Aachen and Essen (30), Dessau (20), Bonn and Celle (10); the
    // added name key orders rows inside a group.
    click(0, Qt::ShiftModifier);
    EXPECT_EQ(title(2), "1: Klasse");
    EXPECT_EQ(title(0), "2: Name");
    EXPECT_EQ(title(1), "Einwohner");
    EXPECT_EQ(icon(2), "up");
    EXPECT_EQ(icon(0), "up");
    // By rank of the key (30, 20, 10), ties by name.
    EXPECT_EQ(names(), (QStringList{"Aachen", "Essen", "Dessau", "Bonn", "Celle"}));

    // The added key reversed keeps its place.
    click(0, Qt::ShiftModifier);
    EXPECT_EQ(title(0), "2: Name");
    EXPECT_EQ(icon(0), "down");
    // Reversing the second key turns round the pairs inside the groups, but the groups themselves
    // stay in rank order.
    EXPECT_EQ(names(), (QStringList{"Essen", "Aachen", "Dessau", "Celle", "Bonn"}));

    // A plain click keeps only the clicked column, ascending.
    click(2);
    // The number in front of a title appears with more than one sort key, so it is gone again
    // here.
    EXPECT_EQ(title(2), "Klasse");
    EXPECT_EQ(title(0), "Name");
    EXPECT_EQ(icon(0), "");
    EXPECT_EQ(icon(2), "up");
    EXPECT_EQ(view.proxyModel()->sortColumns(), QList<int>{2});
}

TEST_F(MultisortTest, ViewSortingOffIgnoresClicks)
{
    click(1);
    const QStringList before = names();
    view.setSortingEnabled(false);
    click(0);
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(icon(0), "");
    EXPECT_EQ(icon(1), "up");
    // The title without a number shows that the shifted click added no key.
    EXPECT_EQ(title(1), "Einwohner");
}

TEST_F(MultisortTest, ProxySortingOffChangesOnlyTheHeader)
{
    const QStringList before = names();
    // Switched off at the proxy, unlike at the view, clicks still record keys, titles and icons;
    // just the rows stay in source order.
    view.proxyModel()->setSortingEnabled(false);
    click(1);
    click(0, Qt::ShiftModifier);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(title(1), "1: Einwohner");
    EXPECT_EQ(title(0), "2: Name");
    EXPECT_EQ(icon(1), "up");
}

// The names of a one-column table of (name, sort key or none) after sorting it.
QStringList sortedByKey(const QList<QPair<QString, QVariant>> &cells, const QMap<int, int> &positions,
                        Qt::SortOrder order = Qt::AscendingOrder)
{
    QStandardItemModel model(0, 1);
    for (const auto &cell : cells) {
        auto *item = new QStandardItem(cell.first);
        // A cell without a key gets no data at all under the role, which the proxy treats
        // differently from a key of 0.
        if (cell.second.isValid())
            item->setData(cell.second, SortKey);
        model.appendRow(item);
    }
    AlphanumSortProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilter(positions);
    proxy.sortColumn(0, false);
    // A second call on the same column reverses it, as a second plain click does, so descending
    // order is reached in two steps.
    if (order == Qt::DescendingOrder)
        proxy.sortColumn(0, false);
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names << proxy.index(row, 0).data().toString();
    return names;
}

TEST(AlphanumSortProxyModel, SortKeysRankByPosition)
{
    const QVariant none;
    struct Case {
        const char *what;
        QList<QPair<QString, QVariant>> cells;
        QMap<int, int> positions;
        QStringList expected;
    };
    // In the first case 999 is not in the map and ranks at 0, ahead of 700 at 3. In the third, 700
    // stands at 5 and 40 and 300 at 20; the earlier position counts, so y comes before x. In the
    // last, "abc" reads as 0, which the map puts at position 0.
    const Case cases[] = {
        {"a key missing from the map ranks at 0",
         {{"b", 700}, {"a", 999}},
         {{3, 700}},
         {"a", "b"}},
        {"positions compare as numbers", {{"far", 300}, {"near", 700}}, {{5, 700}, {95, 300}}, {"near", "far"}},
        {"a value listed twice ranks at its first position",
         {{"x", 300}, {"y", 700}},
         {{5, 700}, {40, 700}, {20, 300}},
         {"y", "x"}},
        {"keyless cells first, by text, then keyed ones by position",
         {{"Celle", 300}, {"Bonn", none}, {"Essen", 700}, {"Aachen", none}, {"Dessau", 500}},
         {{1, 700}, {2, 500}, {3, 300}},
         {"Aachen", "Bonn", "Essen", "Dessau", "Celle"}},
        {"a key that is no number is 0", {{"b", 700}, {"a", "abc"}}, {{0, 0}, {3, 700}}, {"a", "b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sortedByKey(c.cells, c.positions), c.expected) << c.what;

    // Descending order mirrors the whole list: the keyless cells move to the end and their texts
    // run backwards too.
    EXPECT_EQ(sortedByKey(cases[3].cells, cases[3].positions, Qt::DescendingOrder),
              (QStringList{"Celle", "Dessau", "Essen", "Bonn", "Aachen"}));
}

TEST(AlphanumSortProxyModel, RowsAddedLaterTakeTheirPlaceByTheSameRule)
{
    QStandardItemModel model(0, 1);
    for (const auto &cell : QList<QPair<QString, int>>{{"Essen", 700}, {"Celle", 300}}) {
        auto *item = new QStandardItem(cell.first);
        item->setData(cell.second, SortKey);
        model.appendRow(item);
    }
    model.appendRow(new QStandardItem("Bonn"));
    AlphanumSortProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilter(QMap<int, int>{{1, 700}, {2, 500}, {3, 300}});
    // The column is sorted before the last two rows exist, so they have to be placed as they
    // arrive.
    proxy.sortColumn(0, false);

    auto *keyed = new QStandardItem("Dessau");
    // The key is set before the row is appended, so the insertion already sees it: 500 has
    // position 2, between Essen at 1 and Celle at 3.
    keyed->setData(500, SortKey);
    model.appendRow(keyed);
    model.appendRow(new QStandardItem("Aachen"));
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names << proxy.index(row, 0).data().toString();
    EXPECT_EQ(names, (QStringList{"Aachen", "Bonn", "Essen", "Dessau", "Celle"}));
}

TEST(AlphanumSortProxyModel, MixedColumnSortsToOneOrderFromAnyStart)
{
    QList<QPair<QString, QVariant>> cells;
    QMap<int, int> positions;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("Ort %1").arg(QChar('A' + i));
        // Rows 0, 3, 6 and 9 stay keyless, which are Ort A, D, G and J.
        if (i % 3 == 0) {
            cells.append({name, QVariant()});
        } else {
            const int value = 1000 + 7 * i;
            cells.append({name, value});
            // The formula scatters the positions without a clash, so there are no ties: row 1 gets
            // 5 + 90 = 95, row 2 gets 10 and row 4 gets 7.
            positions.insert((i * 5) % 13 + (i % 2) * 90, value);
        }
    }
    // A fixed seed repeats the same shuffles in each run, so a failure can be reproduced.
    std::mt19937 random(4711);
    const QStringList first = sortedByKey(cells, positions);
    // If the rule for mixing text and positions were not a consistent order, the result would
    // depend on the starting order of the rows.
    for (int start = 0; start < 10; ++start) {
        std::shuffle(cells.begin(), cells.end(), random);
        EXPECT_EQ(sortedByKey(cells, positions), first) << start;
    }
    EXPECT_EQ(first.mid(0, 4), (QStringList{"Ort A", "Ort D", "Ort G", "Ort J"}));
}

} // namespace
