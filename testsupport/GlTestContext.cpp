#include "GlTestContext.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

GlTestContext::GlTestContext() = default;

GlTestContext::~GlTestContext() = default;

void GlTestContext::SetUp()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);

    m_context = std::make_unique<QOpenGLContext>();
    m_context->setFormat(format);
    ASSERT_TRUE(m_context->create()) << "no OpenGL context (is the test running under Xvfb?)";

    m_surface = std::make_unique<QOffscreenSurface>();
    m_surface->setFormat(m_context->format());
    m_surface->create();
    ASSERT_TRUE(m_surface->isValid());
    ASSERT_TRUE(m_context->makeCurrent(m_surface.get()));
}

void GlTestContext::TearDown()
{
    if (m_context)
        m_context->doneCurrent();
    m_context.reset();
    m_surface.reset();
}
