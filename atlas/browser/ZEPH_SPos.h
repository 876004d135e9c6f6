#pragma once

// Where a cover-flow frame's lower edge lies on the screen after its last paint: the list
// index of its picture, and the window positions (device pixels, y upward from the lower
// edge of the viewport, cut toward zero) of the edge's centre and of its two ends.
struct ZEPH_SPos {
    int mFileIndex = -1;
    int mCenterX = 0;
    int mCenterY = 0;
    int mLeftX = 0;
    int mLeftY = 0;
    int mRightX = 0;
    int mRightY = 0;
};
