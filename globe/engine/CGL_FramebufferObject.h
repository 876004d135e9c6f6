#pragma once

#include "CRectT.h"

// An off-screen frame buffer whose colour goes into an RGBA texture, with or without a
// depth buffer. "The window" is the current context's own frame buffer, so the object
// works under any kind of GL widget. Needs a current context with frame buffer objects.
struct CGL_FramebufferObject {
    unsigned mFramebuffer = 0;
    int mWidth = 0;
    int mHeight = 0;
    unsigned mDepthRenderbuffer = 0;
    unsigned mTexture = 0;

    // With a 16-bit depth buffer; the colour texture filters nearest.
    bool CreateFramebufferObject(int width, int height);
    bool CreateFramebufferObjectNoDepth(int width, int height, int minFilter, int magFilter);
    // Deletes frame buffer, texture and depth buffer.
    void DeleteFramebuffer();
    // On: drawing goes into the texture; off: into the window again.
    void DrawToFrameBuffer(bool on) const;
    // The texture over (0, 0) - (mWidth, mHeight), or over a rectangle.
    void DrawTexture() const;
    void DrawTexture(const CRectT<float> *rect) const;

private:
    bool Create(int width, int height, bool depth, int minFilter, int magFilter);
};
