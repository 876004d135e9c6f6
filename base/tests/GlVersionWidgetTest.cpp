// The driver's OpenGL versions asked where there may be no OpenGL at all (offscreen).
#include "NGLVersion.h"

#include <gtest/gtest.h>

#include <QOpenGLContext>

TEST(GlVersion, AskingWithoutAContextSaysNoneInsteadOfCrashing)
{
    const QGLFormat::OpenGLVersionFlags versions = NGLVersion::SupportedVersions();
    QOpenGLContext probe;
    if (probe.create())
        EXPECT_TRUE(versions & QGLFormat::OpenGL_Version_1_1);
    else
        EXPECT_EQ(versions, QGLFormat::OpenGL_Version_None);
}
