#pragma once

#include "Matrix4.h"

namespace NMap3D {

// The terrain program: its matrices, light switch, blend phase and uniform locations.
// Uniform locations are looked up once at InitShader; a missing one (-1) makes every
// later setting of it a no-op.
class CGL_Shader_3D
{
public:
    CGL_Shader_3D() = default;
    virtual ~CGL_Shader_3D() = default;

    // False (and nothing looked up) when the program does not build.
    virtual bool InitShader(const char *vertexSource, const char *fragmentSource);
    void Use() const;
    void Unuse() const {}
    // Kept for the interface: the render mode is never applied.
    void SetRenderMode() const {}

    // Projection, model-view, the normal matrix (the inverse transpose of the unscaled
    // model-view) and the light.
    virtual void SetMatrixUniforms();
    // 45 degrees, aspect width / height, near 1, far 2000; resets the model-view.
    void SetPerspective(int width, int height);
    void SetPhase();

    void UseTexture(bool on);
    void UseIsolines(bool on);
    // Sends the light switch, whatever the flag says: the switch always wins.
    void UseLight(bool on);
    bool SwitchLight();
    bool GetLightStatus() const { return mLight; }

    Matrix4 mProjectionMatrix;
    Matrix4 mModelviewMatrix;
    Matrix4 mUnscaledModelviewMatrix;
    Matrix4 mNormalMatrix;
    int mAttribVertex = -1;
    int mAttribNormal = -1;
    int mAttribTextureCoord = -1;
    int mUniformColor = -1;
    unsigned mRenderMode = 0x1B02; // GL_FILL
    float mPhase = 0;
    unsigned mProgram = 0;
    int mUniformProjectionMatrix = -1;
    int mUniformModelviewMatrix = -1;
    int mUniformNormalMatrix = -1;
    int mUniformSampler = -1;
    int mUniformSamplerPhase2 = -1;
    int mUniformUseLight = -1;
    int mUniformUseTexture = -1;
    int mUniformUseIso = -1;
    int mUniformAmbientColor = -1;
    int mUniformLightingDirection = -1;
    int mUniformDirectionalColor = -1;
    int mUniformPhase = -1;
    bool mLight = true;
};

} // namespace NMap3D
