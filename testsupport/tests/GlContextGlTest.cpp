#include "GlTestContext.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

using GlContext = GlTestContext;

TEST_F(GlContext, IsCurrentAndAtLeastVersion21)
{
    ASSERT_EQ(QOpenGLContext::currentContext(), context());
    const QPair<int, int> version = context()->format().version();
    EXPECT_GE(version.first * 10 + version.second, 21);

    // A cleared framebuffer reads back the clear colour: the context really draws.
    QOpenGLFunctions *gl = context()->functions();
    gl->glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {0, 0, 0, 0};
    gl->glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
}

// What an object kept for the whole process meets: the test that made it is over, its
// context gone, and the next test's context draws with it.
TEST_F(GlContext, AnObjectOutlivesTheTestWhoseContextMadeIt)
{
    QOpenGLFunctions *gl = context()->functions();
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char red[4] = {255, 0, 0, 255};
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
    ASSERT_TRUE(gl->glIsTexture(texture));

    TearDown();
    SetUp();
    ASSERT_FALSE(HasFatalFailure());
    gl = context()->functions();
    EXPECT_TRUE(gl->glIsTexture(texture));
    gl->glDeleteTextures(1, &texture);
}
