#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// An OpenGL 2.1 compatibility context, current on an offscreen surface from construction:
// what the renderers' fixed-function drawing needs to paint into a frame buffer object
// without a window.
class OffscreenGlContext
{
public:
    // `depthBits` 0 asks for no depth buffer.
    explicit OffscreenGlContext(int depthBits = 0);

    // False when there is no OpenGL (no display): nothing can be drawn then.
    bool isCurrent() const { return m_current; }
    void doneCurrent() { m_context.doneCurrent(); }

private:
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    bool m_current = false;
};
