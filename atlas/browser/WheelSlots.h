#pragma once

#include <set>
#include <vector>

// The slot arithmetic of the cover-flow ring: which of its frames stands in front for a
// ring angle, which stand opposite, beside it and in which order they are painted. A
// frame's slot is its place in the ring; slot s stands at 20 x s degrees, so the frame in
// slot s + 1 is seen to the right of the one in slot s.
class WheelSlots
{
public:
    static constexpr int kFrameCount = 18;
    static constexpr float kSlotAngle = 20.0f;

    explicit WheelSlots(int frameCount = kFrameCount) : mCount(frameCount) {}

    int Count() const { return mCount; }
    // One wrap only: callers never step further than one turn.
    int Wrap(int slot) const;
    // The slot whose total angle (ring angle + 20 x slot) lies in (-10, +10] degrees,
    // for a ring angle in [0, 360].
    int FrontSlot(float angle) const;
    int BackSlot(int front) const { return Wrap(front + mCount / 2); }
    // The seven slots drawn around the front, and the five whose screen places are taken.
    std::set<int> VisibleSlots(int front) const { return Around(front, 3); }
    std::set<int> LabelledSlots(int front) const { return Around(front, 2); }
    // Every slot from the one opposite the front to the front itself, so that nearer
    // frames are painted over farther ones.
    std::vector<int> DrawingOrder(int front) const;

private:
    std::set<int> Around(int front, int reach) const;

    int mCount;
};
