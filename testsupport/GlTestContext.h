#pragma once

#include <gtest/gtest.h>

#include <memory>

// Declared only: Qt's context header brings its own OpenGL header, which clashes with
// GLEW's in the many tests that include glew.h first.
class QOffscreenSurface;
class QOpenGLContext;

// A current OpenGL 2.1+ compatibility context for tests of the OpenGL helpers, sharing its
// objects with the application's context (Qt::AA_ShareOpenGLContexts, which the test main
// sets for gl tests). Tests derive their fixture from it; SetUp fails the test when no
// such context can be made.
class GlTestContext : public ::testing::Test
{
protected:
    GlTestContext();
    ~GlTestContext() override;

    void SetUp() override;
    void TearDown() override;

    QOpenGLContext *context() const { return m_context.get(); }

private:
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
};
