#pragma once

#include "CGL_Object.h"

#include <GL/glu.h>

// A display-list object drawn with a GLU quadric, which it owns for its whole life.
class CGL_GLU_Object : public CGL_Object
{
public:
    CGL_GLU_Object();
    ~CGL_GLU_Object() override;

    // The quadric's orientation (GLU_OUTSIDE, GLU_INSIDE), draw style (GLU_FILL, ...),
    // normals (GLU_SMOOTH, ...) and whether it generates texture coordinates.
    void SetParams(int orientation, int drawStyle, int normals, bool textured);

    GLUquadric *mQuadric = nullptr;
};
