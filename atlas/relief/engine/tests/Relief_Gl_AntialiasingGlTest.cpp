// The multisampled frame of the 3D pass: what is drawn into it arrives resolved in the
// frame that was bound before, edges with mixed colours.
#include "ReliefGlFixture.h"

#include "CGL_FullscreenAntialiasing.h"

using namespace NMap3D;

namespace {

class Antialiasing : public ReliefGlFixture
{
protected:
    // A white triangle over black whose slanted edge crosses the frame's pixels.
    static void DrawTriangle()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glUseProgram(0);
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(-1.0f, 0.7f);
        glEnd();
    }

    // Pixels that are neither black nor white.
    int MixedPixels() const
    {
        int mixed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int red = Pixel(x, y)[0];
                mixed += red > 8 && red < 247 ? 1 : 0;
            }
        return mixed;
    }
};

TEST_F(Antialiasing, SamplesAreResolvedIntoTheFrameBoundBefore)
{
    CGL_FullscreenAntialiasing fsaa;
    if (!fsaa.InitFSAA(kWidth, kHeight, 4))
        GTEST_SKIP() << "the context has no multisample textures";
    EXPECT_NE(fsaa.mFramebuffer, 0u);
    EXPECT_EQ(fsaa.mFrameWidth, uint32_t(kWidth));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), frame) << "making the frame leaves the caller's bound";

    // Without the multisampled frame the edge is hard.
    DrawTriangle();
    EXPECT_EQ(MixedPixels(), 0);
    Clear();

    fsaa.BindFramebuffer();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), fsaa.mFramebuffer);
    DrawTriangle();
    fsaa.DrawFramebuffer();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), frame);
    EXPECT_EQ(Pixel(2, 2)[0], 255);
    EXPECT_EQ(Pixel(kWidth - 2, kHeight - 2)[0], 0);
    EXPECT_GT(MixedPixels(), kWidth / 2);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Antialiasing, AnImpossibleFrameMakesNothing)
{
    CGL_FullscreenAntialiasing fsaa;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    EXPECT_FALSE(fsaa.InitFSAA(kWidth, kHeight, unsigned(most) + 64));
    NGLerror::clearGlError();
    EXPECT_EQ(fsaa.mFramebuffer, 0u);
    EXPECT_EQ(fsaa.mColorTexture, 0u);
    // Drawing calls on a frame that was never made change nothing.
    fsaa.BindFramebuffer();
    fsaa.DrawFramebuffer();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), frame);
}

} // namespace
