#pragma once

#include <cstdint>

namespace NMap3D {

// A multisampled frame of its own for the 3D pass: drawing goes into it between
// BindFramebuffer and DrawFramebuffer, which resolves the samples into the frame that was
// bound before. Needs multisample textures and frame-buffer blits (OpenGL 3.2); InitFSAA
// says when the context has none.
class CGL_FullscreenAntialiasing
{
public:
    CGL_FullscreenAntialiasing() = default;
    ~CGL_FullscreenAntialiasing();
    CGL_FullscreenAntialiasing(const CGL_FullscreenAntialiasing &) = delete;
    CGL_FullscreenAntialiasing &operator=(const CGL_FullscreenAntialiasing &) = delete;

    // Makes the colour and depth targets of width x height with `samples` samples each and
    // the frame buffer that holds them. False, with nothing made, when the context cannot
    // or the frame is incomplete.
    bool InitFSAA(unsigned width, unsigned height, unsigned samples);
    // Sends the following drawing into the multisampled frame, remembering the frame that
    // was bound (the window's, or the frame of an offscreen widget).
    void BindFramebuffer();
    // Resolves the samples into the remembered frame, colour only, and binds it again.
    void DrawFramebuffer();

    unsigned mColorTexture = 0;
    unsigned mDepthTexture = 0;
    unsigned mFramebuffer = 0;
    uint32_t mFrameWidth = 0;
    uint32_t mFrameHeight = 0;

private:
    void Release();

    unsigned mTarget = 0;
};

} // namespace NMap3D
