#pragma once

#include "CCamera.h"
#include "CGL_Sphere.h"
#include "CQGL_HRZ_Module.h"
#include "CVector3.h"

// The small navigation globe in the upper right corner, turned like the main globe.
class CQGL_HRZ_NaviRavave : public CQGL_HRZ_Module
{
public:
    CQGL_HRZ_NaviRavave() { mCamera.Reset(); }

    // Builds the textured sphere ("daten/levelk.png"); needs a current OpenGL context.
    // False when the picture cannot be read (the globe then draws untextured).
    bool Init();
    // Draws it with the engine's view angles (x, y, z in degrees); the caller restores its
    // viewport afterwards.
    void Draw(const CVector3<double> *angles);

    // The viewport of the navigation globe: x, y (y upwards), width and height.
    struct SViewport {
        int x, y, w, h;
    };
    static SViewport Viewport(float windowWidth, float windowHeight, float aspect, float factor);

    CGL_Sphere mSphere;
    CCamera mCamera;
};
