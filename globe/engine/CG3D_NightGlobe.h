#pragma once

#include "CDataRect.h"

#include <string>
#include <vector>

class CGL_NGO_EllipsoidPatched;
class CGL_NGO_ShaderNighttexture;

// The globe lit by the sun: the day picture on the lit side, the night picture (city
// lights) on the dark side, blended by a GLSL program under a light that the season control
// turns. The program and the patched sphere are shared by every night globe of the process.
class CG3D_NightGlobe
{
public:
    CG3D_NightGlobe() = default;

    // The files are not copied: they must outlive the next Init.
    void SetShaders(const char *vertFile, const char *fragFile);
    // A new sphere with the two pictures cut into 10 x 5 textures (the old sphere's
    // textures are deleted), and the shared program on first use or after DeleteShader: true
    // when a program was built now and is valid.
    bool Init(CDataRect *day, CDataRect *night, const char *logFolder);
    // Texture names of the picture cut into columns x rows tiles, row by row from the north
    // edge; empty without a picture.
    static std::vector<unsigned> CreateSplitTextures(const CDataRect *image, int columns, int rows, bool unused);

    void SetGamma(float gamma);
    void SetLightPosition(float x, float y, float z);
    // Turns the light about the z axis.
    void RotateLightPosition(float degrees);
    std::string GetShaderMessage() const;
    static void DeleteShader();

    void RenderRaw();
    static void RenderAxis();

    // The shared objects, for the owner and tests; null before the first Init.
    static CGL_NGO_ShaderNighttexture *Shader();
    static CGL_NGO_EllipsoidPatched *Sphere();

    float mLightPosition[3] = {10000.0f, 0.0f, 0.0f};
    float mLightRotated[3] = {10000.0f, 0.0f, 0.0f};
    const char *mVertShaderFile = nullptr;
    const char *mFragShaderFile = nullptr;
};
