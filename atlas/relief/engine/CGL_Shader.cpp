/*
 * Compiles shaders, links them into programs and sets uniforms by name. CreateProgram runs both
 * sources through LoadShader, fixes the attribute locations and links, giving 0 when a step fails.
 * The uniform setters look the name up on each call and report whether the program has it. They
 * keep no state of their own, but they write through glUniform calls, so the program passed in
 * must also be the one in use.
 */
#include "CGL_Shader.h"

#include "NGLerror.h"
#include "NGlobalLog.h"

#include <GL/glew.h>

#include <vector>

namespace NMap3D {

using NGLerror::checkGlError;

// Gives the name of a shader object, or 0 after logging the source and the compiler's message.
unsigned CGL_Shader::LoadShader(unsigned type, const char *source)
{
    checkGlError("LoadShader START");
    // GLEW's functions are pointers that stay null until loaded, so this has to come before
    // glCreateShader.
    NGLerror::InitEntryPoints();
    const GLuint shader = glCreateShader(type);
    checkGlError("glCreateShader");
    if (!shader)
        return 0;
    // The null length array tells GL that the source ends at its zero character.
    glShaderSource(shader, 1, &source, nullptr);
    checkGlError("glShaderSource");
    glCompileShader(shader);
    checkGlError("glCompileShader");
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    checkGlError("glGetShaderiv");
    checkGlError("");
    if (compiled)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Without a log text the failure surfaces at linking.
    if (length <= 0)
        return shader;
    // The extra zero character keeps the text terminated even if the driver writes nothing.
    std::vector<char> text(std::size_t(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    gdstr << "CGL_Shader::LoadShader: " << (source ? source : "");
    gderr();
    gdstr << "Could not compile shader: " << type << " " << text.data();
    gderr();
    glDeleteShader(shader);
    return 0;
}

// The caller owns the returned program. With a count of 0 the bindings are not read and the linker
// chooses the attribute locations.
unsigned CGL_Shader::CreateProgram(const char *vertexSource, const char *fragmentSource,
                                   const SAttribBindings *bindings, int count)
{
    gdstr << "CGL_Shader::CreateProgram START";
    gdlog();
    const GLuint vertexShader = LoadShader(GL_VERTEX_SHADER, vertexSource);
    if (!vertexShader) {
        gdstr << " LoadShader FAILED";
        gderr();
        return 0;
    }
    gdstr << "LoadShader vertexShader ok!";
    gdlog();
    const GLuint fragmentShader = LoadShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragmentShader)
        return 0;
    gdstr << "LoadShader fragmentShader ok!";
    gdlog();
    GLuint program = glCreateProgram();
    checkGlError("glCreateProgram");
    if (program) {
        glAttachShader(program, vertexShader);
        checkGlError("glAttachShader - vertexShader", vertexSource);
        glAttachShader(program, fragmentShader);
        checkGlError("glAttachShader - fragmentShader", fragmentSource);
        // Locations take effect only at the next link, so they must be bound before glLinkProgram;
        // bound later, the attributes would stay where the linker put them.
        for (int i = 0; i < count; ++i)
            glBindAttribLocation(program, GLuint(bindings[i].mLocation), bindings[i].mName);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            if (length > 0) {
                std::vector<char> text(std::size_t(length) + 1, '\0');
                glGetProgramInfoLog(program, length, nullptr, text.data());
                gdstr << "Could not link program: " << text.data();
                gderr();
            }
            // A program that failed to link cannot be used for drawing, so it is deleted and the
            // caller sees 0.
            glDeleteProgram(program);
            program = 0;
        }
    }
    checkGlError("CreateProgram");
    gdstr << "CGL_Shader::CreateProgram OK";
    gdlog();
    return program;
}

// Logs a missing name, which suits a lookup done once at setup. A uniform that is declared but
// does not affect the result may be removed by the GLSL compiler and is then reported here too.
int CGL_Shader::GetUniformLocation(unsigned program, const char *name)
{
    const GLint location = glGetUniformLocation(program, name);
    if (location == -1) {
        gdstr << " uniform not found:" << (name ? name : "");
        gderr();
    }
    return location;
}

namespace {

// The location of a uniform of the program, or -1 (then nothing is set).
GLint Lookup(unsigned program, const char *name)
{
    // Stays silent on a missing name, so the setters can be called repeatedly for optional
    // uniforms without filling the log.
    return glGetUniformLocation(program, name);
}

} // namespace

// False means the program has no such uniform and nothing was changed. The same holds for the
// vector and matrix setters below.
bool CGL_Shader::SetUniformFloat(unsigned program, const char *name, float value)
{
    const GLint location = Lookup(program, name);
    if (location == -1)
        return false;
    glUniform1f(location, value);
    return true;
}

// The pointer must give as many floats as the vector has components, here two; GL reads them
// during the call.
bool CGL_Shader::SetUniformVec2(unsigned program, const char *name, const float *value)
{
    const GLint location = Lookup(program, name);
    if (location == -1)
        return false;
    glUniform2fv(location, 1, value);
    return true;
}

bool CGL_Shader::SetUniformVec3(unsigned program, const char *name, const float *value)
{
    const GLint location = Lookup(program, name);
    if (location == -1)
        return false;
    glUniform3fv(location, 1, value);
    return true;
}

bool CGL_Shader::SetUniformVec4(unsigned program, const char *name, const float *value)
{
    const GLint location = Lookup(program, name);
    if (location == -1)
        return false;
    glUniform4fv(location, 1, value);
    return true;
}

// Takes 16 floats. With GL_FALSE they are read column by column, so a translation sits in elements
// 12 to 14; a matrix stored by rows would arrive transposed.
bool CGL_Shader::SetUniformMatrix4(unsigned program, const char *name, const float *value)
{
    const GLint location = Lookup(program, name);
    if (location == -1)
        return false;
    glUniformMatrix4fv(location, 1, GL_FALSE, value);
    return true;
}

} // namespace NMap3D
