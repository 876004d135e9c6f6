// Labels on the globe drawn through OpenGL: the pick colour, the outlines of a selected
// label and of a selected character.
#include "GlTestContext.h"
#include "GlobeFeedbackTyped.h"
#include "TextFixture.h"

#include <QOpenGLFramebufferObject>

#include <GL/glu.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// Width and height are equal, which matches the aspect ratio of 1 given to gluPerspective.
constexpr int kSize = 200;

// Draws labels into an off-screen frame with a fixed camera, so that pixels and feedback lines can
// be compared with corners projected by Window.
class TextGl : public GlTestContext, public TextFixture
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        mFrame = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(mFrame->bind());
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(30, 1, 1, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The globe's radius is 25, so its nearest point (-25, 0, 0) lies 50 units ahead, well
        // inside the clipping range of 1 to 200.
        gluLookAt(-75, 0, 0, 0, 0, 0, 0, 1, 0); // looking at longitude 0, latitude 0
        // Lighting or a bound texture would alter the plain colours that the tests compare.
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Uses the matrices current at the time of the call. The result counts y from the bottom, as
    // glReadPixels does, so no flip is needed.
    std::vector<double> Window(const CVector3<double> &p)
    {
        double m[16], pr[16];
        int v[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, v);
        double x, y, z;
        gluProject(p.x, p.y, p.z, m, pr, v, &x, &y, &z);
        return {x, y};
    }

    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};

} // namespace

TEST_F(TextGl, PickPassFillsTheQuadsInTheLabelsColour)
{
    CGL_TextString label;
    Make(label, "AB", -5, 5, 0.5);
    label.mId = 104242;
    label.mSelColor.Set(1, 151, 50);
    label.DrawColorRect();
    const CGL_TextChar &c = label.mChars[0];
    // Corners 0 and 3 lie diagonally opposite, so half their sum is the middle of the quad, away
    // from its edges.
    const CVector3<double> middle = (c.mVertex[0] + c.mVertex[3]);
    const std::vector<double> w = Window(CVector3<double>(middle.x / 2, middle.y / 2, middle.z / 2));
    unsigned char p[4] = {};
    glReadPixels(int(w[0]), int(w[1]), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    // The match must be exact, because one step in a channel would stand for a different id.
    EXPECT_EQ(int(p[0]), 1);
    EXPECT_EQ(int(p[1]), 151);
    EXPECT_EQ(int(p[2]), 50);
}

TEST_F(TextGl, SelectedLabelsAndCharactersAreOutlinedInGreen)
{
    CGL_TextString label;
    Make(label, "AB", -5, 5, 0.5);
    label.mState |= CGL_TextString::kSelectedString;
    auto lines = CaptureTyped([&] { label.Draw(); }, GL_3D_COLOR);
    int green = 0;
    for (const GlobeFeedbackPrimitive &p : lines)
        if (p.kind == GlobeFeedbackPrimitive::Line || p.kind == GlobeFeedbackPrimitive::LineReset) {
            // With GL_3D_COLOR a vertex is x, y, z, red, green, blue, alpha, so index 3 is red and
            // 4 is green.
            EXPECT_EQ(p.vertices[0][3], 0.0f);
            EXPECT_EQ(p.vertices[0][4], 1.0f);
            ++green;
        }
    EXPECT_EQ(green, 2 * 2 + 2); // the outline of GetVertList: 2 n + 2 corners, closed
    // Drawing must leave the current colour white again, or whatever is drawn next would be tinted
    // green.
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);

    // A selected character: its outline runs through corners 0, 1, 3, 2.
    label.mState = 0;
    label.mChars[1].mFlags |= CGL_TextChar::kSelected;
    lines = CaptureTyped([&] { label.Draw(); }, GL_3D);
    std::vector<std::vector<long>> ends;
    for (const GlobeFeedbackPrimitive &p : lines)
        if (p.kind == GlobeFeedbackPrimitive::Line || p.kind == GlobeFeedbackPrimitive::LineReset)
            ends.push_back({std::lround(p.vertices[0][0] * 10), std::lround(p.vertices[0][1] * 10)});
    // This has to stop the test on failure, since the loop below indexes four entries.
    ASSERT_EQ(ends.size(), 4u);
    const CGL_TextChar &c = label.mChars[1];
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const std::vector<double> w = Window(c.mVertex[order[i]]);
        EXPECT_NEAR(ends[size_t(i)][0], w[0] * 10, 2) << i;
        EXPECT_NEAR(ends[size_t(i)][1], w[1] * 10, 2) << i;
    }
}
