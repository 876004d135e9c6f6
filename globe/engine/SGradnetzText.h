#pragma once

// What a graticule label shows: a longitude (meridian label) or a latitude (parallel label).
enum EGradTextType {
    EGRADTEXT_MERIDIAN = 0,
    EGRADTEXT_PARALLEL = 1
};

// One graticule label: its point on the globe (degrees) and, after projection, its window
// position and whether it faces the viewer.
struct SGradnetzText {
    int mVisible = 0;
    EGradTextType mType = EGRADTEXT_MERIDIAN;
    float mScreenX = 0.0f;
    float mScreenY = 0.0f;
    float mLongitude = 0.0f;
    float mLatitude = 0.0f;
};
