/*
 * Interpolates a camera flight in equal steps and lifts the distance along a sine arc. InitFly
 * derives the steps once, and Run applies one per call until mCounter reaches mSteps. A step count
 * of -1 makes Run report that no flight is running.
 */
#include "CFlyPosition.h"

#include "TraceHooks.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxArc = 12800.0; // km, never above the highest camera distance
constexpr int kMinSteps = 100;
constexpr int kMaxSteps = 200;
} // namespace

// From 10 to 350 the plain difference is -340, so 20 is returned; Run subtracts it in steps and
// ends at -10, which is not wrapped back to 350.
double CFlyPosition::ShorterWay(double a, double b)
{
    const double d = a - b;
    if (d > 0 && d > 360.0 - d)
        return d - 360.0;
    if (d <= 0 && -d > 360.0 + d)
        return d + 360.0;
    return d;
}

void CFlyPosition::InitFly(double startLati, double startLong, double targetLong, double targetLati,
                           double startDist, double targetDist)
{
    mLati = mStartLati = startLati;
    mLong = mStartLong = startLong;
    mDist = mBaseDist = startDist;
    mTargetLati = targetLati;
    mTargetLong = targetLong;
    mTargetDist = targetDist;

    const double dLati = ShorterWay(startLati, targetLati);
    const double dLong = ShorterWay(startLong, targetLong);
    mLength = std::sqrt(dLati * dLati + dLong * dLong);
    // Twenty steps per degree, held between 100 and 200: 7 degrees give 140.
    const double wanted = std::floor(20.0 * mLength);
    mSteps = int(std::max(double(kMinSteps), std::min(double(kMaxSteps), wanted)));

    mStepLati = dLati / mSteps;
    mStepLong = dLong / mSteps;
    mStepDist = (targetDist - startDist) / mSteps;
    mArcHeight = std::min(kMaxArc, 100.0 * mLength);
    GlobalDebugT("Steps=", mSteps, 1);
    mCounter = 0;
}

int CFlyPosition::Run()
{
    if (mCounter >= mSteps) {
        mSteps = -1;
        return 0;
    }
    mLati -= mStepLati;
    mLong -= mStepLong;
    mBaseDist += mStepDist;
    // The sine is 1 halfway and almost 0 at the last step, so the flight ends at the target
    // distance.
    mDist = mBaseDist + mArcHeight * std::sin(kPi * (mCounter + 1) / mSteps);
    ++mCounter;
    return mCounter == mSteps ? 2 : 1;
}

int CFlyPosition::Stop()
{
    mSteps = -1;
    mCounter = 0;
    return -1;
}
