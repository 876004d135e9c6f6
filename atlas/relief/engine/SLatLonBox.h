#pragma once

namespace NMap3D {

// The geographic box of a relief file: its four edges and rotation (degrees in the file,
// radians after ToRad) and its altitude range in metres.
struct SLatLonBox
{
    double mNorth = 0;
    double mSouth = 0;
    double mEast = 0;
    double mWest = 0;
    double mMinAlt = 0;
    double mMaxAlt = 0;
    double mRotation = 0;

    // Edges and rotation from degrees to radians; the altitudes stay.
    void ToRad();
};

} // namespace NMap3D
