/*
 * Checks the 2 x 2, 3 x 3 and 4 x 4 matrices and the two projection builders against values worked
 * out by hand. Elements are stored column by column, so in a Matrix4 the translation is at 12 to
 * 14 and the diagonal at 0, 5, 10 and 15. Chained calls such as translate and rotate multiply from
 * the left, so the call written last acts last on a point. Inverses are checked by multiplying
 * back and comparing with the identity.
 */
#include "Matrix2.h"
#include "Matrix3.h"
#include "Matrix4.h"
#include "NMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace NMap3D;

namespace {

void ExpectIdentity(const Matrix4 &m, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], (i % 5 == 0) ? 1.0f : 0.0f, tolerance) << "element " << i;
}

// The list goes column by column and must hold 16 values: fewer leave part of v unset, more run
// past its end.
Matrix4 FromValues(std::initializer_list<float> values)
{
    float v[16];
    int i = 0;
    for (float f : values)
        v[i++] = f;
    Matrix4 m;
    m.set(v);
    return m;
}

// x' = M x for a point with w = 1.
void Apply(const Matrix4 &m, const float in[3], float out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r];
}

TEST(ReliefMatrix, TranslateThenScaleMovesTheTranslationToo)
{
    Matrix4 m;
    m.translate(1, 2, 3);
    EXPECT_FLOAT_EQ(m[12], 1);
    EXPECT_FLOAT_EQ(m[13], 2);
    EXPECT_FLOAT_EQ(m[14], 3);
    // Scaling acts on the finished translation as well: 1, 2, 3 becomes 2, 4, 6.
    m.scale(2, 2, 2);
    EXPECT_FLOAT_EQ(m[12], 2);
    EXPECT_FLOAT_EQ(m[13], 4);
    EXPECT_FLOAT_EQ(m[14], 6);
    EXPECT_FLOAT_EQ(m[0], 2);
    EXPECT_FLOAT_EQ(m[15], 1);
}

TEST(ReliefMatrix, RotationAboutZTurnsXIntoY)
{
    Matrix4 m;
    m.rotate(90, 0, 0, 1);
    const float x[3] = { 1, 0, 0 };
    float out[3];
    Apply(m, x, out);
    EXPECT_NEAR(out[0], 0, 1e-5);
    EXPECT_NEAR(out[1], 1, 1e-5);
    EXPECT_NEAR(out[2], 0, 1e-5);

    // An axis of length 2 is not normalised: the z row becomes 4, the turn scales.
    Matrix4 longAxis;
    // With z = 2 and a quarter turn, z * z * (1 - cos) + cos = 4 and z * sin = 2.
    longAxis.rotate(90, 0, 0, 2);
    EXPECT_NEAR(longAxis[10], 4.0f, 1e-4);
    EXPECT_NEAR(longAxis[1], 2.0f, 1e-4);
}

TEST(ReliefMatrix, RotationsAreAppliedLast)
{
    // translate, then rotate: the rotation also turns the translation.
    Matrix4 m;
    m.translate(1, 0, 0).rotateZ(90);
    // The offset (1, 0, 0) is itself turned by 90 degrees and ends at (0, 1, 0).
    EXPECT_NEAR(m[12], 0, 1e-5);
    EXPECT_NEAR(m[13], 1, 1e-5);
}

TEST(ReliefMatrix, InversionPathsGiveTheInverse)
{
    struct Case {
        const char *name;
        Matrix4 m;
    };
    Matrix4 affine;
    affine.scale(2, 3, 4).rotate(30, 1, 1, 0).translate(5, -6, 7);
    Matrix4 general = affine;
    // Elements 3 and 15 belong to the bottom row. Once it is no longer 0 0 0 1 the matrix is not
    // affine, and inverting the 3 x 3 part would not be enough.
    general[15] = 2;
    general[3] = 0.5f;
    const Case cases[] = { { "affine", affine }, { "general", general } };
    for (const Case &c : cases) {
        Matrix4 inverse = c.m;
        inverse.invert();
        ExpectIdentity(c.m * inverse, 1e-5f);
    }

    // The affine path inverts the 3 x 3 part: a singular one becomes the identity while
    // the general path would give the identity for the whole matrix.
    Matrix4 flat;
    flat.scale(1, 1, 0).translate(1, 2, 3);
    flat.invert();
    EXPECT_FLOAT_EQ(flat[0], 1);
    EXPECT_FLOAT_EQ(flat[10], 1);
    // With the identity in place of the singular part, the translation is just negated: -1, -2,
    // -3.
    EXPECT_FLOAT_EQ(flat[12], -1);
    EXPECT_FLOAT_EQ(flat[13], -2);
    EXPECT_FLOAT_EQ(flat[14], -3);
}

TEST(ReliefMatrix, SingularMatricesBecomeTheIdentity)
{
    Matrix4 zeros = FromValues({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    zeros.invert();
    ExpectIdentity(zeros, 0);

    Matrix3 z3;
    z3.set(0, 0, 0, 0, 0, 0, 0, 0, 0);
    z3.invert();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(z3[i], (i % 4 == 0) ? 1.0f : 0.0f);

    Matrix2 z2(0, 0, 0, 0);
    z2.invert();
    EXPECT_EQ(z2[0], 1);
    EXPECT_EQ(z2[1], 0);
    EXPECT_EQ(z2[2], 0);
    EXPECT_EQ(z2[3], 1);

    // Just above the threshold is inverted.
    Matrix2 small(0.01f, 0, 0, 0.01f);
    small.invert();
    // The determinant is 0.01 * 0.01 = 0.0001, and 1 / 0.01 = 100.
    EXPECT_NEAR(small[0], 100, 1e-3);
}

TEST(ReliefMatrix, SpecialisedInversions)
{
    Matrix4 projection = NMatrix::setFrustum(45, 800.0f / 600.0f, 1, 2000);
    Matrix4 inverse = projection;
    inverse.invertProjective();
    ExpectIdentity(projection * inverse, 1e-4f);

    Matrix4 euclidean;
    // Rotations and a translation only, without scaling: this is what invertEuclidean requires of
    // its input.
    euclidean.rotate(40, 0, 1, 0).rotate(-20, 1, 0, 0).translate(3, 4, 5);
    inverse = euclidean;
    inverse.invertEuclidean();
    ExpectIdentity(euclidean * inverse, 1e-5f);
}

TEST(ReliefMatrix, DeterminantAndTranspose)
{
    Matrix4 m;
    m.scale(2, 3, 4);
    EXPECT_FLOAT_EQ(m.getDeterminant(), 24);
    m.translate(7, 8, 9).transpose();
    // Transposing moves the 7 from element 12 to element 3, and the 0 that was there to 12.
    EXPECT_FLOAT_EQ(m[3], 7);
    EXPECT_FLOAT_EQ(m[12], 0);
    // The nine values form a 3 x 3 determinant: 1 * (0 - 24) - 2 * (0 - 20) + 3 * (0 - 5) = 1.
    EXPECT_FLOAT_EQ(Matrix4::getCofactor(1, 2, 3, 0, 1, 4, 5, 6, 0), 1);

    const Matrix2 a(1, 2, 3, 4);
    const Matrix2 product = a * Matrix2(5, 6, 7, 8);
    // Column-major: [1 3; 2 4] x [5 7; 6 8] = [23 31; 34 46].
    EXPECT_FLOAT_EQ(product[0], 23);
    EXPECT_FLOAT_EQ(product[1], 34);
    EXPECT_FLOAT_EQ(product[2], 31);
    EXPECT_FLOAT_EQ(product[3], 46);
    EXPECT_FLOAT_EQ((-a)[3], -4);
    EXPECT_FLOAT_EQ((a - a)[2], 0);
    EXPECT_FLOAT_EQ(a.getDeterminant(), -2);
}

TEST(ReliefMatrix, PerspectiveProjection)
{
    const Matrix4 p = NMatrix::setFrustum(45, 800.0f / 600.0f, 1, 2000);
    // 1 / tan(22.5 degrees) = 2.4142 scales y; dividing by the aspect 4 / 3 gives 1.8107 for x.
    EXPECT_NEAR(p[5], 2.4142f, 1e-4);
    EXPECT_NEAR(p[0], 1.8107f, 1e-4);
    // Near 1 and far 2000 give -(2000 + 1) / (2000 - 1) here and -2 * 2000 * 1 / 1999 in element
    // 14.
    EXPECT_NEAR(p[10], -2001.0f / 1999.0f, 1e-6);
    EXPECT_FLOAT_EQ(p[11], -1);
    EXPECT_NEAR(p[14], -4000.0f / 1999.0f, 1e-6);
    EXPECT_FLOAT_EQ(p[15], 0);
    EXPECT_FLOAT_EQ(p[8], 0);
    EXPECT_FLOAT_EQ(p[9], 0);
}

TEST(ReliefMatrix, OrthographicProjection)
{
    const Matrix4 o = NMatrix::setOrthoFrustum(0, 800, 0, 600, -1, 1);
    // 800 units are mapped to the range -1 to 1, so x = 400 gives 400 * 2 / 800 - 1 = 0.
    EXPECT_FLOAT_EQ(o[0], 2.0f / 800);
    EXPECT_FLOAT_EQ(o[5], 2.0f / 600);
    EXPECT_FLOAT_EQ(o[10], -1);
    EXPECT_FLOAT_EQ(o[12], -1);
    EXPECT_FLOAT_EQ(o[13], -1);
    EXPECT_FLOAT_EQ(o[14], 0);
    EXPECT_FLOAT_EQ(o[15], 1);
}

} // namespace
