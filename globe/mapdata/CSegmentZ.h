#pragma once

#include "CSegment.h"

// A segment waiting to be loaded, with its priority (smaller first). A set of them yields
// the segments level by level, the most urgent first; the type takes no part in the order.
class CSegmentZ : public CSegment
{
public:
    CSegmentZ() = default;
    CSegmentZ(const CSegment &segment, float priority) : CSegment(segment), mPriority(priority) {}

    bool operator<(const CSegmentZ &o) const;

    float mPriority = 0.0f;
};
