/*
 * Writes projection terms over a fresh identity matrix, with the angle form reduced to the plane
 * form.
 */
#include "NMatrix.h"

#include <cmath>

namespace NMap3D {
namespace NMatrix {

// Opposite planes must differ, as their distances are divisors. With n = 1 and f = 3, mat[10] = -2
// and mat[14] = -3, so z = -1 maps to -1 and z = -3 to 1.
Matrix4 setFrustum(float l, float r, float b, float t, float n, float f)
{
    Matrix4 mat;
    mat[0] = 2 * n / (r - l);
    mat[5] = 2 * n / (t - b);
    mat[8] = (r + l) / (r - l);
    mat[9] = (t + b) / (t - b);
    mat[10] = -(f + n) / (f - n);
    mat[11] = -1;
    mat[14] = -(2 * f * n) / (f - n);
    mat[15] = 0;
    return mat;
}

Matrix4 setFrustum(float fovY, float aspect, float zNear, float zFar)
{
    const float half = fovY / 2;
    const float tangent = std::tan(static_cast<float>(half * 3.141592653589793 / 180.0));
    // At 90 degrees, zNear 1 and aspect 2, height is 1 and width 2.
    const float height = zNear * tangent;
    const float width = height * aspect;
    return setFrustum(-width, width, -height, height, zNear, zFar);
}

Matrix4 setOrthoFrustum(float l, float r, float b, float t, float n, float f)
{
    Matrix4 mat;
    mat[0] = 2 / (r - l);
    mat[5] = 2 / (t - b);
    mat[10] = -2 / (f - n);
    mat[12] = -(r + l) / (r - l);
    mat[13] = -(t + b) / (t - b);
    mat[14] = -(f + n) / (f - n);
    return mat;
}

} // namespace NMatrix
} // namespace NMap3D
