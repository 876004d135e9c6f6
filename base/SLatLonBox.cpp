/*
 * Scales the five angles in place, so a second call would scale them again.
 */
#include "SLatLonBox.h"

void SLatLonBox::ToRad()
{
    constexpr double kPi = 3.141592653589793;
    for (double *angle : {&mNorth, &mSouth, &mEast, &mWest, &mRotation})
        *angle = *angle * kPi / 180.0;
}
