#pragma once

class CGL_Cross;

// A marker on the globe, drawn as an x of half the cross size at its window point; the
// owner projects the point and sets colour, line width and the window projection.
struct CG3D_BlueCross {
    double mLongitude = 0.0;
    double mLatitude = 0.0;
    double mHeight = 0.0; // model units above the surface
    double mWindowX = 0.0;
    double mWindowY = 0.0;
    double mWindowZ = 0.0;

    void Draw(const CGL_Cross *cross) const;
};
