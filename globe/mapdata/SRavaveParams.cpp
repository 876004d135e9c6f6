#include "SRavaveParams.h"

#include <GL/glu.h>

bool SRavaveParams::InScreenRect(const std::vector<CVector3<double>> &points) const
{
    if (points.empty())
        return false;
    double x = 0, y = 0, z = 0;
    double firstX = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const CVector3<double> &p = points[i];
        gluProject(p.x, p.y, p.z, mModelview, mProjection, mViewport, &x, &y, &z);
        if (i == 0)
            firstX = x;
        else if (i == 1 && x > firstX)
            return false;
    }
    const int wx = int(x);
    const int wy = int(y);
    return wx >= mViewport[0] && wx <= mViewport[0] + mViewport[2] && wy >= mViewport[1]
        && wy <= mViewport[1] + mViewport[3];
}
