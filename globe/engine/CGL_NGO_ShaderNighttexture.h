#pragma once

#include "CGL_NGO_Shader.h"

// The night globe's program: the day picture on unit 0, the night picture on unit 1, and
// the sun's position in model space.
class CGL_NGO_ShaderNighttexture : public CGL_NGO_Shader
{
public:
    void SetUniformShaders() override;
    void SetLightPosition(float x, float y, float z);
};
