/*
 * Arithmetic for column-major 2 x 2 matrices: the named operations change the matrix in place and
 * return it for chaining, while the operators build a new one.
 */
#include "Matrix2.h"

#include <cmath>

namespace NMap3D {

void Matrix2::set(float m0, float m1, float m2, float m3)
{
    m[0] = m0;
    m[1] = m1;
    m[2] = m2;
    m[3] = m3;
}

Matrix2 &Matrix2::identity()
{
    set(1.0f, 0.0f, 0.0f, 1.0f);
    return *this;
}

Matrix2 &Matrix2::transpose()
{
    const float t = m[1];
    m[1] = m[2];
    m[2] = t;
    return *this;
}

float Matrix2::getDeterminant() const
{
    return m[0] * m[3] - m[1] * m[2];
}

Matrix2 &Matrix2::invert()
{
    const float det = getDeterminant();
    if (std::fabs(det) <= kSingular)
        return identity();
    // For (2, 0, 0, 4) the determinant is 8 and the result (0.5, 0, 0, 0.25). set() takes its
    // arguments by value, so all four are computed before m changes.
    const float inv = 1.0f / det;
    set(m[3] * inv, -m[1] * inv, -m[2] * inv, m[0] * inv);
    return *this;
}

Matrix2 Matrix2::operator*(const Matrix2 &o) const
{
    return Matrix2(m[0] * o.m[0] + m[2] * o.m[1], m[1] * o.m[0] + m[3] * o.m[1],
                   m[0] * o.m[2] + m[2] * o.m[3], m[1] * o.m[2] + m[3] * o.m[3]);
}

Matrix2 Matrix2::operator-(const Matrix2 &o) const
{
    return Matrix2(m[0] - o.m[0], m[1] - o.m[1], m[2] - o.m[2], m[3] - o.m[3]);
}

Matrix2 operator-(const Matrix2 &matrix)
{
    return Matrix2(-matrix[0], -matrix[1], -matrix[2], -matrix[3]);
}

} // namespace NMap3D
