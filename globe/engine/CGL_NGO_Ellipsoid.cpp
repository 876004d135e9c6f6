/*
 * Stores the step counts and radii that patch drawing later turns into angles.
 */
#include "CGL_NGO_Ellipsoid.h"

void CGL_NGO_Ellipsoid::CreateEllipsoid(int longSteps, float radiusEquator, int latSteps, float radiusPolar)
{
    mLongSteps = longSteps;
    mRadiusEquator = radiusEquator;
    mLatSteps = latSteps;
    mRadiusPolar = radiusPolar;
}
