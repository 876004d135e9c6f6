#pragma once

#include "CGL_Shader_3D.h"

#include <memory>

namespace NMap3D {

// One wandering wave centre of the water: the current centre (x, y) in texture
// coordinates of the plane, the ripple frequency, the orbit centre and radii, and the two
// angles with their steps.
struct SWavePos
{
    float x, y, frequency, cx, cy, rx, ry, a, b, sa, sb;
};

// The water program: the terrain program's matrices and light, the water level and eight
// wave centres that travel on Lissajous paths.
class CGL_Shader_Water : public CGL_Shader_3D
{
public:
    static constexpr int kWaves = 8;

    bool InitShader(const char *vertexSource, const char *fragmentSource) override;
    void SetMatrixUniforms() override;
    // Draws the wave pattern (with the C library's generator) and sends it.
    void SetUniformShaders();
    void SetWavePos();
    // One step of every centre along its path and of the phase.
    void AddPhase();

    float mWaterLevel = 0;
    float mWaterLevelModel = 0;
    std::unique_ptr<SWavePos[]> mWaves;
    float mWavePhase = 0;
    int mUniformWaterLevel = -1;
};

} // namespace NMap3D
