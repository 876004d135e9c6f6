/*
 * Builds, combines and inverts 4 x 4 transforms in a column-major array. Translation, scaling and
 * rotation rewrite the upper three rows one column at a time, which equals a multiplication from
 * the left. For inversion, invert chooses between a 3 x 3 path through Matrix3 and a full
 * expansion into minors. The Euclidean and block inverses do not test whether the matrix has the
 * form they need, so that choice rests with the caller.
 */
#include "Matrix4.h"

#include "Matrix2.h"
#include "Matrix3.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace NMap3D {

namespace {

// Degrees to radians with the engine's single-precision factor.
constexpr float kDegToRad = 3.141593f / 180.0f;

} // namespace

// The source must hold 16 floats and lie outside this matrix, as memcpy does not allow overlap;
// results are therefore built in a separate array first.
void Matrix4::set(const float values[16])
{
    std::memcpy(m, values, sizeof m);
}

Matrix4 &Matrix4::identity()
{
    static const float unit[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    set(unit);
    return *this;
}

Matrix4 &Matrix4::transpose()
{
    std::swap(m[1], m[4]);
    std::swap(m[2], m[8]);
    std::swap(m[3], m[12]);
    std::swap(m[6], m[9]);
    std::swap(m[7], m[13]);
    std::swap(m[11], m[14]);
    return *this;
}

// Gives the plain minor without the alternating sign, which callers must apply themselves.
float Matrix4::getCofactor(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                           float m8)
{
    return m0 * (m4 * m8 - m5 * m7) - m1 * (m3 * m8 - m5 * m6) + m2 * (m3 * m7 - m4 * m6);
}

float Matrix4::getDeterminant() const
{
    return m[0] * getCofactor(m[5], m[6], m[7], m[9], m[10], m[11], m[13], m[14], m[15])
        - m[1] * getCofactor(m[4], m[6], m[7], m[8], m[10], m[11], m[12], m[14], m[15])
        + m[2] * getCofactor(m[4], m[5], m[7], m[8], m[9], m[11], m[12], m[13], m[15])
        - m[3] * getCofactor(m[4], m[5], m[6], m[8], m[9], m[10], m[12], m[13], m[14]);
}

Matrix4 &Matrix4::invert()
{
    // The comparison is exact: a perspective matrix with m[11] = -1 takes the general path.
    if (m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f)
        return invertAffine();
    return invertGeneral();
}

// Inverts the 3 x 3 part A, then turns the translation t into -(inverse of A) x t. The bottom row
// is neither read nor changed, so it must be (0, 0, 0, 1). A scale by 2 with translation (6, 0, 0)
// becomes a scale by 0.5 with translation (-3, 0, 0).
Matrix4 &Matrix4::invertAffine()
{
    Matrix3 r;
    r.set(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
    r.invert();
    m[0] = r[0];
    m[1] = r[1];
    m[2] = r[2];
    m[4] = r[3];
    m[5] = r[4];
    m[6] = r[5];
    m[8] = r[6];
    m[9] = r[7];
    m[10] = r[8];
    const float x = m[12], y = m[13], z = m[14];
    m[12] = -(r[0] * x + r[3] * y + r[6] * z);
    m[13] = -(r[1] * x + r[4] * y + r[7] * z);
    m[14] = -(r[2] * x + r[5] * y + r[8] * z);
    return *this;
}

Matrix4 &Matrix4::invertGeneral()
{
    // Each cN is the minor left after striking out the column and row of element N. The first four
    // already give the determinant, so a singular matrix returns before the other twelve are
    // computed.
    const float c0 = getCofactor(m[5], m[6], m[7], m[9], m[10], m[11], m[13], m[14], m[15]);
    const float c1 = getCofactor(m[4], m[6], m[7], m[8], m[10], m[11], m[12], m[14], m[15]);
    const float c2 = getCofactor(m[4], m[5], m[7], m[8], m[9], m[11], m[12], m[13], m[15]);
    const float c3 = getCofactor(m[4], m[5], m[6], m[8], m[9], m[10], m[12], m[13], m[14]);
    const float det = m[0] * c0 - m[1] * c1 + m[2] * c2 - m[3] * c3;
    if (std::fabs(det) <= kSingular)
        return identity();
    const float c4 = getCofactor(m[1], m[2], m[3], m[9], m[10], m[11], m[13], m[14], m[15]);
    const float c5 = getCofactor(m[0], m[2], m[3], m[8], m[10], m[11], m[12], m[14], m[15]);
    const float c6 = getCofactor(m[0], m[1], m[3], m[8], m[9], m[11], m[12], m[13], m[15]);
    const float c7 = getCofactor(m[0], m[1], m[2], m[8], m[9], m[10], m[12], m[13], m[14]);
    const float c8 = getCofactor(m[1], m[2], m[3], m[5], m[6], m[7], m[13], m[14], m[15]);
    const float c9 = getCofactor(m[0], m[2], m[3], m[4], m[6], m[7], m[12], m[14], m[15]);
    const float c10 = getCofactor(m[0], m[1], m[3], m[4], m[5], m[7], m[12], m[13], m[15]);
    const float c11 = getCofactor(m[0], m[1], m[2], m[4], m[5], m[6], m[12], m[13], m[14]);
    const float c12 = getCofactor(m[1], m[2], m[3], m[5], m[6], m[7], m[9], m[10], m[11]);
    const float c13 = getCofactor(m[0], m[2], m[3], m[4], m[6], m[7], m[8], m[10], m[11]);
    const float c14 = getCofactor(m[0], m[1], m[3], m[4], m[5], m[7], m[8], m[9], m[11]);
    const float c15 = getCofactor(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
    const float inv = 1.0f / det;
    // The inverse is the transposed table of signed minors over the determinant: element 4c + r
    // takes c(4r + c), negated when r + c is odd. Element 1, for instance, is -c4.
    const float r[16] = { inv * c0,  -inv * c4, inv * c8,   -inv * c12, -inv * c1, inv * c5,  -inv * c9,  inv * c13,
                          inv * c2,  -inv * c6, inv * c10,  -inv * c14, -inv * c3, inv * c7,  -inv * c11, inv * c15 };
    set(r);
    return *this;
}

// For a pure rotation the transpose is the inverse, so no division is needed. A scale would
// survive wrongly: a diagonal of 2 stays 2 instead of becoming 0.5.
Matrix4 &Matrix4::invertEuclidean()
{
    std::swap(m[1], m[4]);
    std::swap(m[2], m[8]);
    std::swap(m[6], m[9]);
    // The swaps must come first, because these sums read the already transposed rotation.
    const float x = m[12], y = m[13], z = m[14];
    m[12] = -(m[0] * x + m[4] * y + m[8] * z);
    m[13] = -(m[1] * x + m[5] * y + m[9] * z);
    m[14] = -(m[2] * x + m[6] * y + m[10] * z);
    return *this;
}

// Splits the matrix into upper blocks a, b and lower blocks c, d, and inverts through s = d - c x
// (inverse of a) x b. The upper left block must therefore be invertible itself, even where the
// whole matrix would be.
Matrix4 &Matrix4::invertProjective()
{
    Matrix2 a(m[0], m[1], m[4], m[5]);
    const Matrix2 b(m[8], m[9], m[12], m[13]);
    const Matrix2 c(m[2], m[3], m[6], m[7]);
    const Matrix2 d(m[10], m[11], m[14], m[15]);
    a.invert();
    // From here on a stands for the inverse of the upper left block.
    const Matrix2 ab = a * b;
    const Matrix2 ca = c * a;
    Matrix2 s = d - c * ab;
    if (std::fabs(s.getDeterminant()) <= kSingular)
        return identity();
    const Matrix2 d2 = s.invert();
    const Matrix2 c2 = -(d2 * ca);
    const Matrix2 b2 = -(ab * d2);
    const Matrix2 a2 = a - ab * c2;
    // Each column of the result joins a column of an upper block to the matching column of the
    // lower block.
    const float r[16] = { a2[0], a2[1], c2[0], c2[1], a2[2], a2[3], c2[2], c2[3],
                          b2[0], b2[1], d2[0], d2[1], b2[2], b2[3], d2[2], d2[3] };
    set(r);
    return *this;
}

void Matrix4::multiplyRows(const float r[9])
{
    for (int c = 0; c < 4; ++c) {
        // The old values are kept because all three new rows depend on them.
        const float x = m[4 * c], y = m[4 * c + 1], z = m[4 * c + 2];
        m[4 * c] = r[0] * x + r[1] * y + r[2] * z;
        m[4 * c + 1] = r[3] * x + r[4] * y + r[5] * z;
        m[4 * c + 2] = r[6] * x + r[7] * y + r[8] * z;
    }
}

// Adds the offset times the bottom row. In an affine matrix that row is 0 except in the last
// column, so only the translation changes; in a projection the other columns can change too.
Matrix4 &Matrix4::translate(float x, float y, float z)
{
    for (int c = 0; c < 4; ++c) {
        const float w = m[4 * c + 3];
        m[4 * c] += x * w;
        m[4 * c + 1] += y * w;
        m[4 * c + 2] += z * w;
    }
    return *this;
}

// The last column is included, so an existing translation grows as well: scaling by 2 turns an
// offset of 3 into 6.
Matrix4 &Matrix4::scale(float x, float y, float z)
{
    for (int c = 0; c < 4; ++c) {
        m[4 * c] *= x;
        m[4 * c + 1] *= y;
        m[4 * c + 2] *= z;
    }
    return *this;
}

// Builds the axis-angle rotation matrix row by row. With the z axis and 90 degrees, c = 0 and s =
// 1, so (1, 0, 0) turns to (0, 1, 0).
Matrix4 &Matrix4::rotate(float angle, float x, float y, float z)
{
    const float a = angle * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float k = 1.0f - c;
    const float r[9] = { x * x * k + c,     x * y * k - z * s, x * z * k + y * s,
                         x * y * k + z * s, y * y * k + c,     y * z * k - x * s,
                         x * z * k - y * s, y * z * k + x * s, z * z * k + c };
    multiplyRows(r);
    return *this;
}

Matrix4 &Matrix4::rotateX(float angle)
{
    return rotate(angle, 1.0f, 0.0f, 0.0f);
}

Matrix4 &Matrix4::rotateY(float angle)
{
    return rotate(angle, 0.0f, 1.0f, 0.0f);
}

Matrix4 &Matrix4::rotateZ(float angle)
{
    return rotate(angle, 0.0f, 0.0f, 1.0f);
}

Matrix4 Matrix4::operator*(const Matrix4 &o) const
{
    // Sums go to a separate array, so both operands stay unchanged and a matrix may be multiplied
    // by itself.
    float r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[4 * k + row] * o.m[4 * c + k];
            r[4 * c + row] = sum;
        }
    Matrix4 result;
    result.set(r);
    return result;
}

} // namespace NMap3D
