// The cover-flow wheel's primitives, colours, projector and bounding box.
#include "GlFeedback.h"
#include "GlTestContext.h"
#include "ZEPH_CBoundingBox.h"
#include "ZEPH_CGL_Projector.h"
#include "ZEPH_NColors.h"
#include "ZEPH_NGLprimitives.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

using ZephGlPrimitives = GlTestContext;

struct SExpected {
    float x, y, s, t;
};

// The strip's vertices in the order they were sent: feedback splits a strip of four into
// the triangles (0, 1, 2) and (2, 1, 3) in some rotation, so the first triangle's vertices
// and the last one of the second give them back.
std::vector<FeedbackVertex> StripOf(const std::vector<FeedbackPrimitive> &primitives)
{
    // Any other shape gives an empty strip. The callers assert a size of 4 first, so they stop
    // there before indexing.
    if (primitives.size() != 2 || primitives[0].vertices.size() != 3 || primitives[1].vertices.size() != 3)
        return {};
    std::vector<FeedbackVertex> strip = primitives[0].vertices;
    for (const FeedbackVertex &v : primitives[1].vertices) {
        // The second triangle shares two vertices with the first, and the one left over is the
        // strip's fourth. Comparing floats exactly works because a shared vertex comes from the
        // same transformed position. Corners that coincide would be dropped and leave fewer than
        // four.
        bool seen = false;
        for (const FeedbackVertex &w : strip)
            seen = seen || (v.x == w.x && v.y == w.y);
        if (!seen)
            strip.push_back(v);
    }
    return strip;
}

// Finds the vertex at (x, y).
const FeedbackVertex *At(const std::vector<FeedbackVertex> &strip, float x, float y)
{
    // Returns a pointer into the caller's vector, valid only while that vector lives unchanged, or
    // null if no vertex is within 0.001 in both directions.
    for (const FeedbackVertex &v : strip)
        if (std::fabs(v.x - x) < 1e-3f && std::fabs(v.y - y) < 1e-3f)
            return &v;
    return nullptr;
}

// Position and texture rectangles shared by the tests. The four numbers in each are all different,
// so a swapped edge or a missing flip changes a checked value.
const ZEPH_CRectT<float> kQuad(10, 20, 110, 70);
const ZEPH_CRectT<float> kTex(0.1f, 0.2f, 0.6f, 0.9f);

TEST_F(ZephGlPrimitives, TableauTileBecomesFlippedTextureRectangle)
{
    const auto strip = StripOf(CaptureFeedback([] {
        const ZEPH_CRectT<int> t(0, 0, 64, 32);
        ZEPH_NGLprimitives::DrawRectTableau(&kQuad, 256, 128, &t);
    }));
    ASSERT_EQ(strip.size(), 4u);
    // Texture rectangle (0, 0.25, 0.25, 0), drawn as DrawRect(r, t) does.
    const struct {
        float x, y, s, t;
    } corners[] = {{10, 20, 0, 0.25f}, {110, 20, 0.25f, 0.25f}, {10, 70, 0, 0}, {110, 70, 0.25f, 0}};
    // Corners are looked up by position, so this test does not depend on the order in which they
    // were sent.
    for (const auto &c : corners) {
        const FeedbackVertex *v = At(strip, c.x, c.y);
        ASSERT_NE(v, nullptr) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(v->s, c.s);
        EXPECT_FLOAT_EQ(v->t, c.t);
    }
}

// The alpha values follow the sending order and not fixed corners. The first value, 0.1, lands on
// (10, 20) with DrawRect but on (110, 20) with DrawRect2, which starts on the other side.
TEST_F(ZephGlPrimitives, AlphaQuadsMapCornersFlippedAndInTheirOrder)
{
    const float alpha[4] = {0.1f, 0.4f, 0.7f, 1.0f};
    struct SCase {
        const char *name;
        // Lambdas without captures convert to this plain pointer. They can use the two rectangles
        // because those are constants at namespace scope.
        void (*draw)(const float *);
        SExpected order[4];
    };
    const SCase cases[] = {
        {"DrawRect",
         [](const float *a) { ZEPH_NGLprimitives::DrawRect(&kQuad, &kTex, a); },
         {{10, 20, 0.1f, 0.9f}, {110, 20, 0.6f, 0.9f}, {10, 70, 0.1f, 0.2f}, {110, 70, 0.6f, 0.2f}}},
        {"DrawRect2",
         [](const float *a) { ZEPH_NGLprimitives::DrawRect2(&kQuad, &kTex, a); },
         {{110, 20, 0.6f, 0.9f}, {10, 20, 0.1f, 0.9f}, {110, 70, 0.6f, 0.2f}, {10, 70, 0.1f, 0.2f}}},
    };
    for (const SCase &c : cases) {
        const auto strip = StripOf(CaptureFeedback([&] { c.draw(alpha); }));
        ASSERT_EQ(strip.size(), 4u) << c.name;
        for (int i = 0; i < 4; ++i) {
            // The strip comes back in the order sent.
            EXPECT_FLOAT_EQ(strip[size_t(i)].x, c.order[i].x) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(strip[size_t(i)].y, c.order[i].y) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(strip[size_t(i)].s, c.order[i].s) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(strip[size_t(i)].t, c.order[i].t) << c.name << " corner " << i;
            // The tolerance is wider than one step of an eight-bit colour channel, 1 / 255 or
            // about 0.004, so a value rounded to such a step still passes.
            EXPECT_NEAR(strip[size_t(i)].a, alpha[i], 1e-2) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(strip[size_t(i)].r, 1.0f) << c.name;
        }
    }
}

// Both calls must give a corner the same texture coordinates and differ only in the order of the
// corners, which reverses the winding and so decides which side counts as the front.
TEST_F(ZephGlPrimitives, DrawRect2IsDrawRectWoundTheOtherWay)
{
    const auto plain = StripOf(CaptureFeedback([] { ZEPH_NGLprimitives::DrawRect(&kQuad, &kTex); }));
    const auto second = StripOf(CaptureFeedback([] { ZEPH_NGLprimitives::DrawRect2(&kQuad, &kTex); }));
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    // Only x and y are used here. The zeros for s and t are fillers, as the texture coordinates
    // are compared with those of the plain quad at the same corner.
    const SExpected order[4] = {{110, 20, 0, 0}, {10, 20, 0, 0}, {110, 70, 0, 0}, {10, 70, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(second[size_t(i)].x, order[i].x);
        EXPECT_FLOAT_EQ(second[size_t(i)].y, order[i].y);
        const FeedbackVertex *same = At(plain, order[i].x, order[i].y);
        ASSERT_NE(same, nullptr);
        EXPECT_FLOAT_EQ(second[size_t(i)].s, same->s);
        EXPECT_FLOAT_EQ(second[size_t(i)].t, same->t);
    }
}

// Colour i belongs to corner i in strip order: both corners at y = 20 first, then both at y = 70.
// The four colours and their alphas are all different, so any exchange shows.
TEST_F(ZephGlPrimitives, ColourQuadTakesOneColourPerCorner)
{
    const ZEPH_SColor colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.25f}, {1, 1, 0, 0.75f}};
    const auto strip = StripOf(CaptureFeedback([&] { ZEPH_NGLprimitives::DrawRect(&kQuad, colours); }));
    ASSERT_EQ(strip.size(), 4u);
    const float corners[4][2] = {{10, 20}, {110, 20}, {10, 70}, {110, 70}};
    for (int i = 0; i < 4; ++i) {
        const FeedbackVertex *v = At(strip, corners[i][0], corners[i][1]);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->r, colours[i].r, 1e-2);
        EXPECT_NEAR(v->g, colours[i].g, 1e-2);
        EXPECT_NEAR(v->b, colours[i].b, 1e-2);
        EXPECT_NEAR(v->a, colours[i].a, 1e-2);
    }
}

// Blend returns a pointer to one shared colour. The second call changes what the first pointer
// shows, from red at 0.5 to blue at 0.25, so a caller must use or copy the result before blending
// again.
TEST(ZephColors, BlendSharesOneColourAndTableHasMagentaViolet)
{
    const ZEPH_SColor *first = ZEPH_NColors::Blend(ZEPH_NColors::Rot, 0.5f);
    EXPECT_EQ(first->r, 1.0f);
    EXPECT_EQ(first->g, 0.0f);
    EXPECT_EQ(first->b, 0.0f);
    EXPECT_EQ(first->a, 0.5f);
    ZEPH_NColors::Blend(ZEPH_NColors::Blau, 0.25f);
    EXPECT_EQ(first->b, 1.0f);
    EXPECT_EQ(first->a, 0.25f);

    const float violet[4] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ZEPH_NColors::Violett[i], violet[i]);
    // Index 3 is alpha: this entry is half transparent in the table itself, without a call to
    // Blend.
    EXPECT_EQ(ZEPH_NColors::Grau50s[3], 0.5f);
    EXPECT_EQ(ZEPH_NColors::Turkis[0], 0.0f);
}

// With identity matrices the coordinates from -1 to 1 map straight onto the viewport: (0 + 1) / 2
// * 100 = 50, and a depth of 0 becomes 0.5 in the default depth range.
TEST_F(ZephGlPrimitives, ProjectorMapsOriginToViewportCentre)
{
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ZEPH_CGL_Projector projector;
    // Has to follow the viewport and matrix calls above and precede Project, which works from what
    // the projector has stored.
    projector.GetMatrices();
    EXPECT_EQ(projector.mViewport[2], 100);
    const ZEPH_CVector3<float> origin(0, 0, 0);
    ZEPH_CVector3<double> win;
    ASSERT_TRUE(projector.Project(&origin, &win));
    EXPECT_DOUBLE_EQ(win.x, 50);
    EXPECT_DOUBLE_EQ(win.y, 50);
    EXPECT_DOUBLE_EQ(win.z, 0.5);

    // The corner (1, -1) lands at (100, 0): window y counts upwards from the bottom edge, as
    // OpenGL does.
    const ZEPH_CVector3<float> corner(1, -1, 0);
    ASSERT_TRUE(projector.Project(&corner, &win));
    EXPECT_DOUBLE_EQ(win.x, 100);
    EXPECT_DOUBLE_EQ(win.y, 0);
}

// An empty box has its minimum at plus infinity and its maximum at minus infinity, so the first
// point added replaces both without a special case.
TEST(ZephBoundingBox, StartsEmptyAndGrowsAroundPoints)
{
    ZEPH_CBoundingBox box;
    EXPECT_TRUE(std::isinf(box.mMin.x) && box.mMin.x > 0);
    EXPECT_TRUE(std::isinf(box.mMax.z) && box.mMax.z < 0);
    box.Add(ZEPH_CVector3<float>(1, 2, 3));
    box.Add(ZEPH_CVector3<float>(-1, 0, 5));
    // The limits are taken for each axis on its own, so neither corner needs to be a point that
    // was added: x and y come from the second point and z from the first. The centre is halfway,
    // for example (3 + 5) / 2 = 4 in z.
    EXPECT_EQ(box.mMin, ZEPH_CVector3<float>(-1, 0, 3));
    EXPECT_EQ(box.mMax, ZEPH_CVector3<float>(1, 2, 5));
    EXPECT_EQ(box.mCenter, ZEPH_CVector3<float>(0, 1, 4));

    ZEPH_CBoundingBox outer;
    // Adding a whole box to an empty one must reproduce its limits exactly.
    outer.Add(box);
    EXPECT_EQ(outer.mMin, box.mMin);
    EXPECT_EQ(outer.mMax, box.mMax);
}

// Two opposite corners define the box, which has four edges along each of the three axes. The
// points differ in every axis, so no edge shrinks to a single point.
TEST_F(ZephGlPrimitives, BoundingBoxDrawsTwelveEdges)
{
    ZEPH_CBoundingBox box;
    box.Add(ZEPH_CVector3<float>(10, 10, 0));
    box.Add(ZEPH_CVector3<float>(50, 40, 0.5f));
    const auto lines = CaptureFeedback([&] { box.Draw(ZEPH_NColors::Gelb); });
    EXPECT_EQ(lines.size(), 12u);
    for (const FeedbackPrimitive &p : lines)
        EXPECT_EQ(p.token, GL_LINE_TOKEN);
}

} // namespace
