/*
 * Renders a 3D pass into a private multisampled framebuffer, then resolves it into whichever
 * framebuffer was bound before. InitFSAA makes the targets for one size, BindFramebuffer remembers
 * the current binding and redirects drawing, and DrawFramebuffer blits the colour back and
 * restores that binding. After a failed InitFSAA mFramebuffer is 0 and both drawing steps return
 * at once, so the scene goes straight into the current frame.
 */
#include "CGL_FullscreenAntialiasing.h"

#include "NGLerror.h"

#include <GL/glew.h>

namespace NMap3D {

CGL_FullscreenAntialiasing::~CGL_FullscreenAntialiasing()
{
    // If anything was made, the context that made it must still be current here; an object that
    // was never initialised makes no GL call.
    Release();
}

void CGL_FullscreenAntialiasing::Release()
{
    if (mFramebuffer && glDeleteFramebuffers)
        glDeleteFramebuffers(1, &mFramebuffer);
    if (mDepthTexture)
        glDeleteTextures(1, &mDepthTexture);
    if (mColorTexture)
        glDeleteTextures(1, &mColorTexture);
    mFramebuffer = mDepthTexture = mColorTexture = 0;
}

bool CGL_FullscreenAntialiasing::InitFSAA(unsigned width, unsigned height, unsigned samples)
{
    // Dropping the old objects first lets a resize call this again without leaking them.
    Release();
    if (!NGLerror::InitEntryPoints() || !glTexImage2DMultisample || !glGenFramebuffers || !glBlitFramebuffer)
        return false;
    mFrameWidth = width;
    mFrameHeight = height;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    glGenTextures(1, &mColorTexture);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, mColorTexture);
    // Both attachments take the same sample count and fixed sample locations, since a mismatch
    // makes the framebuffer incomplete.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, GLsizei(samples), GL_RGBA8, GLsizei(width), GLsizei(height),
                            GL_TRUE);
    glGenTextures(1, &mDepthTexture);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, mDepthTexture);
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, GLsizei(samples), GL_DEPTH_COMPONENT, GLsizei(width),
                            GLsizei(height), GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);

    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, mColorTexture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D_MULTISAMPLE, mDepthTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    NGLerror::checkGlError("CGL_FullscreenAntialiasing::InitFSAA");
    if (!complete)
        Release();
    return complete;
}

void CGL_FullscreenAntialiasing::BindFramebuffer()
{
    if (!mFramebuffer)
        return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // A second call before DrawFramebuffer would record mFramebuffer itself as the target, so the
    // two calls must alternate.
    mTarget = unsigned(previous);
    glEnable(GL_MULTISAMPLE);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
}

void CGL_FullscreenAntialiasing::DrawFramebuffer()
{
    if (!mFramebuffer)
        return;
    glDisable(GL_MULTISAMPLE);
    // The target is bound before glDrawBuffer, which changes the framebuffer currently bound for
    // drawing.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mTarget);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    // The window's own frame is drawn through its back buffer; another frame has only its
    // colour attachment.
    glDrawBuffer(mTarget == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    // A multisample resolve needs source and destination rectangles of equal size, so the picture
    // lands unscaled at the target's lower left corner.
    const GLint w = GLint(mFrameWidth), h = GLint(mFrameHeight);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, mTarget);
    NGLerror::checkGlError("CGL_FullscreenAntialiasing::DrawFramebuffer");
}

} // namespace NMap3D
