#pragma once

// One segment hit by the feedback picking pass: the nearest window depth (0 to 1) of its
// polygons and its index among the picked segments.
struct SFeedbackRecord {
    float mDepth = 0.0f;
    int mId = 0;
};
