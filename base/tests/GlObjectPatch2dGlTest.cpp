/*
 * Draws small textured patches into an offscreen framebuffer and checks single pixels inside and
 * just outside the expected area. A patch's mY counts down from the window's top while
 * glReadPixels counts up from the bottom, so expected rows come from window height minus patch
 * height minus mY. That height is shared state held by TraceRecorder, and the fixture sets it to
 * the framebuffer height before each test.
 */
#include "CDataRect.h"
#include "CGL_Patch2d.h"
#include "GlTestContext.h"
#include "TraceRecorder.h"

#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <array>
#include <memory>

namespace {

using Rgb = std::array<int, 3>;

constexpr int kFrameWidth = 16;
// Used for both the framebuffer and the window height, so converted rows land on the rows that are
// read back.
constexpr int kFrameHeight = 768;
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kGreen{0, 255, 0};
// Must match the clear colour in SetUp.
const Rgb kBackground{0, 0, 0};

class Patch2d : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        // Set for each test, since the height outlives a fixture and the last test changes it to
        // 600.
        TraceRecorder::setWindowHeight(float(kFrameHeight));
        mFrame = std::make_unique<QOpenGLFramebufferObject>(kFrameWidth, kFrameHeight);
        // A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(mFrame->bind());
        glViewport(0, 0, kFrameWidth, kFrameHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kFrameWidth, 0, kFrameHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // White leaves texture colours unchanged under GL's default modulation.
        glColor3f(1, 1, 1);
    }

    void TearDown() override
    {
        // The framebuffer is released before the base class tears down, while its context still
        // exists; as a plain member it would go later.
        mFrame.reset();
        GlTestContext::TearDown();
    }

    // A 2 x 2 texture: top row red, bottom row blue.
    void LoadTwoRowTexture(CGL_Patch2d &patch)
    {
        // Two pixels of three bytes per row, the red row first.
        unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
        CDataRect picture;
        picture.mWidth = 2;
        picture.mHeight = 2;
        picture.mBits = 24;
        picture.mData = pixels;
        // Nearest filtering and edge clamping keep the two rows from mixing, so pixels can be
        // compared exactly.
        const STextureParams nearest{GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, 0, 0};
        ASSERT_TRUE(patch.mTexture.LoadTexture(&picture, &nearest));
        // Detaches the stack array, which picture does not own, before picture is destroyed.
        picture.mData = nullptr;
    }

    // Pixel in OpenGL window coordinates (y upwards).
    static Rgb Pixel(int x, int y)
    {
        // Reads RGBA, so one pixel fills exactly four bytes; alpha is then dropped.
        unsigned char p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};

TEST_F(Patch2d, NewPatchShowsTheTextureTopRowAtTheTop)
{
    CGL_Patch2d patch;
    EXPECT_EQ(patch.mTexRect, CRectT<float>(0, 1, 1, 0));
    LoadTwoRowTexture(patch);
    patch.mX = 4;
    patch.mY = 10; // below the window's top
    patch.Draw();
    // The test set no size, so the patch has taken the texture's.
    EXPECT_EQ(patch.mWidth, 2);
    EXPECT_EQ(patch.mHeight, 2);

    // The quad covers rows 768 - 2 - 10 = 756 and 757, columns 4 and 5.
    EXPECT_EQ(Pixel(4, 757), kRed);
    EXPECT_EQ(Pixel(5, 757), kRed);
    EXPECT_EQ(Pixel(4, 756), kBlue);
    EXPECT_EQ(Pixel(5, 756), kBlue);
    // One pixel beyond each of the four sides must be untouched.
    EXPECT_EQ(Pixel(4, 758), kBackground);
    EXPECT_EQ(Pixel(4, 755), kBackground);
    EXPECT_EQ(Pixel(3, 757), kBackground);
    EXPECT_EQ(Pixel(6, 756), kBackground);

    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), patch.mTexture.mTexId) << "Draw leaves its texture bound";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Patch2d, DrawRotTurnsAboutTheLowerLeftPointAndRestoresTheMatrix)
{
    CGL_Patch2d patch;
    LoadTwoRowTexture(patch);
    patch.mWidth = 2;
    patch.mHeight = 2;
    patch.mX = 4;
    patch.mY = 10;
    glTranslatef(0.5f, 0, 0); // a model-view matrix of the caller's, kept
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    // The first rotation is drawn without the caller's translation, so the pixel positions below
    // hold.
    glLoadIdentity();
    // The quad reaches one unit to each side of the point, so a half turn covers the same four
    // pixels with the rows swapped.
    patch.DrawRot(180);
    // Centred on (4, 756): rows 755 and 756, columns 3 and 4, turned upside down.
    EXPECT_EQ(Pixel(3, 755), kRed);
    EXPECT_EQ(Pixel(4, 755), kRed);
    EXPECT_EQ(Pixel(3, 756), kBlue);
    EXPECT_EQ(Pixel(4, 756), kBlue);
    EXPECT_EQ(Pixel(5, 756), kBackground);

    glLoadMatrixf(before);
    patch.DrawRot(0);
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    // Compared exactly, so the matrix has to come back as it was, without rounding.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], before[i]) << "m" << i;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Starts at -1, so a 0 can only come from GL. Unlike Draw, DrawRot leaves no texture bound.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(Patch2d, UntexturedAndScaledDrawing)
{
    CGL_Patch2d patch;
    LoadTwoRowTexture(patch);
    patch.mX = 2;
    patch.mY = 100;
    // DrawNoTex takes the current colour even though the patch has a texture loaded.
    glColor3f(0, 1, 0);
    patch.DrawNoTex(3, 4); // rows 768 - 4 - 100 = 664 to 667, columns 2 to 4
    EXPECT_EQ(Pixel(2, 664), kGreen);
    EXPECT_EQ(Pixel(4, 667), kGreen);
    EXPECT_EQ(Pixel(5, 667), kBackground);
    EXPECT_EQ(Pixel(2, 668), kBackground);
    EXPECT_EQ(Pixel(2, 663), kBackground);

    // Corners in window coordinates, in either order: the top row of the texture on top.
    glColor3f(1, 1, 1);
    // The area is columns 8 to 11 and rows 300 to 303, so each texel covers 2 x 2 pixels and
    // column 12 is the first one outside.
    patch.DrawScaled(12, 304, 8, 300);
    EXPECT_EQ(Pixel(8, 303), kRed);
    EXPECT_EQ(Pixel(11, 302), kRed);
    EXPECT_EQ(Pixel(8, 301), kBlue);
    EXPECT_EQ(Pixel(11, 300), kBlue);
    EXPECT_EQ(Pixel(12, 300), kBackground);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Patch2d, TexRectAndWindowYConversion)
{
    CGL_Patch2d patch;
    // Only the size matters here, so no image is loaded.
    patch.mTexture.mWidth = 256;
    patch.mTexture.mHeight = 128;
    // Pixel edges are divided by the texture size: 64 / 256 = 0.25, 32 / 128 = 0.25, 128 / 256 =
    // 0.5 and 96 / 128 = 0.75. The patch size is the difference of the edges, 64 by 64.
    patch.SetTexRect(64, 32, 128, 96);
    EXPECT_EQ(patch.mWidth, 64);
    EXPECT_EQ(patch.mHeight, 64);
    EXPECT_EQ(patch.mTexRect, CRectT<float>(0.25f, 0.25f, 0.5f, 0.75f));

    // 768 - 10 - 20 = 738.
    EXPECT_EQ(patch.TransformY(10, 20), 738);
    EXPECT_EQ(patch.TransformY(0, 768), 0);
    // The new height takes effect on the next call: 600 - 10 - 20 = 570.
    TraceRecorder::setWindowHeight(600);
    EXPECT_EQ(patch.TransformY(10, 20), 570);
}

} // namespace
