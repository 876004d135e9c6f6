// Which frame of the cover-flow ring stands in front, opposite, beside it, and the order
// in which the frames are painted.
#include "WheelSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(WheelSlots, FrontSlotFollowsTheAngle)
{
    const WheelSlots ring;
    // The slot is 18 less the number of 20-degree steps, rounded: 20 gives 17 and 180 gives 9.
    // Exactly halfway, the lower angle wins: 10 stays with slot 0 and 350 with slot 1, the frame
    // at 340. 360 counts as 0.
    const struct {
        float angle;
        int front;
    } cases[] = {{0.0f, 0}, {10.0f, 0}, {10.5f, 17}, {350.0f, 1}, {360.0f, 0}, {20.0f, 17}, {340.0f, 1},
                 {29.9f, 17}, {30.1f, 16}, {189.9f, 9}, {180.0f, 9}};
    for (const auto &c : cases)
        EXPECT_EQ(ring.FrontSlot(c.angle), c.front) << "angle " << c.angle;
}

TEST(WheelSlots, BackSlotIsHalfARingAway)
{
    const WheelSlots ring;
    // Nine slots further on, wrapped: 8 gives 17, and 9 gives 18, which is slot 0.
    const struct {
        int front, back;
    } cases[] = {{0, 9}, {8, 17}, {9, 0}, {17, 8}};
    for (const auto &c : cases)
        EXPECT_EQ(ring.BackSlot(c.front), c.back) << "front " << c.front;
}

TEST(WheelSlots, DrawingOrderPaintsEveryFrameOnceFromBackToFront)
{
    const WheelSlots ring;
    for (int front : {0, 5, 9, 17}) {
        const std::vector<int> order = ring.DrawingOrder(front);
        ASSERT_EQ(order.size(), 18u) << "front " << front;
        EXPECT_EQ(order.front(), ring.BackSlot(front));
        EXPECT_EQ(order.back(), front);
        // A set drops duplicates, so 18 different slots in 18 places means that none is painted
        // twice or left out.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 18u);
        // Each pair stands one step nearer the front than the pair before it.
        for (size_t i = 1; i + 1 < order.size(); i += 2) {
            // i = 1 gives pair 1 and i = 15 gives pair 8; the back and the front stand alone at
            // the ends. For front 0 the order is 9, 8, 10, 7, 11 and so on to 1, 17, 0.
            const int k = int(i + 1) / 2;
            EXPECT_EQ(order[i], ring.Wrap(ring.BackSlot(front) - k));
            EXPECT_EQ(order[i + 1], ring.Wrap(ring.BackSlot(front) + k));
        }
    }
}

TEST(WheelSlots, SevenVisibleAndFiveLabelledSlotsWrapAroundTheFront)
{
    const WheelSlots ring;
    // Three neighbours on each side are visible and two are labelled, so a label never belongs to
    // a hidden frame.
    EXPECT_EQ(ring.VisibleSlots(0), (std::set<int>{15, 16, 17, 0, 1, 2, 3}));
    EXPECT_EQ(ring.LabelledSlots(0), (std::set<int>{16, 17, 0, 1, 2}));
    EXPECT_EQ(ring.VisibleSlots(16), (std::set<int>{13, 14, 15, 16, 17, 0, 1}));
    EXPECT_EQ(ring.LabelledSlots(17), (std::set<int>{15, 16, 17, 0, 1}));
}

TEST(WheelSlots, SlotsWrapOnce)
{
    const WheelSlots ring;
    // One ring length is added or taken away: -9 + 18 = 9 and 26 - 18 = 8. That covers any slot
    // plus or minus half a ring.
    const struct {
        int slot, wrapped;
    } cases[] = {{-1, 17}, {-9, 9}, {0, 0}, {17, 17}, {18, 0}, {26, 8}};
    for (const auto &c : cases)
        EXPECT_EQ(ring.Wrap(c.slot), c.wrapped) << c.slot;
}

} // namespace
