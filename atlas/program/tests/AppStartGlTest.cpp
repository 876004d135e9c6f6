#include "VLApplication.h"

#include <gtest/gtest.h>

#include <QGLFormat>

// The driver of this machine's OpenGL (Mesa under Xvfb) offers what the program needs.
TEST(AppStartGl, RealProbeFindsOpenGL21)
{
    const QGLFormat::OpenGLVersionFlags flags = QGLFormat::openGLVersionFlags();
    EXPECT_TRUE(flags & QGLFormat::OpenGL_Version_2_1);
    const QString version = VLApplication::openGLVersion(flags);
    EXPECT_FALSE(version.isEmpty());
    EXPECT_GE(version.left(3).toDouble(), 2.1) << version.toStdString();
}
