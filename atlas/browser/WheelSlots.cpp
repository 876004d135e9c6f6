/*
 * Derives the front slot from the ring angle, then neighbours and paint order from that slot, with
 * Wrap keeping results inside the ring.
 */
#include "WheelSlots.h"

#include <algorithm>

int WheelSlots::Wrap(int slot) const
{
    if (slot < 0)
        return slot + mCount;
    if (slot >= mCount)
        return slot - mCount;
    return slot;
}

int WheelSlots::FrontSlot(float angle) const
{
    // Angle 350 gives (360 - 340) / 20 = 1; angle 0 gives int(18.5) = 18, which wraps to 0.
    return Wrap(int((360.0f - (angle - 10.0f)) / kSlotAngle));
}

std::vector<int> WheelSlots::DrawingOrder(int front) const
{
    const int back = BackSlot(front);
    std::vector<int> order{back};
    if (mCount >= 4) {
        // With 18 slots, eight pairs step outward from the back, leaving just the front for last.
        const int pairs = std::max(1, (mCount - 2) / 2);
        for (int k = 1; k <= pairs; ++k) {
            order.push_back(Wrap(back - k));
            order.push_back(Wrap(back + k));
        }
    }
    order.push_back(front);
    return order;
}

std::set<int> WheelSlots::Around(int front, int reach) const
{
    std::set<int> around;
    for (int k = -reach; k <= reach; ++k)
        around.insert(Wrap(front + k));
    return around;
}
