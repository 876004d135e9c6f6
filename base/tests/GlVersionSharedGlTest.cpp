// The driver's OpenGL versions asked through the application's shared context.
#include "NGLVersion.h"

#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>

// Qt's own setter of the shared context; the application object makes it only when the
// sharing attribute was set before it existed, which the tests' main does not do.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

class SharedContext : public testing::Test
{
protected:
    void TearDown() override { qt_gl_set_global_share_context(nullptr); }
};

TEST_F(SharedContext, AnswersAsATemporaryContextAndLeavesTheCurrentOneBound)
{
    const QGLFormat::OpenGLVersionFlags own = NGLVersion::SupportedVersions();
    ASSERT_TRUE(own & QGLFormat::OpenGL_Version_2_1);

    QOpenGLContext shared;
    ASSERT_TRUE(shared.create());
    qt_gl_set_global_share_context(&shared);
    QOpenGLContext working;
    ASSERT_TRUE(working.create());
    QOffscreenSurface surface;
    surface.create();
    ASSERT_TRUE(working.makeCurrent(&surface));

    EXPECT_EQ(NGLVersion::SupportedVersions(), own);
    EXPECT_EQ(QOpenGLContext::currentContext(), &working);
    EXPECT_EQ(working.surface(), &surface);
    working.doneCurrent();
    EXPECT_EQ(NGLVersion::SupportedVersions(), own);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST_F(SharedContext, AGivenContextAnswersInsteadOfTheSharedOne)
{
    const QGLFormat::OpenGLVersionFlags own = NGLVersion::SupportedVersions();
    ASSERT_TRUE(own & QGLFormat::OpenGL_Version_2_1);
    QOpenGLContext never; // the shared one cannot answer: only the given context is asked
    qt_gl_set_global_share_context(&never);
    QOpenGLContext window;
    ASSERT_TRUE(window.create());
    EXPECT_EQ(NGLVersion::SupportedVersions(&window), own);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    QOpenGLContext broken;
    EXPECT_EQ(NGLVersion::SupportedVersions(&broken), QGLFormat::OpenGL_Version_None);
}

TEST_F(SharedContext, ThatCouldNotBeMadeMeansNoOpenGL)
{
    QOpenGLContext never; // never created, as when the application's attempt failed
    qt_gl_set_global_share_context(&never);
    EXPECT_EQ(NGLVersion::SupportedVersions(), QGLFormat::OpenGL_Version_None);
}

} // namespace
