#pragma once

// State of an animated flight of the camera (degrees, camera distance in km): where it
// is, where it started and ends, the arc lifted over long flights and the steps per tick.
struct CFlyPosition {
    double mLati = 0, mLong = 0, mDist = 0;
    double mStartLati = 0, mStartLong = 0;
    double mTargetLong = 0, mTargetLati = 0;
    double mTargetDist = 0;
    double mArcHeight = 0;
    double mStepLati = 0, mStepLong = 0;
    double mBaseDist = 0, mStepDist = 0;
    double mLength = 0;
    int mSteps = -1; // -1: no flight
    int mCounter = 0;
};
