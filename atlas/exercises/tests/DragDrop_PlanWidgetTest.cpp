/*
 * Tests the parts of the drag and drop exercise that give fixed results for given input: the
 * wording of the shortage question, the layout of nodes in rows and the seeded random draws. The
 * first two run through tables of input and expected output; the draws compare two managers that
 * got the same seed, call by call.
 */
#include "DragAndDropManager2.h"
#include "NodeFlowLayout.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QPen>
#include <QSet>

#include <memory>
#include <vector>

namespace {

struct ShortageCase
{
    int asked;
    int available;
    const char *text;
};

TEST(DragDropPlan, ShortageQuestionNamesWhatIsThere)
{
    // The verb and the number change with what is there: 7 and 2 take the plural, 1 becomes
    // "einer" and 0 becomes "keiner".
    const ShortageCase cases[] = {
        {10, 7, "Es wurden 10 ausgewählt. Leider stehen nur 7 zur Verfügung. Trotzdem weiter?"},
        {5, 1, "Es wurden 5 ausgewählt. Leider steht nur einer zur Verfügung. Trotzdem weiter?"},
        {5, 0, "Es wurden 5 ausgewählt. Leider steht keiner zur Verfügung. Trotzdem weiter?"},
        {3, 2, "Es wurden 3 ausgewählt. Leider stehen nur 2 zur Verfügung. Trotzdem weiter?"},
    };
    for (const ShortageCase &c : cases)
        EXPECT_EQ(DragAndDropManager2::shortageText(c.asked, c.available), QString::fromUtf8(c.text))
            << c.asked << " / " << c.available;
}

struct Node
{
    qreal width;
    qreal height;
    QPointF expected;
};

TEST(DragDropPlan, NodesFlowInRowsAsHighAsTheirTallestNode)
{
    QGraphicsRectItem panel(0, 0, 300, 400);
    // Row one: 10 + 100 + 5 + 120 + 5 = 240; the next node of 55 would reach 300 and wraps.
    // The tallest of row one is 30.7, truncated to 30.
    const Node nodes[] = {
        {100, 20, {10, 10}},
        {120, 30.7, {115, 10}},
        {55, 12, {10, 45}},
        {200, 40, {70, 45}},
        {280, 10, {10, 90}},
    };
    // Row two starts at 10 + 30 + 5 = 45. Its second node stands at 10 + 55 + 5 = 70 and moves the
    // cursor to 275, so the node of 280 wraps to y = 45 + 40 + 5 = 90.
    NodeFlowLayout layout;
    std::vector<std::unique_ptr<QGraphicsRectItem>> items;
    for (const Node &n : nodes) {
        // A rectangle item without pen has exactly its rectangle as bounds.
        auto item = std::make_unique<QGraphicsRectItem>(0, 0, n.width, n.height);
        item->setPen(QPen(Qt::NoPen));
        layout.place(item.get(), &panel, 300);
        EXPECT_EQ(item->pos(), n.expected) << n.width << "x" << n.height;
        EXPECT_EQ(item->parentItem(), &panel);
        EXPECT_DOUBLE_EQ(item->zValue(), 500.8);
        item.release(); // the panel owns its children now
    }
    // The height belongs to the last row alone; the 40 of row two is gone after the wrap.
    EXPECT_EQ(layout.rowHeight(), 10);
    EXPECT_DOUBLE_EQ(layout.contentHeight(1.0), 90 + 10 + 5);
    EXPECT_DOUBLE_EQ(layout.contentHeight(1.5), 90 + 10 + 7.5);

    // A null item must not move the cursor, which stays behind the last node at 10 + 280 + 5 =
    // 295.
    layout.place(nullptr, &panel, 300);
    EXPECT_EQ(layout.cursor(), QPointF(295, 90));

    layout.reset();
    EXPECT_EQ(layout.cursor(), QPointF(10, 10));
    EXPECT_EQ(layout.rowHeight(), 0);
}

TEST(DragDropPlan, SeededDrawsRepeatAndCoverEveryCategory)
{
    const QStringList categories = {"Staaten", "Hauptstaedte", "Bilder"};
    DragAndDropManager2 first;
    DragAndDropManager2 second;
    first.seedRandom(17);
    second.seedRandom(17);
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        // Both managers get the same calls in the same order, which keeps their random sequences
        // in step.
        const QString drawn = first.category(categories);
        EXPECT_EQ(drawn, second.category(categories));
        EXPECT_TRUE(categories.contains(drawn));
        seen.insert(drawn);
        const int index = first.drawIndex(7);
        EXPECT_EQ(index, second.drawIndex(7));
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 7);
    }
    EXPECT_EQ(seen.size(), categories.size());
    EXPECT_TRUE(first.category({}).isEmpty());
    EXPECT_EQ(first.category({"Orte"}), QStringLiteral("Orte"));
}

} // namespace
