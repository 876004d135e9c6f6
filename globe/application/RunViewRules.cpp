#include "RunViewRules.h"

double RunViewRules::LineOffset(double tiltDegrees, double distanceKm)
{
    return tiltDegrees > 1.0 && distanceKm < 100.0 ? distanceKm / 38400.0 : 0.0;
}

bool RunViewRules::GraticuleDepthTest(int level)
{
    return level <= 13;
}
