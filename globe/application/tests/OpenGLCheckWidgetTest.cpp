// The OpenGL check on a platform that may have no OpenGL at all (offscreen).
#include "COpenGLVersionCheck.h"

#include <gtest/gtest.h>

TEST(OpenGLCheckTest, AskingWithoutOpenGLDoesNotTakeTheProgramDown)
{
    const QGLFormat::OpenGLVersionFlags versions = COpenGLVersionCheck::SupportedVersions();
    if (!QGLFormat::hasOpenGL()) {
        EXPECT_EQ(versions, QGLFormat::OpenGL_Version_None);
    }
    // Whatever was found, the answer is one of the two refusal texts or a start.
    const QString text = COpenGLVersionCheck::RefusalText(versions);
    EXPECT_TRUE(text.isEmpty() || text.startsWith(QStringLiteral("Für diese Anwendung")));
}
