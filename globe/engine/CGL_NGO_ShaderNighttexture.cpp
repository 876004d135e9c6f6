/*
 * Assigns the samplers to their units and starts the light on the positive x axis.
 */
#include "CGL_NGO_ShaderNighttexture.h"

void CGL_NGO_ShaderNighttexture::SetUniformShaders()
{
    SetUniformInt("EarthDay", 0);
    SetUniformInt("EarthNight", 1);
    SetUniform("LightPosition", 1000.0f, 0.0f, 0.0f);
}

void CGL_NGO_ShaderNighttexture::SetLightPosition(float x, float y, float z)
{
    SetUniform("LightPosition", x, y, z);
}
