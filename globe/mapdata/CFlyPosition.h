#pragma once

// State of an animated flight of the camera (degrees, camera distance in km): where it
// is, where it started and ends, the arc lifted over long flights and the steps per tick.
// The engine starts a flight with InitFly and calls Run once per tick.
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

    // The target longitude comes before the target latitude.
    void InitFly(double startLati, double startLong, double targetLong, double targetLati,
                 double startDist, double targetDist);
    // One step: 0 when no flight runs (nothing changes), 1 after a step, 2 after the last.
    int Run();
    // Ends the flight at once; returns -1.
    int Stop();

    // a - b taken the shorter way around a circle of 360 degrees.
    static double ShorterWay(double a, double b);
};
