#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include <memory>

// A current OpenGL 2.1+ compatibility context for tests of the OpenGL helpers.
// Tests derive their fixture from it; SetUp fails the test when no context can be made.
class GlTestContext : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QOpenGLContext *context() const { return m_context.get(); }

private:
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
};
