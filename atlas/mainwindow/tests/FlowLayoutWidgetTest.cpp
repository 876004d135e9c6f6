/*
 * Places fixed-size spacer items with FlowLayout and compares their rectangles and the layout's
 * size answers with numbers worked out by hand. Placed fills a layout and runs setGeometry() once,
 * after which at() reads where each item landed. Further tests cover the empty layout, removal by
 * index, and where a gap comes from when the layout has no spacing of its own.
 */
#include "FlowLayout.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QSpacerItem>

namespace {

constexpr int kMargin = 10;
constexpr int kSpacing = 5;
constexpr int kHeight = 20;

// A layout of margins 10 and spacings 5 with items of the given widths, all 20 high,
// placed in the rectangle (0, 0, width, 400).
struct Placed
{
    explicit Placed(const QList<int> &widths, int width = 200)
    {
        for (int w : widths) {
            auto *item = new QSpacerItem(w, kHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
            // Plain pointers for reading positions later; the layout works with the same objects.
            items << item;
            layout.addItem(item);
        }
        // Items get their place here, so all of them have to be added before.
        layout.setGeometry(QRect(0, 0, width, 400));
    }
    QRect at(int i) const { return items.at(i)->geometry(); }

    FlowLayout layout{kMargin, kSpacing, kSpacing};
    QList<QSpacerItem *> items;
};

TEST(FlowLayout, AnItemWrapsWhenItsLastColumnWouldReachTheRightEdge)
{
    // Width 200: the usable columns run from 10 to 189; the first item ends at 109, the
    // second starts at 115.
    const struct
    {
        // At 115, a width of 74 ends in column 188 and stays in the row. A width of 75 ends in
        // column 189, the last usable one, and already wraps.
        int second;
        QPoint place;
    } cases[] = {
        {73, QPoint(115, 10)},
        {74, QPoint(115, 10)},
        {75, QPoint(10, 10 + kHeight + kSpacing)},
        {120, QPoint(10, 10 + kHeight + kSpacing)},
    };
    for (const auto &c : cases) {
        Placed placed({100, c.second});
        EXPECT_EQ(placed.at(0), QRect(10, 10, 100, kHeight)) << c.second;
        EXPECT_EQ(placed.at(1), QRect(c.place, QSize(c.second, kHeight))) << c.second;
    }
}

TEST(FlowLayout, TheFirstItemOfARowNeverWrapsNorShrinks)
{
    // 300 exceeds the 180 usable columns, yet each wide item keeps its width and starts a row at
    // the left margin. Rows begin at 10, 10 + 20 + 5 = 35 and 60.
    Placed placed({300, 300, 20});
    EXPECT_EQ(placed.at(0), QRect(10, 10, 300, kHeight));
    EXPECT_EQ(placed.at(1), QRect(10, 35, 300, kHeight));
    EXPECT_EQ(placed.at(2), QRect(10, 60, 20, kHeight));
}

TEST(FlowLayout, RowsTakeTheTallestItem)
{
    FlowLayout layout(kMargin, kSpacing, kSpacing);
    auto *low = new QSpacerItem(50, 10, QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *tall = new QSpacerItem(50, 40, QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *next = new QSpacerItem(150, 10, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout.addItem(low);
    layout.addItem(tall);
    layout.addItem(next);
    // The third item would start at 120 and end at 269, so it wraps. The first row is 40 high,
    // giving 75 in total, and the second row starts at 55.
    EXPECT_EQ(layout.heightForWidth(200), 10 + 40 + kSpacing + 10 + 10);
    layout.setGeometry(QRect(0, 0, 200, 400));
    EXPECT_EQ(next->geometry().topLeft(), QPoint(10, 10 + 40 + kSpacing));
}

TEST(FlowLayout, EmptyLayoutNeedsItsMarginsOnly)
{
    FlowLayout layout(kMargin, kSpacing, kSpacing);
    for (int width : {0, 1, 100, 5000})
        EXPECT_EQ(layout.heightForWidth(width), 2 * kMargin) << width;
    // An invalid QSize is (-1, -1); adding the margins of 20 gives 19 in each direction.
    EXPECT_EQ(layout.minimumSize(), QSize(2 * kMargin - 1, 2 * kMargin - 1));
    EXPECT_EQ(layout.sizeHint(), layout.minimumSize());
    EXPECT_TRUE(layout.hasHeightForWidth());
    EXPECT_EQ(layout.expandingDirections(), Qt::Orientations());
}

TEST(FlowLayout, MinimumSizeIsTheLargestItemPlusMargins)
{
    FlowLayout layout(kMargin, kSpacing, kSpacing);
    layout.addItem(new QSpacerItem(30, 70, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout.addItem(new QSpacerItem(90, 15, QSizePolicy::Fixed, QSizePolicy::Fixed));
    // Width and height are maximised separately: 90 comes from the second item and 70 from the
    // first.
    EXPECT_EQ(layout.minimumSize(), QSize(90 + 2 * kMargin, 70 + 2 * kMargin));
}

TEST(FlowLayout, TakeAtOutOfRangeKeepsTheList)
{
    Placed placed({20, 30, 40});
    for (int index : {-1, 3, 100}) {
        EXPECT_EQ(placed.layout.takeAt(index), nullptr) << index;
        EXPECT_EQ(placed.layout.itemAt(index), nullptr) << index;
    }
    EXPECT_EQ(placed.layout.count(), 3);
    QLayoutItem *taken = placed.layout.takeAt(1);
    EXPECT_EQ(taken, placed.items.at(1));
    EXPECT_EQ(placed.layout.count(), 2);
    // The gap closes: the former item 2 moves up to index 1.
    EXPECT_EQ(placed.layout.itemAt(1), placed.items.at(2));
    // takeAt() hands the item over, so the caller deletes it.
    delete taken;
}

TEST(FlowLayout, HeightForWidthMovesNothing)
{
    // At width 400 the three items share one row, starting at 10, 115 and 220.
    Placed placed({100, 100, 100}, 400);
    const QList<QRect> before = {placed.at(0), placed.at(1), placed.at(2)};
    // At width 200 each item needs a row of its own.
    EXPECT_EQ(placed.layout.heightForWidth(200), 10 + 3 * kHeight + 2 * kSpacing + 10);
    // Asking for a height runs the same wrapping, here to 90, but must leave the placed items
    // alone.
    EXPECT_EQ(QList<QRect>({placed.at(0), placed.at(1), placed.at(2)}), before);
    EXPECT_EQ(before.at(1).topLeft(), QPoint(115, 10));
}

TEST(FlowLayout, ASpacerWithoutAnySpacingGetsNoGap)
{
    // No stored spacing, no parent to ask and no widget whose style could answer.
    FlowLayout layout(kMargin);
    auto *first = new QSpacerItem(50, kHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *second = new QSpacerItem(50, kHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout.addItem(first);
    layout.addItem(second);
    layout.setGeometry(QRect(0, 0, 200, 100));
    // 10 + 50 = 60: the second item starts right behind the first. The unknown spacing is still
    // reported as -1, but placement must not use it as an overlap.
    EXPECT_EQ(second->geometry().topLeft(), QPoint(60, 10));
    EXPECT_EQ(layout.horizontalSpacing(), -1);
}

TEST(FlowLayout, NegativeSpacingComesFromTheParentLayout)
{
    // addLayout() makes the parent the owner, which is why the child is created with new and never
    // deleted here.
    QHBoxLayout parent;
    parent.setSpacing(7);
    auto *layout = new FlowLayout(kMargin);
    parent.addLayout(layout);
    EXPECT_EQ(layout->horizontalSpacing(), 7);
    EXPECT_EQ(layout->verticalSpacing(), 7);
}

} // namespace
