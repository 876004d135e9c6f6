#pragma once

// Where a loaded fly path starts and at which view it is flown.
struct SFlyParams {
    double mLongitude = 0.0; // of the first vertex, degrees
    double mLatitude = 0.0;
    double mAltitude = 0.0;  // camera distance, km
    double mTilt = 0.0;      // degrees
};
