#pragma once

#include <memory>

// Declared only: Qt's context and frame buffer headers bring their own OpenGL header, which
// clashes with GLEW's in the benchmarks that include glew.h first.
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

// Mesa's software renderer on the X display, as in the gl tests, with two threads. Call it
// before the application object is made; settings already in the environment stay.
void useSoftwareGl();

// An OpenGL 2.1 context with a depth buffer, current on an offscreen surface, for the
// benchmarks that draw the globe.
class SoftwareGlContext
{
public:
    SoftwareGlContext();
    ~SoftwareGlContext();

    // False, with a word on stderr, when there is no display with OpenGL.
    bool makeCurrent();

private:
    std::unique_ptr<QOffscreenSurface> mSurface;
    std::unique_ptr<QOpenGLContext> mContext;
};

// A frame buffer of the current context, bound from construction to destruction: what the
// benchmarks draw into instead of a window.
class OffscreenFrame
{
public:
    enum Buffers { Depth, DepthStencil };
    OffscreenFrame(int width, int height, Buffers buffers);
    ~OffscreenFrame();

private:
    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};
