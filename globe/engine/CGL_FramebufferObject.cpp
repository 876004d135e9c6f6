/*
 * Lets the engine render into a texture and then draw that texture as a rectangle. Creation
 * allocates the framebuffer, its colour texture and optionally a depth buffer; DrawToFrameBuffer
 * then redirects drawing there and back, and DrawTexture shows the result. A current OpenGL
 * context is needed throughout, and the objects live until DeleteFramebuffer is called.
 */
#include "CGL_FramebufferObject.h"

#include "GlWindowFramebuffer.h"
#include "NGLprimitives.h"
#include "TraceHooks.h"

#include <GL/glew.h>

namespace {

// GLEW's entry points for the current context; false without frame buffer objects.
bool FramebufferFunctions()
{
    // A null function pointer means GLEW has not loaded this entry point yet. The experimental
    // flag must be set before glewInit, which reads it while loading.
    if (!glGenFramebuffers) {
        glewExperimental = GL_TRUE;
        glewInit();
        glGetError(); // glewInit may leave GL_INVALID_ENUM behind
    }
    return glGenFramebuffers && glBindFramebuffer && glFramebufferTexture2D && glGenRenderbuffers;
}

} // namespace

bool CGL_FramebufferObject::CreateFramebufferObject(int width, int height)
{
    return Create(width, height, true, GL_NEAREST, GL_NEAREST);
}

bool CGL_FramebufferObject::CreateFramebufferObjectNoDepth(int width, int height, int minFilter, int magFilter)
{
    return Create(width, height, false, minFilter, magFilter);
}

// Overwrites the stored object names, so an earlier buffer must go through DeleteFramebuffer
// first. When the result is false because the framebuffer is incomplete, the objects still exist
// and need deleting too.
bool CGL_FramebufferObject::Create(int width, int height, bool depth, int minFilter, int magFilter)
{
    if (!FramebufferFunctions()) {
        GlobalDebug("***** CGL_FramebufferObject: no frame buffer objects", TRACE_TEXTURE);
        return false;
    }
    mWidth = width;
    mHeight = height;
    glEnable(GL_TEXTURE_2D);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    if (depth) {
        glGenRenderbuffers(1, &mDepthRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepthRenderbuffer);
        // The depth storage has the same size as the colour texture, so the whole picture can be
        // depth tested.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthRenderbuffer);
    }
    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    // Only level 0 is allocated below, so a minifying filter that uses mipmaps would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    // Restores the framebuffer that GlWindowFramebuffer names, which need not be number 0.
    glBindFramebuffer(GL_FRAMEBUFFER, GlWindowFramebuffer());
    return complete;
}

void CGL_FramebufferObject::DeleteFramebuffer()
{
    if (!FramebufferFunctions())
        return;
    if (mFramebuffer)
        glDeleteFramebuffers(1, &mFramebuffer);
    if (mTexture)
        glDeleteTextures(1, &mTexture);
    // The depth buffer goes too, so a buffer made again at another size leaks nothing.
    if (mDepthRenderbuffer)
        glDeleteRenderbuffers(1, &mDepthRenderbuffer);
    // Zeroed names make a second call harmless and mark the object as empty.
    mFramebuffer = 0;
    mTexture = 0;
    mDepthRenderbuffer = 0;
}

// The viewport is not touched, so the caller has to match it to the target's size in both
// directions.
void CGL_FramebufferObject::DrawToFrameBuffer(bool on) const
{
    if (!FramebufferFunctions())
        return;
    if (on) {
        glEnable(GL_TEXTURE_2D);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, GlWindowFramebuffer());
    }
}

void CGL_FramebufferObject::DrawTexture() const
{
    const CRectT<float> rect(0.0f, 0.0f, float(mWidth), float(mHeight));
    DrawTexture(&rect);
}

void CGL_FramebufferObject::DrawTexture(const CRectT<float> *rect) const
{
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // Filters belong to the texture object, so this replaces those chosen at creation for later
    // uses as well. The texture is still bound on return.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    NGLprimitives::DrawTexture(rect);
}
