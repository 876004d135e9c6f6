#include "GlobeHorizon.h"

#include <GL/gl.h>

#include <cmath>

GlobeHorizon::GlobeHorizon(const double *modelview, double radius)
{
    // The camera sits at the model point that the matrix moves to the origin:
    // eye = -R^-1 t, R the upper 3 x 3 part, t the translation.
    const auto r = [modelview](int row, int column) { return modelview[column * 4 + row]; };
    const double det = r(0, 0) * (r(1, 1) * r(2, 2) - r(1, 2) * r(2, 1)) - r(0, 1) * (r(1, 0) * r(2, 2) - r(1, 2) * r(2, 0))
                       + r(0, 2) * (r(1, 0) * r(2, 1) - r(1, 1) * r(2, 0));
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return;
    const double inverse[3][3] = {
        {(r(1, 1) * r(2, 2) - r(1, 2) * r(2, 1)) / det, (r(0, 2) * r(2, 1) - r(0, 1) * r(2, 2)) / det,
         (r(0, 1) * r(1, 2) - r(0, 2) * r(1, 1)) / det},
        {(r(1, 2) * r(2, 0) - r(1, 0) * r(2, 2)) / det, (r(0, 0) * r(2, 2) - r(0, 2) * r(2, 0)) / det,
         (r(0, 2) * r(1, 0) - r(0, 0) * r(1, 2)) / det},
        {(r(1, 0) * r(2, 1) - r(1, 1) * r(2, 0)) / det, (r(0, 1) * r(2, 0) - r(0, 0) * r(2, 1)) / det,
         (r(0, 0) * r(1, 1) - r(0, 1) * r(1, 0)) / det}};
    const double t[3] = {modelview[12], modelview[13], modelview[14]};
    for (int i = 0; i < 3; ++i)
        mEye[i] = -(inverse[i][0] * t[0] + inverse[i][1] * t[1] + inverse[i][2] * t[2]);
    const double hiding = radius * (1.0 - kMargin);
    mHiding2 = hiding * hiding;
    // A camera inside the hiding sphere sees nothing of it from outside: hide nothing.
    mValid = mEye[0] * mEye[0] + mEye[1] * mEye[1] + mEye[2] * mEye[2] > mHiding2;
}

GlobeHorizon GlobeHorizon::Current(double radius)
{
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    return GlobeHorizon(modelview, radius);
}

bool GlobeHorizon::Hides(double x, double y, double z) const
{
    if (!mValid)
        return false;
    if (x * x + y * y + z * z < mHiding2)
        return true;
    // The point of the sight line from the eye to (x, y, z) nearest to the globe's centre:
    // hidden when it lies between the two and inside the hiding sphere.
    const double d[3] = {x - mEye[0], y - mEye[1], z - mEye[2]};
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (dd <= 0)
        return false;
    const double s = -(mEye[0] * d[0] + mEye[1] * d[1] + mEye[2] * d[2]) / dd;
    if (s <= 0 || s >= 1)
        return false;
    const double p[3] = {mEye[0] + s * d[0], mEye[1] + s * d[1], mEye[2] + s * d[2]};
    return p[0] * p[0] + p[1] * p[1] + p[2] * p[2] < mHiding2;
}

bool GlobeHorizon::HidesAll(const std::vector<double> &vertices) const
{
    if (vertices.size() < 3)
        return false;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        if (!Hides(vertices[i], vertices[i + 1], vertices[i + 2]))
            return false;
    }
    return true;
}

bool GlobeHorizon::CrossesEdge(const std::vector<double> &vertices) const
{
    if (!mValid)
        return false;
    bool facing = false;
    bool away = false;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        // The ground under a point faces the camera when the camera lies above the plane
        // through the point square to the globe's radius.
        const double *p = &vertices[i];
        const double towardsEye = p[0] * (mEye[0] - p[0]) + p[1] * (mEye[1] - p[1]) + p[2] * (mEye[2] - p[2]);
        (towardsEye > 0 ? facing : away) = true;
        if (facing && away)
            return true;
    }
    return false;
}
