/*
 * Adds a water level and a set of moving wave centres to the terrain program. SetUniformShaders
 * draws the random pattern; until it has run, SetWavePos and AddPhase return without doing
 * anything. After that each AddPhase moves the centres, sends them through SetWavePos and advances
 * the phase.
 */
#include "CGL_Shader_Water.h"

#include "CGL_Shader.h"
#include "CRandom.h"
#include "NGLerror.h"

#include <GL/glew.h>

#include <cmath>
#include <string>

namespace NMap3D {

bool CGL_Shader_Water::InitShader(const char *vertexSource, const char *fragmentSource)
{
    const bool built = CGL_Shader_3D::InitShader(vertexSource, fragmentSource);
    if (built)
        mUniformWaterLevel = CGL_Shader::GetUniformLocation(mProgram, "uWaterLevel", NGLerror::ShaderLog());
    return built;
}

void CGL_Shader_Water::SetMatrixUniforms()
{
    // The base call also binds the program, which the upload after it relies on.
    CGL_Shader_3D::SetMatrixUniforms();
    glUniform1f(mUniformWaterLevel, mWaterLevelModel);
}

void CGL_Shader_Water::SetUniformShaders()
{
    using Random = CRandom<float>;
    constexpr float kPi = 3.1415927f;
    mWaves.reset(new SWavePos[kWaves]);
    for (int i = 0; i < kWaves; ++i) {
        SWavePos &w = mWaves[i];
        // All centres start in the middle; the first AddPhase puts them on their own orbits.
        w.x = w.y = 0.5f;
        w.frequency = Random::Get(50, 100);
        w.cx = Random::Get01();
        w.cy = Random::Get01();
        w.rx = Random::Get(0.1f, 0.3f);
        w.ry = Random::Get(0.1f, 0.3f);
        w.a = Random::Get(0, kPi);
        w.b = Random::Get(0, kPi);
        // At 0.001 to 0.002 radians a step, a full turn takes about 3142 to 6283 calls of
        // AddPhase.
        w.sa = Random::Get(0.001f, 0.002f);
        w.sb = Random::Get(0.001f, 0.002f);
        w.sa *= float(CRandom<int>::Sign());
        w.sb *= float(CRandom<int>::Sign());
    }
    mWavePhase = Random::Get(0, 3.141f);
    SetWavePos();
    // SetWavePos has just made the program current, as this upload requires.
    glUniform1f(CGL_Shader::GetUniformLocation(mProgram, "phase", NGLerror::ShaderLog()), 0.0f);
}

void CGL_Shader_Water::SetWavePos()
{
    if (!mWaves)
        return;
    Use();
    for (int i = 0; i < kWaves; ++i) {
        const std::string name = "pos" + std::to_string(i);
        const SWavePos &w = mWaves[i];
        glUniform3f(CGL_Shader::GetUniformLocation(mProgram, name.c_str(), NGLerror::ShaderLog()), w.x, w.y, w.frequency);
    }
}

void CGL_Shader_Water::AddPhase()
{
    if (!mWaves)
        return;
    Use();
    for (int i = 0; i < kWaves; ++i) {
        SWavePos &w = mWaves[i];
        // The two angles advance at different rates, so the path is not a plain ellipse. With cx
        // 0.9 and rx 0.3, x swings between 0.6 and 1.2, so a centre may leave the 0 to 1 range.
        w.x = w.cx + std::cos(w.a) * w.rx;
        w.y = w.cy + std::sin(w.b) * w.ry;
        w.a += w.sa;
        w.b += w.sb;
    }
    SetWavePos();
    mWavePhase += 0.003f;
    glUniform1f(CGL_Shader::GetUniformLocation(mProgram, "phase", NGLerror::ShaderLog()), mWavePhase);
}

} // namespace NMap3D
