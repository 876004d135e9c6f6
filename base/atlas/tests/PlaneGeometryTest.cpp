/*
 * Checks the rectangle and vector arithmetic with small numbers that can be worked out by hand.
 * Borders count as part of a rectangle for overlap and containment, and y grows downwards.
 */
#include "RectangleF.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlaneGeometry, Intersect)
{
    struct Case { RectangleF a, b; bool overlap; };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, true},     // shared border
        {{0, 0, 10, 10}, {10.5f, 0, 5, 5}, false},
        {{0, 0, 10, 10}, {2, 2, 2, 2}, true},       // inside
        {{0, 0, 10, 10}, {0, -6, 5, 5}, false},     // above
        {{0, 0, 10, 10}, {-5, 10, 5, 5}, true},     // touching corner
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.a.intersect(c.b), c.overlap) << c.b.x << "," << c.b.y;
        // Swapping the rectangles must not change the answer, so each case is tested both ways.
        EXPECT_EQ(c.b.intersect(c.a), c.overlap) << "symmetric";
    }
}

TEST(PlaneGeometry, ContainsIncludesBorders)
{
    const RectangleF r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(10, 10));
    EXPECT_TRUE(r.contains(0.0f, 0.0f));
    EXPECT_FALSE(r.contains(10.01f, 5.0f));
    Vector2D p(5, -0.5f);
    EXPECT_FALSE(r.contains(p));
}

TEST(PlaneGeometry, EqualityComparesSizeOnly)
{
    EXPECT_TRUE(RectangleF(0, 0, 10, 10) == RectangleF(5, 5, 10, 10));
    EXPECT_TRUE(RectangleF(0, 0, 10, 10) != RectangleF(0, 0, 10, 11));
    RectangleF r(1, 2, 3, 4);
    // Sets all four fields to zero; it does not ask whether the rectangle is empty.
    r.empty();
    EXPECT_EQ(r.x + r.y + r.width + r.height, 0.0f);
}

TEST(PlaneGeometry, IntersectionDepth)
{
    struct Case { RectangleF a, b; float dx, dy; };
    // The depth is the overlap per axis, negative when the first rectangle lies left of or above
    // the second. In the first case 10 passes 8 by 2, giving -2; equal y positions give the full
    // height, also negative.
    const Case cases[] = {
        {{0, 0, 10, 10}, {8, 0, 10, 10}, -2, -10},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, 0, 0},   // touching
        {{8, 3, 10, 10}, {0, 0, 10, 10}, 2, 7},
        {{0, 0, 10, 10}, {30, 30, 5, 5}, 0, 0},
    };
    for (const Case &c : cases) {
        const Vector2D depth = RectangleF::getIntersectionDepth(c.a, c.b);
        EXPECT_FLOAT_EQ(depth.x, c.dx);
        EXPECT_FLOAT_EQ(depth.y, c.dy);
    }
}

TEST(PlaneGeometry, CentresDistanceDirectionRotation)
{
    const RectangleF a(0, 0, 10, 20);
    const RectangleF b(30, 40, 10, 20);
    EXPECT_FLOAT_EQ(RectangleF::getCenter(a).y, 10.0f);
    EXPECT_FLOAT_EQ(RectangleF::getBottomCenter(a).y, 20.0f);
    // The distance runs between centres: (5, 10) to (35, 50) is 30 across and 40 down, so 50. The
    // direction is -30 / 50 and -40 / 50, pointing from b to a.
    EXPECT_FLOAT_EQ(RectangleF::getDistance(a, b), 50.0f);
    const Vector2D dir = RectangleF::getDirection(a, b);
    EXPECT_FLOAT_EQ(dir.x, -0.6f);
    EXPECT_FLOAT_EQ(dir.y, -0.8f);

    Vector2D v(1, 0);
    v.rotate(float(M_PI / 2));
    EXPECT_NEAR(v.x, 0.0, 1e-6);
    EXPECT_NEAR(v.y, 1.0, 1e-6);
}

} // namespace
