/*
 * Fills, transposes, measures and inverts nine floats stored column by column. The operations that
 * change the matrix work in place, and all of them but set return it for chaining. Inversion
 * gathers the adjugate in a temporary, because later entries still read the old elements.
 */
#include "Matrix3.h"

#include <cmath>
#include <utility>

namespace NMap3D {

void Matrix3::set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
{
    m[0] = m0;
    m[1] = m1;
    m[2] = m2;
    m[3] = m3;
    m[4] = m4;
    m[5] = m5;
    m[6] = m6;
    m[7] = m7;
    m[8] = m8;
}

Matrix3 &Matrix3::identity()
{
    set(1, 0, 0, 0, 1, 0, 0, 0, 1);
    return *this;
}

Matrix3 &Matrix3::transpose()
{
    std::swap(m[1], m[3]);
    std::swap(m[2], m[6]);
    std::swap(m[5], m[7]);
    return *this;
}

float Matrix3::getDeterminant() const
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6])
        + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

Matrix3 &Matrix3::invert()
{
    float t[9];
    // The cofactors go in already transposed, which is why the determinant pairs m[0], m[1], m[2]
    // with t[0], t[3], t[6].
    t[0] = m[4] * m[8] - m[5] * m[7];
    t[1] = m[2] * m[7] - m[1] * m[8];
    t[2] = m[1] * m[5] - m[2] * m[4];
    t[3] = m[5] * m[6] - m[3] * m[8];
    t[4] = m[0] * m[8] - m[2] * m[6];
    t[5] = m[2] * m[3] - m[0] * m[5];
    t[6] = m[3] * m[7] - m[4] * m[6];
    t[7] = m[1] * m[6] - m[0] * m[7];
    t[8] = m[0] * m[4] - m[1] * m[3];
    const float det = m[0] * t[0] + m[1] * t[3] + m[2] * t[6];
    if (std::fabs(det) <= kSingular)
        return identity();
    const float inv = 1.0f / det;
    for (int i = 0; i < 9; ++i)
        m[i] = t[i] * inv;
    return *this;
}

} // namespace NMap3D
