#pragma once

// A geographic box: north, south, east and west bounds, the lowest and highest altitude
// and a rotation. Who fills it says whether the angles are degrees or radians.
struct SLatLonBox {
    double mNorth = 0.0;
    double mSouth = 0.0;
    double mEast = 0.0;
    double mWest = 0.0;
    double mMinAlt = 0.0;
    double mMaxAlt = 0.0;
    double mRotation = 0.0;

    // Bounds and rotation from degrees to radians; the altitudes stay.
    void ToRad();
};
