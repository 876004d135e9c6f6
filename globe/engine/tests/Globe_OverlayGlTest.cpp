// Drawing around and over the globe: halo scale, fog, the centre cross, the small frame and
// the screen centre.
#include "CG3D_Engine.h"
#include "CGL_Cross.h"
#include "CGL_Halo.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"
#include "GlobeFeedbackTyped.h"
#include "RavaveViewFlags.h"
#include "TraceRecorder.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Checks what the engine draws around and over the globe, by computed values, by GL state and by
// captured vertices. The tests set the engine's distance, tilt and flags directly and call a
// single drawing method; CaptureTyped returns the primitives it sent, whose extent or centre is
// then compared with window pixels. Window size and panel height are global and feed into the
// results, so the fixture sets them before each test. Window has to be called before a capture
// that compares pixels.
class OverlayGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        GlobalSetWindow(1024, 768);
        GlobalSetPanelHeight(100);
        SetGlobalRetinaScaleFactor(1.0f);
        TraceRecorder::setWindowHeight(768);
    }
    void TearDown() override
    {
        GlobalSetPanelHeight(0);
        GlTestContext::TearDown();
    }
    static void Window(int width = 1024, int height = 768)
    {
        // One GL unit becomes one pixel with the origin at the bottom left, so captured
        // coordinates can be compared with window positions directly.
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(0, width, 0, height);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

TEST_F(OverlayGl, HaloScaleAndState)
{
    // Up to 2000 the share is 12800 / distance / 20, above it the divisor is 12. At 2000 that
    // gives 6.4 / 20 + 1 = 1.32, one step further 6.3968 / 12 + 1 = 1.533: the halo jumps there.
    // In the last line a first argument of 30 takes a tenth off the share, 0.9 * 0.64 + 1 = 1.576.
    EXPECT_NEAR(CG3D_Engine::HaloScale(0, 2000), 1.32, 1e-12);
    EXPECT_NEAR(CG3D_Engine::HaloScale(0, 2001), 12800.0 / 2001 / 12 + 1, 1e-12);
    EXPECT_NEAR(CG3D_Engine::HaloScale(0, 2001), 1.533, 1e-3);
    EXPECT_NEAR(CG3D_Engine::HaloScale(30, 1000), (1 - 0.1) * (12.8 / 20) + 1, 1e-12);

    CG3D_Engine engine;
    engine.DrawHalo(); // no halo yet: nothing
    engine.mHalo = std::make_unique<CGL_Halo>();
    engine.mHalo->Init("halo");
    // Switched on beforehand so that the check after drawing shows DrawHalo leaving it off.
    glEnable(GL_DEPTH_TEST);
    engine.DrawHalo();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LEQUAL);
}

TEST_F(OverlayGl, FogByDistanceAndTilt)
{
    CG3D_Engine engine;
    engine.mAbstandErde = 300;
    engine.mTilt = 30;
    engine.DrawFog();
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    float start = 0, end = 0, density = 0;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_DENSITY, &density);
    EXPECT_NEAR(start, 0.0036, 1e-6);
    EXPECT_NEAR(end, 0.036, 1e-6);
    // The tilt gives 30 / 70 * 0.5 = 0.2143 and the distance 1 - 100 / 300 = 0.6667; their product
    // is 0.142857.
    EXPECT_NEAR(density, 30.0 / 70 * 0.5 * (1 - 100.0 / 300), 1e-6);
    EXPECT_NEAR(density, 0.142857, 1e-5);
    engine.mTilt = 0; // no tilt: the fog stays as it was
    engine.DrawFog();
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    // Distance wins over tilt: at 500 the fog is switched off although the tilt is still 0, which
    // at 300 left it alone.
    engine.mAbstandErde = 500;
    engine.DrawFog();
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST_F(OverlayGl, SmallFrameCentreCrossAndScreenCentre)
{
    GlobalSetPanelHeight(0);
    GlobalSetWindow(1200, 800); // aspect 1.5
    CG3D_Engine engine;
    engine.mAbstandErde = 6400;
    Window(1200, 800);
    // At a distance of 6400 the frame is not drawn at all; at half of that it is.
    EXPECT_TRUE(CaptureTyped([&] { engine.DrawSmallFrame(); }, GL_3D).empty());
    engine.mAbstandErde = 3200;
    const auto frame = CaptureTyped([&] { engine.DrawSmallFrame(); }, GL_3D);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto &p : frame)
        for (const auto &v : p.vertices) {
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minY = std::min(minY, v[1]);
            maxY = std::max(maxY, v[1]);
        }
    ASSERT_FALSE(frame.empty());
    // The frame is 40 wide and follows the window's aspect: 40 / 1.5 = 26.67, rounded to 27. Its
    // middle lies 177.5 from the right and 76.5 from the top, and the tolerance of 0.51 allows for
    // half a pixel.
    EXPECT_NEAR((maxX - minX), 40, 0.01);
    EXPECT_NEAR((maxY - minY), 27, 0.01);
    EXPECT_NEAR((minX + maxX) / 2, 1200 - 177.5, 0.51);
    EXPECT_NEAR((minY + maxY) / 2, 800 - 76.5, 0.51);

    GlobalSetWindow(1024, 768);
    GlobalSetPanelHeight(100);
    float x = 0, y = 0;
    engine.GetScreenCenter(&x, &y, true);
    EXPECT_FLOAT_EQ(x, 512);
    // With true, the centre moves down by half the panel, 100 / 2 = 50; with false it is the
    // middle of the whole window, 768 / 2 = 384.
    EXPECT_FLOAT_EQ(y, 384 - 50);
    engine.GetScreenCenter(&x, &y, false);
    EXPECT_FLOAT_EQ(y, 384);

    // The centre cross: nothing without flag 43 or mCenterCrossOn; red at the centre, white after.
    engine.mCross = std::make_unique<CGL_Cross>();
    engine.mCross->Init("cross");
    Window();
    engine.ClrFlag(EG3D_FLAG_CROSS);
    EXPECT_TRUE(CaptureTyped([&] { engine.DrawCenterCross(); }, GL_3D_COLOR).empty());
    engine.SetFlag(EG3D_FLAG_CROSS, true);
    engine.mCenterCrossOn = false;
    EXPECT_TRUE(CaptureTyped([&] { engine.DrawCenterCross(); }, GL_3D_COLOR).empty());
    engine.mCenterCrossOn = true;
    const auto cross = CaptureTyped([&] { engine.DrawCenterCross(); }, GL_3D_COLOR);
    ASSERT_FALSE(cross.empty());
    float cx = 0, cy = 0;
    int n = 0;
    for (const auto &p : cross)
        for (const auto &v : p.vertices) {
            cx += v[0];
            cy += v[1];
            ++n;
            // In GL_3D_COLOR feedback the first three values are the position, so index 3 is red
            // and index 4 green.
            EXPECT_FLOAT_EQ(v[3], 1.0f);
            EXPECT_FLOAT_EQ(v[4], 0.0f);
        }
    // The arms are symmetric, so the mean of all vertices is the centre of the cross.
    EXPECT_NEAR(cx / n, 512, 1.0);
    EXPECT_NEAR(cy / n, 384 - 50, 1.0);
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // Green was 0 in the red cross, so a 1 here shows that the current colour was set back and
    // will not tint what is drawn next.
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
}

} // namespace

TEST_F(OverlayGl, ReferencedPictureIsDrawnMovedWithItsTexture)
{
    CG3D_Engine engine;
    Window();
    STexRef ref;
    ref.mRect.Set(10, 20, 50, 40);
    // The reference has no texture yet, so nothing may be drawn.
    EXPECT_TRUE(CaptureTyped([&] { engine.DrawRefRect(100, 200, ref); }, GL_3D).empty());

    GLuint texture = 0;
    // Only a texture name is needed, no picture: the test looks at the vertices and at which name
    // is bound.
    glGenTextures(1, &texture);
    ref.mTexture = texture;
    const auto quads = CaptureTyped([&] { engine.DrawRefRect(100, 200, ref); }, GL_3D);
    ASSERT_FALSE(quads.empty());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto &p : quads)
        for (const auto &v : p.vertices) {
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minY = std::min(minY, v[1]);
            maxY = std::max(maxY, v[1]);
        }
    // The rectangle's own corners are moved by the given point: x 10 to 50 plus 100 is 110 to 150,
    // y 20 to 40 plus 200 is 220 to 240.
    EXPECT_FLOAT_EQ(minX, 110);
    EXPECT_FLOAT_EQ(maxX, 150);
    EXPECT_FLOAT_EQ(minY, 220);
    EXPECT_FLOAT_EQ(maxY, 240);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), texture);
    // The modelview comes back unmoved.
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // GL stores matrices by column, so elements 12 and 13 are the shift in x and y. A shift left
    // behind would move whatever is drawn afterwards.
    EXPECT_EQ(m[12], 0.0);
    EXPECT_EQ(m[13], 0.0);
    glDeleteTextures(1, &texture);
}
