#pragma once

#include "CGL_NGO_Patch.h"

// The night globe's sphere: steps in longitude and latitude, radii.
class CGL_NGO_Ellipsoid : public CGL_NGO_Patch
{
public:
    void CreateEllipsoid(int longSteps, float radiusEquator, int latSteps, float radiusPolar);

    int mLatSteps = 0;
    int mLongSteps = 0;
};
