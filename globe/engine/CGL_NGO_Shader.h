#pragma once

#include <fstream>
#include <string>

// A GLSL program of a vertex and a fragment shader read from files, built with the shader
// helpers of the base library. Every step of the build leaves a line in mMessage; uniform
// and attribute setters report names the program lacks on standard output.
class CGL_NGO_Shader
{
public:
    virtual ~CGL_NGO_Shader() = default;

    // Builds and links the program; with a log folder the info logs go to files there.
    bool InitShaders(const char *vertFile, const char *fragFile, const char *logFolder);
    bool CompileShader(const char *logFile, unsigned shader);
    void ShowInfoLog(std::ofstream &log);
    void DeleteShaders();
    void UseShader(bool on);

    bool SetUniform(const char *name, float v);
    bool SetUniform(const char *name, float v0, float v1);
    bool SetUniform(const char *name, float v0, float v1, float v2);
    bool SetUniformInt(const char *name, int v);
    bool SetAttrib(const char *name, float v0, float v1, float v2);

    virtual void SetUniformShaders() {}

    std::string mMessage;
    unsigned mShaderProgram = 0;
    unsigned mVertShader = 0;
    unsigned mFragShader = 0;
    float mInvGamma = 1.0f;
};
