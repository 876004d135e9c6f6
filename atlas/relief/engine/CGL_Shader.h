#pragma once

namespace NMap3D {

// One attribute name and the location it is bound to before linking.
struct SAttribBindings
{
    const char *mName;
    int mLocation;
};

// Building GLSL programs: compile, link, look up and set uniforms. Failures go to the
// engine's error log with the compiler's or linker's text; nothing throws.
class CGL_Shader
{
public:
    // The shader name, or 0 when it does not compile (with a log text).
    static unsigned LoadShader(unsigned type, const char *source);
    // The program name, or 0. The shaders stay attached.
    static unsigned CreateProgram(const char *vertexSource, const char *fragmentSource,
                                  const SAttribBindings *bindings, int count);
    // The location; a name the program lacks (-1) is logged.
    static int GetUniformLocation(unsigned program, const char *name);

    static bool SetUniformFloat(unsigned program, const char *name, float value);
    static bool SetUniformVec2(unsigned program, const char *name, const float *value);
    static bool SetUniformVec3(unsigned program, const char *name, const float *value);
    static bool SetUniformVec4(unsigned program, const char *name, const float *value);
    static bool SetUniformMatrix4(unsigned program, const char *name, const float *value);
};

} // namespace NMap3D
