/*
 * Gives a GL test a frame buffer of known size and a log file it can read back. SetUp brings up
 * the context, loads the entry points, starts the log and then makes the frame; a test draws, and
 * reads the result through Pixel, Frame or Log. The frame's names and size are shared state that
 * MakeFrame replaces, so reads after it use the new size.
 */
#pragma once

// GLEW must come before any other GL header, Qt's included.
#include <GL/glew.h>

#include "GlTestContext.h"
#include "NGLerror.h"
#include "NGlobalLog.h"

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A current GL context with a frame buffer of w x h RGBA pixels and depth to draw into,
// and the relief log switched on into a temporary file.
class ReliefGlFixture : public GlTestContext
{
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override
    {
        GlTestContext::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before any GL call.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(NMap3D::NGLerror::InitEntryPoints());
        logPath = logDir.filePath("debug_maplib3d.txt").toStdString();
        NMap3D::NGlobalLog::SetLogFile(logPath);
        NMap3D::NGlobalLog::SetEnabled(true);
        MakeFrame(kWidth, kHeight);
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early; frame is then still 0 and there is
        // nothing to delete.
        if (frame) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &frame);
            glDeleteRenderbuffers(2, buffers);
        }
        NMap3D::NGlobalLog::SetEnabled(false);
        NMap3D::NGlobalLog::SetLogFile(std::string());
        GlTestContext::TearDown();
    }

    // May be called again for another size: the old objects go first, and the new frame stays
    // bound.
    void MakeFrame(int w, int h)
    {
        if (frame) {
            glDeleteFramebuffers(1, &frame);
            glDeleteRenderbuffers(2, buffers);
        }
        frameWidth = w;
        frameHeight = h;
        glGenFramebuffers(1, &frame);
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, w, h);
    }

    void Clear(float grey = 0.0f, float alpha = 0.0f)
    {
        glClearColor(grey, grey, grey, alpha);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // RGBA of the pixel at (x, y), y from the bottom.
    std::vector<unsigned char> Pixel(int x, int y) const
    {
        std::vector<unsigned char> p(4);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    // The whole frame, rows from the bottom.
    std::vector<unsigned char> Frame() const
    {
        // Four bytes a pixel make each row a multiple of GL's default pack alignment of 4, so no
        // padding needs room.
        std::vector<unsigned char> p(std::size_t(frameWidth) * frameHeight * 4);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    std::string Log() const
    {
        std::ifstream in(logPath);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    QTemporaryDir logDir;
    std::string logPath;
    GLuint frame = 0;
    GLuint buffers[2] = { 0, 0 };
    int frameWidth = 0;
    int frameHeight = 0;
};
