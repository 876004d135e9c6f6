/*
 * Prepares OpenGL drawing without a window in three steps that build on each other: the
 * environment for Mesa and Qt's X platform, a context current on an offscreen surface, and a
 * framebuffer object bound as the target. Qt chooses its platform while the application object is
 * constructed, so the variables come first; the framebuffer object needs the current context from
 * its creation to its deletion.
 */
#include "SoftwareGlContext.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <QtGlobal>

#include <cstdio>

void useSoftwareGl()
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // An empty value counts as unset and is replaced.
    if (qEnvironmentVariableIsEmpty("LIBGL_ALWAYS_SOFTWARE"))
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "xcb_glx");
    if (qEnvironmentVariableIsEmpty("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "2");
}

SoftwareGlContext::SoftwareGlContext()
    : mSurface(std::make_unique<QOffscreenSurface>()), mContext(std::make_unique<QOpenGLContext>())
{
}

// Defined here because deleting through the unique_ptr members needs the complete Qt types; the
// context, declared last, goes before its surface.
SoftwareGlContext::~SoftwareGlContext() = default;

bool SoftwareGlContext::makeCurrent()
{
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    mSurface->setFormat(format);
    mSurface->create();
    mContext->setFormat(format);
    if (mContext->create() && mContext->makeCurrent(mSurface.get()))
        return true;
    std::fprintf(stderr, "no OpenGL context (run under xvfb-run)\n");
    return false;
}

OffscreenFrame::OffscreenFrame(int width, int height, Buffers buffers)
    : mFrame(std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                         buffers == Depth
                                                             ? QOpenGLFramebufferObject::Depth
                                                             : QOpenGLFramebufferObject::CombinedDepthStencil))
{
    mFrame->bind();
}

OffscreenFrame::~OffscreenFrame()
{
    mFrame->release();
}
