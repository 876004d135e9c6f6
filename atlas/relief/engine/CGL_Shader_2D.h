#pragma once

#include "CGL_VertexBufferObject2D.h"

namespace NMap3D {

// The overlay-text program: window pixels from the lower left corner, one textured quad
// at a time through its own small buffer.
class CGL_Shader_2D
{
public:
    bool InitShader(const char *vertexSource, const char *fragmentSource);
    void Use() const;
    void Unuse() const {}
    void SetViewport(int width, int height);
    void DrawQuad(float x0, float y0, float x1, float y1) const;
    // Uploads the quad with its texture coordinates anew and draws it as a fan.
    void DrawTextureQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1) const;

    int mAttribVertex = -1;
    int mAttribTextureCoord = -1;
    int mUniformSampler = -1;
    int mUniformWindowWidth = -1;
    int mUniformWindowHeight = -1;
    int mUniformPos = -1;
    // Reloaded for every quad, hence mutable in the drawing operations.
    mutable CGL_VertexBufferObject2D mQuadBuffer;
    unsigned mProgram = 0;
};

} // namespace NMap3D
