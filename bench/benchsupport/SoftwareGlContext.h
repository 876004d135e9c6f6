#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QtGlobal>

#include <cstdio>

// Mesa's software renderer on the X display, as in the gl tests, with two threads. Call it
// before the application object is made; settings already in the environment stay.
inline void useSoftwareGl()
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("LIBGL_ALWAYS_SOFTWARE"))
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "xcb_glx");
    if (qEnvironmentVariableIsEmpty("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "2");
}

// An OpenGL 2.1 context with a depth buffer, current on an offscreen surface, for the
// benchmarks that draw the globe.
class SoftwareGlContext
{
public:
    // False, with a word on stderr, when there is no display with OpenGL.
    bool makeCurrent()
    {
        QSurfaceFormat format;
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        mSurface.setFormat(format);
        mSurface.create();
        mContext.setFormat(format);
        if (mContext.create() && mContext.makeCurrent(&mSurface))
            return true;
        std::fprintf(stderr, "no OpenGL context (run under xvfb-run)\n");
        return false;
    }

private:
    QOffscreenSurface mSurface;
    QOpenGLContext mContext;
};
