/*
 * Moves the view over the globe, at once or in flight. A jump and a flight step both turn the
 * target into globe rotations, refresh the front segment and have the level chosen again. StartFly
 * only loads mFly with start and target; RunFly then has to be called again and again, and a call
 * with a nonzero result moves the view on.
 */
#include "CG3D_Engine.h"

#include "EngineConstants.h"
#include "RavaveViewFlags.h"

#include <algorithm>
#include <cmath>

namespace {
void BringIntoRange(double *longitude, double *latitude)
{
    *longitude = WrapAngle(*longitude, 180.0);
    *latitude = WrapAngle(*latitude, 90.0);
}
} // namespace

void CG3D_Engine::GotoPosition(double longitude, double latitude)
{
    // A typed "inf" is no place: the view stays where it is.
    if (!std::isfinite(longitude) || !std::isfinite(latitude))
        return;
    BringIntoRange(&longitude, &latitude);
    mRotLati = -latitude;
    // Longitude 10 becomes -100 here; the same formula turns it back, since -90 + 100 is 10.
    mRotLong = -90.0 - longitude;
    GetFrontSegment(nullptr);
    GetAbstandMin();
    ParamsChanged();
}

void CG3D_Engine::GotoPosition(double longitude, double latitude, double distance, double heading, double tilt)
{
    GotoPosition(longitude, latitude);
    const double old = mAbstandErde;
    // The lower limit is applied last, so mMinAbstand wins if the two limits ever cross.
    mAbstandErde = std::max(std::min(distance, kMaxAbstand), double(mMinAbstand));
    StretchLabels(mAbstandErde, old);
    CalcDistTranslate();
    mRotation = heading;
    mTilt = tilt;
    ChooseLevel();
    mSegmentsValid = false;
}

void CG3D_Engine::ParamsChanged()
{
    mSegmentsValid = false;
    mReloadCount = 30;
    GetFrontSegment(nullptr);
    ChooseLevel();
    SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_Engine::StartFly(double longitude, double latitude, double distance)
{
    mFly.InitFly(-mRotLati, -90.0 - mRotLong, longitude, latitude, mAbstandErde, distance);
}

void CG3D_Engine::StartFly(const SLatLonBox *box)
{
    if (!box)
        return;
    // A box 36 degrees wide gives 36 / 360 * 50000 = 5000; kMaxAbstand caps wide boxes.
    const double distance = std::min(kMaxAbstand, std::fabs(box->mEast - box->mWest) / 360.0 * 50000.0);
    StartFly((box->mWest + box->mEast) / 2.0, (box->mNorth + box->mSouth) / 2.0, distance);
}

int CG3D_Engine::RunFly()
{
    // While this flag is set mFly is not run, so a flight makes no progress.
    if (GetFlag(EG3D_FLAG_RELIEFSCALE))
        return 0;
    const int result = mFly.Run();
    if (result == 0)
        return 0;
    double longitude = mFly.mLong;
    double latitude = mFly.mLati;
    BringIntoRange(&longitude, &latitude);
    mRotLati = -latitude;
    mRotLong = -90.0 - longitude;
    GetFrontSegment(nullptr);
    GetAbstandMin();
    ParamsChanged();
    const double old = mAbstandErde;
    mAbstandErde = std::max(std::min(mFly.mDist, kMaxAbstand), double(mMinAbstand));
    StretchLabels(mAbstandErde, old);
    CalcDistTranslate();
    SetFlag(EG3D_FLAG_REDRAW, true);
    ChooseLevel();
    mSegmentsValid = false;
    return result;
}
