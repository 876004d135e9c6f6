/*
 * Gives GL tests a square off-screen frame, fixed views and pixel read-back. SetUpFrame comes
 * first, since the views and Frame use the size it stores. SetGlobeView only fills the record;
 * LoadGlobeView then hands its matrices to OpenGL.
 */
#include "GlobeViewFrame.h"

#include "GlobalMetrics.h"
#include "SRavaveParams.h"

#include <GL/gl.h>

void GlobeViewFrame::SetUpFrame(int size)
{
    mSize = size;
    mFrame = std::make_unique<QOpenGLFramebufferObject>(size, size, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(mFrame->bind());
    glViewport(0, 0, size, size);
    SetGlobalRetinaScaleFactor(1.0f);
    ClearFrame();
}

void GlobeViewFrame::TearDown()
{
    // Deleting the frame buffer needs its OpenGL context, so it goes before the base class's
    // teardown.
    mFrame.reset();
    SetGlobalRetinaScaleFactor(2.0f);
    GlTestContext::TearDown();
}

void GlobeViewFrame::SetGlobeView(SRavaveParams *params) const
{
    // Stored column by column: x = 5 gives 0.2 * 5 = 1, the frame's edge. Depth becomes 1 - 0.02
    // z, which puts z = 0 on the far plane and z = 100 on the near one.
    const double ortho[16] = {0.2, 0, 0, 0, 0, 0.2, 0, 0, 0, 0, -0.02, 0, 0, 0, 1, 1};
    for (int i = 0; i < 16; ++i) {
        params->mProjection[i] = ortho[i];
        params->mModelview[i] = i % 5 == 0 ? 1.0 : 0.0;
    }
    params->mViewport[0] = params->mViewport[1] = 0;
    params->mViewport[2] = params->mViewport[3] = mSize;
    params->mProfileScale = 1.0f;
}

void GlobeViewFrame::LoadGlobeView(const SRavaveParams &params)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(params.mProjection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(params.mModelview);
}

void GlobeViewFrame::LoadWindowView() const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, mSize, 0, mSize, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlobeViewFrame::ClearFrame(float grey) const
{
    glClearColor(grey, grey, grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GlobeViewFrame::Rgb GlobeViewFrame::Pixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

std::vector<unsigned char> GlobeViewFrame::Frame() const
{
    std::vector<unsigned char> pixels(size_t(mSize) * mSize * 4);
    glReadPixels(0, 0, mSize, mSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
