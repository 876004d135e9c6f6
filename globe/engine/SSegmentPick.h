#pragma once

#include "CSegment.h"

// A segment found by picking: its key and the depth at which it was hit.
struct SSegmentPick {
    CSegment mSegment;
    float mDepth = 0.0f;
};
