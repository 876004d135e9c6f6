#pragma once

#include "ZEPH_CRectT.h"

// Window coordinates of 3D points under the matrices and viewport taken from OpenGL at
// one moment: the cover-flow wheel finds where each frame lies on the screen.
class ZEPH_CGL_Projector
{
public:
    // Takes OpenGL's current model-view and projection matrices and viewport.
    void GetMatrices();
    void GetViewport();
    // True when the point could be projected.
    bool Project(const ZEPH_CVector3<float> *p, ZEPH_CVector3<double> *win) const;

    int mViewport[4] = {0, 0, 0, 0};
    double mModelview[16] = {};
    double mProjection[16] = {};
};
