/*
 * Converts the angles in place, so a second call would scale them again.
 */
#include "SLatLonBox.h"

namespace NMap3D {

void SLatLonBox::ToRad()
{
    constexpr double kRad = 3.141592653589793 / 180.0;
    mNorth *= kRad;
    mSouth *= kRad;
    mEast *= kRad;
    mWest *= kRad;
    mRotation *= kRad;
}

} // namespace NMap3D
