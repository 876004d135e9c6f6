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

    // Shared with the application's context, as every context of the atlas program is: an
    // object the code under test keeps for the whole process (a font's texture) outlives the
    // test whose context made it, and the next test draws with it.
    QOpenGLContext *applicationContext = QOpenGLContext::globalShareContext();
    ASSERT_NE(applicationContext, nullptr)
        << "no shared context: the test program must set Qt::AA_ShareOpenGLContexts before its QApplication";

    m_context = std::make_unique<QOpenGLContext>();
    m_context->setFormat(format);
    m_context->setShareContext(applicationContext);
    ASSERT_TRUE(m_context->create()) << "no OpenGL context (is the test running under Xvfb?)";
    ASSERT_EQ(m_context->shareContext(), applicationContext) << "the context does not share the application's";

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
