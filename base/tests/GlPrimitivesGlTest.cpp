/*
 * Checks which vertices the immediate-mode drawing helpers issue, in which order, and that they
 * leave other GL state alone. A table of cases pairs each drawing call with its expected shape and
 * corners. One test captures the call in feedback mode and rebuilds the issued order with
 * issuedVertices, and another runs the same table in normal rendering and compares state before
 * and after. Further tests cover depth and the normals set with single vertices.
 */
#include "GlFeedback.h"
#include "GlTestContext.h"
#include "NGLprimitives.h"

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using NGLprimitives::DrawFrame;
using NGLprimitives::DrawLine;
using NGLprimitives::DrawRect;
using NGLprimitives::DrawRectTranslated;
using NGLprimitives::DrawTexture;

// A vertex reduced to what the table compares: window position and texture coordinate.
struct Corner {
    float x, y, s, t;
};

// Exact comparison works because the table uses whole numbers and fractions such as 0.25 and 0.75,
// which a float holds exactly.
bool operator==(const Corner &a, const Corner &b)
{
    return a.x == b.x && a.y == b.y && a.s == b.s && a.t == b.t;
}

// Lets GoogleTest print readable corners when a comparison fails.
std::ostream &operator<<(std::ostream &os, const Corner &c)
{
    return os << "(" << c.x << "," << c.y << " st " << c.s << "," << c.t << ")";
}

Corner toCorner(const FeedbackVertex &v) { return {v.x, v.y, v.s, v.t}; }

// The vertices in the order the code issued them, recovered from what feedback mode
// reports: a strip of four comes back as the triangles (v0, v1, v2) and one made of v1,
// v2, v3; a loop as the segments v0-v1, v1-v2, v2-v3, v3-v0; a line as its one segment.
std::vector<Corner> issuedVertices(const std::vector<FeedbackPrimitive> &prims, std::string *shape)
{
    // The caller must pass an empty shape, because the "loop" result below is only given if
    // nothing was written before.
    std::vector<Corner> out;
    if (prims.size() == 2 && prims[0].token == GL_POLYGON_TOKEN && prims[1].token == GL_POLYGON_TOKEN
        && prims[0].vertices.size() == 3 && prims[1].vertices.size() == 3) {
        *shape = "strip";
        // The first triangle gives v0, v1 and v2 in issue order.
        for (const auto &v : prims[0].vertices)
            out.push_back(toCorner(v));
        // The second triangle must share v1 and v2 and add one new corner, whatever order it lists
        // them in. For the filled quad (30,20) and (10,60) are known and (30,60) is added as v3.
        int known = 0;
        for (const auto &v : prims[1].vertices) {
            const Corner c = toCorner(v);
            if (c == out[1] || c == out[2])
                ++known;
            else
                out.push_back(c);
        }
        // Anything but two shared corners and four in total is not a strip, and the altered shape
        // text makes the case fail.
        if (known != 2 || out.size() != 4)
            *shape = "two triangles that are no strip";
        return out;
    }
    // An empty capture does not count as lines and ends as "other (0 primitives)".
    bool allLines = !prims.empty();
    for (const auto &p : prims)
        allLines = allLines && p.token == GL_LINE_TOKEN;
    if (allLines) {
        // Each segment contributes its start and must end where the next one starts. The modulo
        // wraps the last to the first, so with four segments number 3 is checked against number 0.
        // A single segment is compared with itself, finds its end differs from its start and is
        // named "line"; its end point is then added separately.
        for (size_t i = 0; i < prims.size(); ++i) {
            out.push_back(toCorner(prims[i].vertices[0]));
            if (!(toCorner(prims[i].vertices[1]) == toCorner(prims[(i + 1) % prims.size()].vertices[0])))
                *shape = prims.size() == 1 ? "line" : "open line";
        }
        if (prims.size() == 1)
            out.push_back(toCorner(prims[0].vertices[1]));
        else if (shape->empty())
            *shape = "loop";
        return out;
    }
    *shape = "other (" + std::to_string(prims.size()) + " primitives)";
    return out;
}

// One drawing call with the shape name and corners that issuedVertices should return for it.
struct PrimitiveCase {
    const char *name;
    std::function<void()> draw;
    std::string shape;
    std::vector<Corner> corners; // texture coordinates 0 where the function sets none
};

// These live at namespace scope, so the lambdas in the table can use them without a capture and
// they outlast the returned table.
const CRectT<float> kRect(10, 20, 30, 60);
const CRectT<double> kRectD(10, 20, 30, 60);
const CRectT<int> kRectI(10, 20, 30, 60);
// Left, top, right and bottom all differ, so a mixed-up edge is visible.
const CRectT<float> kTex(0.25f, 0.5f, 0.75f, 1.0f);
const CRectT<float> kUnit(0, 0, 1, 1);

std::vector<PrimitiveCase> cases()
{
    // A loop walks round the outline, while a strip zigzags: its third corner is left bottom, not
    // right bottom.
    const std::vector<Corner> loop = {{10, 20, 0, 0}, {30, 20, 0, 0}, {30, 60, 0, 0}, {10, 60, 0, 0}};
    const std::vector<Corner> texStrip = {
        {10, 20, 0.25f, 0.5f}, {30, 20, 0.75f, 0.5f}, {10, 60, 0.25f, 1}, {30, 60, 0.75f, 1}};
    // The translated cases keep the size, 20 by 40, and move only the left top corner, so a start
    // of (100, 200) ends at (120, 240). The flipped case swaps t only: 1 along the top and 0 along
    // the bottom. The mirrored rectangle is built inside its lambda, so it exists whenever the
    // case is drawn.
    return {
        {"filled quad", [] { DrawRect(&kRect); }, "strip",
         {{10, 20, 0, 0}, {30, 20, 0, 0}, {10, 60, 0, 0}, {30, 60, 0, 0}}},
        {"left beyond right is drawn mirrored", [] { const CRectT<float> m(30, 20, 10, 60); DrawRect(&m); },
         "strip", {{30, 20, 0, 0}, {10, 20, 0, 0}, {30, 60, 0, 0}, {10, 60, 0, 0}}},
        {"float outline", [] { DrawFrame(&kRect); }, "loop", loop},
        {"double outline", [] { DrawFrame(&kRectD); }, "loop", loop},
        {"int outline", [] { DrawFrame(&kRectI); }, "loop", loop},
        {"textured quad", [] { DrawRect(&kRect, &kTex); }, "strip", texStrip},
        {"double quad unflipped", [] { DrawRect(&kRectD, &kTex, false); }, "strip", texStrip},
        {"double quad flipped: top corners take texture row 1", [] { DrawRect(&kRectD, &kUnit, true); },
         "strip", {{10, 20, 0, 1}, {30, 20, 1, 1}, {10, 60, 0, 0}, {30, 60, 1, 0}}},
        {"whole texture", [] { DrawTexture(&kRect); }, "strip",
         {{10, 20, 0, 0}, {30, 20, 1, 0}, {10, 60, 0, 1}, {30, 60, 1, 1}}},
        {"translated to the origin", [] { DrawRectTranslated(&kRect, &kTex); }, "strip",
         {{0, 0, 0.25f, 0.5f}, {20, 0, 0.75f, 0.5f}, {0, 40, 0.25f, 1}, {20, 40, 0.75f, 1}}},
        {"translated to a point", [] { DrawRectTranslated(100, 200, &kRect, &kTex); }, "strip",
         {{100, 200, 0.25f, 0.5f}, {120, 200, 0.75f, 0.5f}, {100, 240, 0.25f, 1}, {120, 240, 0.75f, 1}}},
        {"line", [] { DrawLine(1, 2, 300, 400); }, "line", {{1, 2, 0, 0}, {300, 400, 0, 0}}},
    };
}

class GlPrimitives : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        glTexCoord2f(0, 0);
    }
};

TEST_F(GlPrimitives, VertexOrderAndTextureCorners)
{
    for (const PrimitiveCase &c : cases()) {
        SCOPED_TRACE(c.name);
        // Textured cases leave their last coordinate current; without this reset a following case
        // that sets none, such as "line", would report it.
        glTexCoord2f(0, 0);
        std::string shape;
        const std::vector<Corner> got = issuedVertices(CaptureFeedback(c.draw), &shape);
        EXPECT_EQ(shape, c.shape);
        EXPECT_EQ(got, c.corners);
    }
}

TEST_F(GlPrimitives, QuadAtDepth)
{
    // glOrtho(..., -1, 1) maps eye z to window depth (1 - z) / 2.
    const auto prims = CaptureFeedback([] { DrawRect(&kRect, 0.5f); });
    // A quad at eye z 0.5 is expected at window depth (1 - 0.5) / 2 = 0.25.
    ASSERT_EQ(prims.size(), 2u);
    for (const auto &p : prims)
        for (const auto &v : p.vertices)
            EXPECT_FLOAT_EQ(v.z, 0.25f);
}

TEST_F(GlPrimitives, DrawingLeavesTextureColourAndEnablesAlone)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // A bound texture, an unusual colour and enabled blending differ from GL's defaults, so a
    // helper that resets state to defaults is caught as well.
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);

    const GLenum flags[] = {GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST, GL_LIGHTING, GL_CULL_FACE, GL_LINE_STIPPLE};
    // Packs binding, colour and enable flags into one vector, so a single comparison covers them
    // all.
    auto snapshot = [&] {
        std::vector<float> s;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        s.push_back(float(bound));
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        s.insert(s.end(), colour, colour + 4);
        for (GLenum f : flags)
            s.push_back(glIsEnabled(f) ? 1.0f : 0.0f);
        return s;
    };

    const std::vector<float> before = snapshot();
    for (const PrimitiveCase &c : cases()) {
        SCOPED_TRACE(c.name);
        // Drawn outside feedback mode, as the corners do not matter here.
        c.draw();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    glDeleteTextures(1, &texture);
}

TEST_F(GlPrimitives, VertexNormalsPointAwayFromTheCentre)
{
    // Feedback data holds no normals, so the current one is queried, and only after glEnd, since
    // glGet is not allowed before it.
    auto currentNormal = [] {
        GLfloat n[3];
        glGetFloatv(GL_CURRENT_NORMAL, n);
        return CVector3<float>(n[0], n[1], n[2]);
    };
    // Inside the depth range of the capture, so nothing is clipped away.
    const CVector3<double> centreD(1, 2, 0);
    const CVector3<float> centreF(1, 2, 0);

    // For the patch vertex the difference from the centre is (3, 4, 0) with length 5, hence (0.6,
    // 0.8, 0). A vertex at the centre must give a zero normal and still be emitted.
    struct {
        const char *name;
        std::function<void()> issue;
        CVector3<float> normal;
        CVector3<float> vertex;
    } const table[] = {
        {"sphere vertex", [&] { const CVector3<double> p(1, 2, 0.5); NGLprimitives::SetSphereVertex(&centreD, &p); },
         {0, 0, 1}, {1, 2, 0.5f}},
        {"sphere vertex at the centre", [&] { NGLprimitives::SetSphereVertex(&centreD, &centreD); },
         {0, 0, 0}, {1, 2, 0}},
        {"patch vertex", [&] { const CVector3<float> p(4, 6, 0); NGLprimitives::SetPatchVertex(&centreF, &p); },
         {0.6f, 0.8f, 0}, {4, 6, 0}},
        {"patch vertex at the centre", [&] { NGLprimitives::SetPatchVertex(&centreF, &centreF); },
         {0, 0, 0}, {1, 2, 0}},
    };
    for (const auto &c : table) {
        SCOPED_TRACE(c.name);
        // No case expects 9, so a helper that sets no normal is noticed.
        glNormal3f(9, 9, 9);
        const auto prims = CaptureFeedback([&] {
            glBegin(GL_POINTS);
            c.issue();
            glEnd();
        });
        const CVector3<float> n = currentNormal();
        EXPECT_NEAR(n.x, c.normal.x, 1e-6);
        EXPECT_NEAR(n.y, c.normal.y, 1e-6);
        EXPECT_NEAR(n.z, c.normal.z, 1e-6);
        // Stops here if the point is missing, as prims[0] is read next.
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0].token, GL_POINT_TOKEN);
        EXPECT_FLOAT_EQ(prims[0].vertices[0].x, c.vertex.x);
        EXPECT_FLOAT_EQ(prims[0].vertices[0].y, c.vertex.y);
    }
}

} // namespace
