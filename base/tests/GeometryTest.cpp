/*
 * Pins down the arithmetic of the rectangle and vector templates with small hand-checked numbers,
 * comparing exactly where the results are exact and with a float tolerance for lengths.
 */
#include "CRectT.h"
#include "CVector2.h"
#include "CVector3.h"

#include <gtest/gtest.h>

namespace {

TEST(Geometry, RectSizesScaleAndContainment)
{
    CRectT<int> r;
    r.Set(10, 20, 50, 80);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 60);

    // The edges belong to the rectangle: the corner (50, 80) is inside, while x = 9 and y = 81 are
    // one step out.
    const struct {
        int x, y;
        bool inside;
    } points[] = {{10, 20, true}, {50, 80, true}, {30, 50, true}, {9, 50, false}, {30, 81, false}};
    for (const auto &p : points)
        EXPECT_EQ(r.InRect(p.x, p.y), p.inside) << p.x << "," << p.y;

    CRectT<float> f(1.0f, 2.0f, 3.0f, 4.0f);
    f.Scale(2.0f, 0.5f);
    EXPECT_EQ(f, CRectT<float>(2.0f, 1.0f, 6.0f, 2.0f));
    EXPECT_EQ(f + CRectT<float>(1, 1, 1, 1), CRectT<float>(3.0f, 2.0f, 7.0f, 3.0f));
}

TEST(Geometry, VectorArithmetic)
{
    CVector2<double> a(1, 2);
    a.Set(3, 4);
    EXPECT_EQ(a + CVector2<double>(1, 1), CVector2<double>(4, 5));
    EXPECT_EQ(*a.v(1), 4);

    CVector3<float> v(3, 4, 12);
    EXPECT_FLOAT_EQ(v.Betrag(), 13.0f);
    EXPECT_EQ(v - CVector3<float>(1, 1, 1), CVector3<float>(2, 3, 11));
    v.Normalize();
    EXPECT_FLOAT_EQ(v.Betrag(), 1.0f);

    CVector3<float> zero;
    // Length zero gives no direction; dividing by it would yield NaN, which compares unequal to
    // everything.
    zero.Normalize();
    EXPECT_EQ(zero, CVector3<float>(0, 0, 0));

    // Counter-clockwise seen from +z: the normal points to +z.
    CVector3<float> n;
    n.NormalFace(CVector3<float>(0, 0, 0), CVector3<float>(1, 0, 0), CVector3<float>(0, 1, 0));
    EXPECT_EQ(n, CVector3<float>(0, 0, 1));
    *n.v(2) = 5;
    EXPECT_EQ(n.z, 5);
}

} // namespace
