/*
 * Builds the terrain program, looks up its locations, and passes matrices, light and switches to
 * it. SetPerspective and SwitchLight change only fields; the values reach the program later,
 * through SetMatrixUniforms or, for the light, also UseLight. SetMatrixUniforms binds the program
 * itself, whereas SetPhase, UseTexture, UseIsolines and UseLight write to whichever program is
 * current, so they belong after Use or SetMatrixUniforms.
 */
#include "CGL_Shader_3D.h"

#include "CGL_Shader.h"
#include "NGLerror.h"
#include "NGlobalLog.h"
#include "NMatrix.h"

#include <GL/glew.h>

#include <string>

namespace NMap3D {

namespace {

// These fixed locations differ from those of the 2D program, where texture coordinates sit at 1
// instead of 2. Drawing code should therefore take locations from the shader object.
const SAttribBindings kBindings3D[] = { { "aVertexPosition", 0 }, { "aVertexNormal", 1 }, { "aTextureCoord", 2 } };

void LogSources(const char *vertexSource, const char *fragmentSource)
{
    const std::string separator(74, '+');
    gdstr << separator;
    gdlog();
    gdstr << "VertSource=" << vertexSource;
    gdlog();
    gdstr << separator;
    gdlog();
    gdstr << "FragSource=" << fragmentSource;
    gdlog();
    gdstr << separator;
    gdlog();
}

void LogValue(const char *name, int value)
{
    gdstr << name << value;
    gdlog();
}

} // namespace

bool CGL_Shader_3D::InitShader(const char *vertexSource, const char *fragmentSource)
{
    gdstr << "CGL_Shader_3D::InitShader START";
    gdlog();
    gdstr << "VertSource=" << vertexSource;
    gdlog();
    mProgram = CGL_Shader::CreateProgram(vertexSource, fragmentSource, kBindings3D, 3, NGLerror::ShaderLog());
    // Placed ahead of the failure test so that both sources are in the log even when the program
    // does not build.
    LogSources(vertexSource, fragmentSource);
    if (!mProgram)
        return false;
    // The glUniform calls below write to the current program, so it has to be bound before the
    // defaults are set.
    glUseProgram(mProgram);
    mUniformProjectionMatrix = CGL_Shader::GetUniformLocation(mProgram, "uPMatrix", NGLerror::ShaderLog());
    mUniformModelviewMatrix = CGL_Shader::GetUniformLocation(mProgram, "uMVMatrix", NGLerror::ShaderLog());
    mUniformNormalMatrix = CGL_Shader::GetUniformLocation(mProgram, "uNMatrix", NGLerror::ShaderLog());
    mUniformSampler = CGL_Shader::GetUniformLocation(mProgram, "uSampler", NGLerror::ShaderLog());
    mUniformSamplerPhase2 = CGL_Shader::GetUniformLocation(mProgram, "uSamplerPhase2", NGLerror::ShaderLog());
    mUniformUseLight = CGL_Shader::GetUniformLocation(mProgram, "uUseLight", NGLerror::ShaderLog());
    mUniformUseTexture = CGL_Shader::GetUniformLocation(mProgram, "uUseTexture", NGLerror::ShaderLog());
    mUniformUseIso = CGL_Shader::GetUniformLocation(mProgram, "uUseIso", NGLerror::ShaderLog());
    mUniformAmbientColor = CGL_Shader::GetUniformLocation(mProgram, "uAmbientColor", NGLerror::ShaderLog());
    mUniformLightingDirection = CGL_Shader::GetUniformLocation(mProgram, "uLightingDirection", NGLerror::ShaderLog());
    mUniformDirectionalColor = CGL_Shader::GetUniformLocation(mProgram, "uDirectionalColor", NGLerror::ShaderLog());
    mUniformPhase = CGL_Shader::GetUniformLocation(mProgram, "uPhase", NGLerror::ShaderLog());
    mUniformColor = CGL_Shader::GetUniformLocation(mProgram, "uColor", NGLerror::ShaderLog());
    mAttribVertex = glGetAttribLocation(mProgram, "aVertexPosition");
    mAttribNormal = glGetAttribLocation(mProgram, "aVertexNormal");
    mAttribTextureCoord = glGetAttribLocation(mProgram, "aTextureCoord");
    mRenderMode = GL_FILL;

    // Starting values held by the program: an opaque light grey, and a phase of 0.5 that stays
    // until SetPhase sends mPhase.
    glUniform4f(mUniformColor, 0.8f, 0.8f, 0.8f, 1.0f);
    glUniform1f(mUniformPhase, 0.5f);
    // The two samplers read texture units 0 and 1, so the textures for the two phases must be
    // bound to those units.
    glUniform1i(mUniformSampler, 0);
    glUniform1i(mUniformSamplerPhase2, 1);

    LogValue("mUniformProjectionMatrix  =", mUniformProjectionMatrix);
    LogValue("mUniformModelviewMatrix   =", mUniformModelviewMatrix);
    LogValue("mUniformNormalMatrix      =", mUniformNormalMatrix);
    LogValue("mUniformSampler           =", mUniformSampler);
    LogValue("mUniformSamplerPhase2     =", mUniformSamplerPhase2);
    LogValue("mUniformUseLight          =", mUniformUseLight);
    LogValue("mUniformAmbientColor      =", mUniformAmbientColor);
    LogValue("mUniformLightingDirection =", mUniformLightingDirection);
    LogValue("mUniformDirectionalColor  =", mUniformDirectionalColor);
    LogValue("mUniformUseTexture        =", mUniformUseTexture);
    LogValue("mAttribVertex             =", mAttribVertex);
    LogValue("mAttribNormal             =", mAttribNormal);
    LogValue("mAttribTextureCoord       =", mAttribTextureCoord);
    NGLerror::checkGlError("CGL_Shader_3D::InitShader");
    return true;
}

void CGL_Shader_3D::Use() const
{
    glUseProgram(mProgram);
    NGLerror::checkGlError("CGL_Shader_3D::glUseProgram");
}

void CGL_Shader_3D::SetMatrixUniforms()
{
    Use();
    glUniformMatrix4fv(mUniformProjectionMatrix, 1, GL_FALSE, mProjectionMatrix.get());
    glUniformMatrix4fv(mUniformModelviewMatrix, 1, GL_FALSE, mModelviewMatrix.get());
    // The inversion and transposition work in place, so they run on a copy and leave the unscaled
    // matrix intact. Nothing here derives that matrix from mModelviewMatrix; the caller has to
    // keep the two in step. For a pure rotation the result is the rotation itself.
    mNormalMatrix = mUnscaledModelviewMatrix;
    mNormalMatrix.invert().transpose();
    glUniformMatrix4fv(mUniformNormalMatrix, 1, GL_FALSE, mNormalMatrix.get());
    glUniform1i(mUniformUseLight, mLight ? 1 : 0);
    glUniform3f(mUniformAmbientColor, 0.3f, 0.3f, 0.3f);
    glUniform3f(mUniformDirectionalColor, 0.8f, 0.8f, 0.8f);
    // The vector is close to unit length: the squares add up to 0.99.
    glUniform3f(mUniformLightingDirection, -0.5f, 0.5f, 0.7f);
}

void CGL_Shader_3D::SetPerspective(int width, int height)
{
    // A height of zero or less counts as 1 to avoid dividing by zero. A window of 800 by 600 gives
    // an aspect of about 1.33.
    mProjectionMatrix = NMatrix::setFrustum(45.0f, float(width) / float(height > 0 ? height : 1), 1.0f, 2000.0f);
    mModelviewMatrix.identity();
}

void CGL_Shader_3D::SetPhase()
{
    glUniform1f(mUniformPhase, mPhase);
}

void CGL_Shader_3D::UseTexture(bool on)
{
    glUniform1i(mUniformUseTexture, on ? 1 : 0);
}

void CGL_Shader_3D::UseIsolines(bool on)
{
    glUniform1i(mUniformUseIso, on ? 1 : 0);
}

void CGL_Shader_3D::UseLight(bool)
{
    glUniform1i(mUniformUseLight, mLight ? 1 : 0);
}

// Flips the field and returns the new state without any GL call, so the picture changes only after
// UseLight or SetMatrixUniforms has sent it.
bool CGL_Shader_3D::SwitchLight()
{
    mLight = !mLight;
    return mLight;
}

} // namespace NMap3D
