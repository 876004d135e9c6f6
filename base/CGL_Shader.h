#pragma once

#include <string>

// Where a shader build reports. Each program sends the texts to its own log: the relief
// view to its engine log, the night globe to its build message and the console. The
// default reports nothing.
class CGL_ShaderLog
{
public:
    virtual ~CGL_ShaderLog() = default;

    // A step of the build ("CGL_Shader::CreateProgram START").
    virtual void Step(const std::string &line) { (void)line; }
    // A failure: the compiler's or linker's text, a name the program lacks. The log marks
    // the line as a failure itself.
    virtual void Failure(const std::string &line) { (void)line; }
    // A test point for pending GL errors, named by the place and, at some points, by the
    // source that was handed over there (else null).
    virtual void CheckGlErrors(const char *where, const char *name) { (void)where, (void)name; }
};

// One attribute name and the location it is bound to before linking.
struct SAttribBindings
{
    const char *mName;
    int mLocation;
};

// Building GLSL programs and setting their values: compile, link, look up and set uniforms
// and generic attributes. Operations without object state; failures go to the given log
// with the compiler's or linker's text; nothing throws. The GL 2.0 entry points are loaded
// on first use when nobody has loaded them yet.
class CGL_Shader
{
public:
    // The shader name, or 0 when it does not compile and the compiler says why (a failure
    // without a text passes here and surfaces at linking).
    static unsigned LoadShader(unsigned type, const char *source, CGL_ShaderLog &log);
    // Compiles a shader whose source was handed over; true when it compiled.
    static bool CompileShader(unsigned shader);
    // The program name, or 0. The attribute bindings are made before linking; the shaders
    // stay attached.
    static unsigned CreateProgram(const char *vertexSource, const char *fragmentSource,
                                  const SAttribBindings *bindings, int count, CGL_ShaderLog &log);

    // The info logs, at most `maxBytes` long (empty when there is none).
    static std::string ShaderInfoLog(unsigned shader, int maxBytes);
    static std::string ProgramInfoLog(unsigned program, int maxBytes);

    // The location of a uniform; a name the program lacks (-1) is reported. Program 0 has
    // no uniforms.
    static int GetUniformLocation(unsigned program, const char *name, CGL_ShaderLog &log);

    // Set a value in the program in use; false, and nothing set, when the program lacks
    // the name. With a log, that name is reported.
    static bool SetUniformFloat(unsigned program, const char *name, float value, CGL_ShaderLog *log = nullptr);
    static bool SetUniformInt(unsigned program, const char *name, int value, CGL_ShaderLog *log = nullptr);
    static bool SetUniformVec2(unsigned program, const char *name, const float *value, CGL_ShaderLog *log = nullptr);
    static bool SetUniformVec3(unsigned program, const char *name, const float *value, CGL_ShaderLog *log = nullptr);
    static bool SetUniformVec4(unsigned program, const char *name, const float *value, CGL_ShaderLog *log = nullptr);
    // One 4 × 4 matrix, column by column (not transposed).
    static bool SetUniformMatrix4(unsigned program, const char *name, const float *value, CGL_ShaderLog *log = nullptr);
    // The generic vertex attribute of the name (three floats).
    static bool SetAttribVec3(unsigned program, const char *name, const float *value, CGL_ShaderLog *log = nullptr);
};
