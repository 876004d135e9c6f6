#pragma once

// One camera state of a recorded navigation, 40 bytes in memory and in ".g3dreplay" files:
// the two view angles (minus the latitude, -90 minus the longitude of the view centre),
// the heading, the tilt (degrees) and the camera distance.
struct SCameraRecord {
    double mRotLati = 0.0;
    double mRotLong = 0.0;
    double mRotation = 0.0;
    double mTilt = 0.0;
    double mDistance = 0.0;
};

static_assert(sizeof(SCameraRecord) == 40, "replay files store records of 40 bytes");
