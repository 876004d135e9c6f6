/*
 * Checks recorded GL objects and rectangle drawing by asking OpenGL which geometry it would
 * rasterise, not by reading pixels. Feedback puts the context into feedback mode, runs a callable
 * and parses the returned floats into vertices, which the tests compare with expected window
 * positions. The fixture's projection makes those window positions equal to the coordinates passed
 * in. State such as the current normal, which feedback does not report, is queried from GL after
 * glEnd.
 */
#include "CGL_Object.h"
#include "CGL_Rect.h"
#include "GlTestContext.h"

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// One vertex as OpenGL's feedback mode reports it: window position and texture coordinate.
struct FedVertex {
    float x, y, s, t;
};

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Runs `draw` in feedback mode and returns the vertices of every polygon it produced.
std::vector<FedVertex> Feedback(const std::function<void()> &draw)
{
    // A lone triangle takes 35 floats: token, vertex count and 3 * 11 vertex values. So 4096
    // floats hold 117 separate triangles.
    std::vector<GLfloat> buffer(4096);
    // The buffer must be registered before feedback mode is entered, and must stay alive until the
    // mode is left.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number if the
    // buffer overflowed. With a negative number the loop below does not run and the result is
    // empty, the same as for drawing nothing.
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<FedVertex> vertices;
    // Each vertex: x, y, z, four colour values, four texture coordinates.
    constexpr int kVertexFloats = 11;
    // The index moves inside the body, because records differ in length.
    for (GLint i = 0; i < used;) {
        const GLint token = GLint(buffer[size_t(i++)]);
        int count = 0;
        // Only a polygon carries its vertex count in the buffer; points and lines have a fixed
        // one. A pass-through token has a single value and no vertices, so that value is skipped
        // and count stays 0.
        if (token == GL_POLYGON_TOKEN)
            count = GLint(buffer[size_t(i++)]);
        else if (token == GL_POINT_TOKEN)
            count = 1;
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            count = 2;
        else if (token == GL_PASS_THROUGH_TOKEN)
            ++i;
        for (int v = 0; v < count; ++v, i += kVertexFloats) {
            const GLfloat *f = buffer.data() + i;
            // Index 2 is z and 3 to 6 are the colour, so s and t are at 7 and 8.
            vertices.push_back({f[0], f[1], f[7], f[8]});
        }
    }
    return vertices;
}

class GlObjects : public GlTestContext
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the GL calls below need a current context.
        GlTestContext::SetUp();
        // Window coordinates equal object coordinates.
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Geometry outside 200 x 100, or outside z -1 to 1, is clipped and would come back with
        // other vertices or none. Shapes in these tests must stay within that box.
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

// One triangle, recorded into the list.
class Triangle : public CGL_Object
{
public:
    // Counts recordings, so a test can tell replaying the list from building it again.
    int mMade = 0;

protected:
    // Runs during Init, while the list is being recorded. The triangle lies fully inside the
    // window, so one Draw yields exactly three vertices.
    void MakeObject() override
    {
        ++mMade;
        glBegin(GL_TRIANGLES);
        glVertex2f(10, 10);
        glVertex2f(50, 10);
        glVertex2f(10, 50);
        glEnd();
    }
};

TEST_F(GlObjects, DrawReplaysTheRecordedListOnlyAfterInit)
{
    Triangle triangle;
    // Before Init there is no list, and Draw must emit nothing.
    EXPECT_TRUE(Feedback([&] { triangle.Draw(); }).empty());

    triangle.Init("triangle");
    EXPECT_NE(triangle.mList, 0u);
    EXPECT_TRUE(glIsList(triangle.mList));
    EXPECT_STREQ(triangle.mName, "triangle");
    EXPECT_EQ(triangle.mMade, 1);
    EXPECT_EQ(Feedback([&] { triangle.Draw(); }).size(), 3u);
    // Two draws inside one capture give 2 * 3 vertices, while mMade stays at 1.
    EXPECT_EQ(Feedback([&] {
                  triangle.Draw();
                  triangle.Draw();
              }).size(),
              6u);
    EXPECT_EQ(triangle.mMade, 1) << "drawing replays the list, it does not record again";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlObjects, DeleteDisplayListDeletesOnce)
{
    Triangle triangle;
    triangle.Init("triangle");
    // Copied first, since the delete sets mList to 0 and the old name is still needed for
    // glIsList.
    const unsigned list = triangle.mList;
    triangle.DeleteDisplayList();
    EXPECT_EQ(triangle.mList, 0u);
    EXPECT_FALSE(glIsList(list));
    EXPECT_TRUE(Feedback([&] { triangle.Draw(); }).empty());

    // A list made by someone else, possibly under the freed name, survives a second call.
    const GLuint other = glGenLists(1);
    glNewList(other, GL_COMPILE);
    glEndList();
    triangle.DeleteDisplayList();
    EXPECT_EQ(triangle.mList, 0u);
    EXPECT_TRUE(glIsList(other));
    glDeleteLists(other, 1);
}

TEST_F(GlObjects, DestroyingAnObjectFreesItsList)
{
    unsigned list = 0;
    {
        // The inner scope runs the destructor while the context is still current, so the list can
        // be queried afterwards.
        Triangle triangle;
        triangle.Init("triangle");
        list = triangle.mList;
    }
    EXPECT_FALSE(glIsList(list));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// One centre and point with the normal expected between them. For "off centre" the difference is
// (3, 4, 0) with length 5, giving (0.6, 0.8, 0). A point at the centre has no direction and must
// give a zero normal instead of a division by zero.
struct VertexCase {
    const char *name;
    CVector3<double> centre;
    CVector3<double> p;
    CVector3<double> normal;
};

TEST_F(GlObjects, SphereVertexEmitsTheUnitNormalFromTheCentre)
{
    const VertexCase cases[] = {
        {"on an axis", {0, 0, 0}, {0, 0, 5}, {0, 0, 1}},
        {"off centre", {1, 2, 3}, {4, 6, 3}, {0.6, 0.8, 0}},
        {"negative", {0, 0, 0}, {-2, 0, 0}, {-1, 0, 0}},
        {"at the centre", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
    };
    for (const VertexCase &c : cases) {
        // Starts at a value no case expects, so an output left unwritten is noticed.
        CVector3<double> normal(9, 9, 9);
        glBegin(GL_POINTS);
        CGL_Object::SetSphereVertex(&c.centre, &c.p, &normal);
        glEnd();
        // GL state may not be queried between glBegin and glEnd, so the normal is read after the
        // point is closed.
        GLfloat current[4];
        glGetFloatv(GL_CURRENT_NORMAL, current);
        EXPECT_NEAR(normal.x, c.normal.x, 1e-12) << c.name;
        EXPECT_NEAR(normal.y, c.normal.y, 1e-12) << c.name;
        EXPECT_NEAR(normal.z, c.normal.z, 1e-12) << c.name;
        // GL returns the normal as floats, hence a wider tolerance than for the double output.
        EXPECT_NEAR(current[0], c.normal.x, 1e-6) << c.name;
        EXPECT_NEAR(current[1], c.normal.y, 1e-6) << c.name;
        EXPECT_NEAR(current[2], c.normal.z, 1e-6) << c.name;

        const CVector3<float> centreF(float(c.centre.x), float(c.centre.y), float(c.centre.z));
        const CVector3<float> pF(float(c.p.x), float(c.p.y), float(c.p.z));
        CVector3<float> normalF;
        glBegin(GL_POINTS);
        CGL_Object::SetSphereVertex(&centreF, &pF, &normalF);
        glEnd();
        EXPECT_NEAR(normalF.x, normal.x, 1e-6) << c.name;
        EXPECT_NEAR(normalF.y, normal.y, 1e-6) << c.name;
        EXPECT_NEAR(normalF.z, normal.z, 1e-6) << c.name;

        // The forms without an out-parameter set the same current normal.
        glNormal3f(7, 7, 7);
        glBegin(GL_POINTS);
        CGL_Object::SetSphereVertex(&centreF, &pF);
        glEnd();
        glGetFloatv(GL_CURRENT_NORMAL, current);
        EXPECT_NEAR(current[1], c.normal.y, 1e-6) << c.name;
        glNormal3f(7, 7, 7);
        glBegin(GL_POINTS);
        CGL_Object::SetSphereVertex(&c.centre, &c.p);
        glEnd();
        glGetFloatv(GL_CURRENT_NORMAL, current);
        EXPECT_NEAR(current[0], c.normal.x, 1e-6) << c.name;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlObjects, SphereVertexEmitsTheVertexItself)
{
    const CVector3<double> centre(0, 0, 0);
    const CVector3<double> p(30, 40, 0);
    // The helper supplies the first corner of a triangle whose other two corners are plain
    // vertices, so its position comes back as fed[0].
    const auto fed = Feedback([&] {
        glBegin(GL_TRIANGLES);
        CGL_Object::SetSphereVertex(&centre, &p);
        glVertex2f(60, 40);
        glVertex2f(30, 80);
        glEnd();
    });
    ASSERT_EQ(fed.size(), 3u);
    EXPECT_FLOAT_EQ(fed[0].x, 30);
    EXPECT_FLOAT_EQ(fed[0].y, 40);
}

// The four distinct corners in the order the strip first names them.
std::vector<FedVertex> Corners(const std::vector<FedVertex> &fed)
{
    std::vector<FedVertex> corners;
    for (const FedVertex &v : fed) {
        bool known = false;
        // Compares position only, exactly. A strip of four arrives as six vertices, two of them
        // repeats, which leaves four.
        for (const FedVertex &c : corners)
            known = known || (c.x == v.x && c.y == v.y);
        if (!known)
            corners.push_back(v);
    }
    return corners;
}

TEST_F(GlObjects, RectStripRunsLeftTopRightTopLeftBottomRightBottom)
{
    // Arguments are left, top, right, bottom. Top 20 is below bottom 60 on screen because window y
    // grows upwards, so "top" here names the field and not the upper edge.
    const CRectT<float> rf(10, 20, 30, 60);
    const CRectT<int> ri(10, 20, 30, 60);
    // Four different values, so a swapped edge shows up in s or t.
    const CRectT<float> tex(0.25f, 0.75f, 0.5f, 0.125f);
    const float expected[4][4] = {
        {10, 20, 0.25f, 0.75f},  // left, top
        {30, 20, 0.5f, 0.75f},   // right, top
        {10, 60, 0.25f, 0.125f}, // left, bottom
        {30, 60, 0.5f, 0.125f},  // right, bottom
    };
    struct Case {
        const char *name;
        std::function<void()> draw;
        bool textured;
    } cases[] = {
        {"float with texture", [&] { CGL_Rect::GlDrawRect(&rf, &tex); }, true},
        {"int with texture", [&] { CGL_Rect::GlDrawRect(&ri, &tex); }, true},
        {"int without texture", [&] { CGL_Rect::GlDrawRect(&ri); }, false},
    };
    for (const Case &c : cases) {
        // Set again for each case, because a textured draw leaves its last corner's coordinate
        // current. The untextured form must report 0.9 throughout, which shows that it sets none.
        glTexCoord2f(0.9f, 0.9f);
        const auto fed = Feedback(c.draw);
        ASSERT_EQ(fed.size(), 6u) << c.name << ": two triangles";
        const auto corners = Corners(fed);
        ASSERT_EQ(corners.size(), 4u) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(corners[size_t(i)].x, expected[i][0]) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(corners[size_t(i)].y, expected[i][1]) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(corners[size_t(i)].s, c.textured ? expected[i][2] : 0.9f) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(corners[size_t(i)].t, c.textured ? expected[i][3] : 0.9f) << c.name << " corner " << i;
        }
    }
}

} // namespace
