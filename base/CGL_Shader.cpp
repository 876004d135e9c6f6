/*
 * Builds GLSL programs from source text and sets their uniforms and attributes by name.
 * CreateProgram lets LoadShader compile both stages, attaches them, binds the attribute locations
 * and links. The uniform setters find the name through Lookup on each call and then write the
 * value. The class keeps no state: OpenGL holds the objects, and the CGL_ShaderLog passed along
 * receives steps, failures and error checks. A current OpenGL context is needed throughout.
 */
#include <GL/glew.h> // before every other OpenGL header

#include "CGL_Shader.h"

#include <vector>

namespace {

// A program that builds its shaders before anything else loaded the GL 2.0 entry points
// would call through null pointers.
void EnsureEntryPoints()
{
    // With GLEW this name is a function pointer, null until the entry points are loaded, so the
    // test costs nothing on later calls.
    if (glCreateShader)
        return;
    // Has to be set before glewInit: GLEW then also fetches entry points that the driver offers
    // without listing their extension.
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError(); // glewInit may leave GL_INVALID_ENUM behind
}

// The location of a uniform of the program, or -1; the name is reported when a log is given.
GLint Lookup(unsigned program, const char *name, CGL_ShaderLog *log)
{
    // Program 0 is answered here because asking OpenGL about it raises an error. A uniform that
    // the source declares but does not use may also give -1, since the linker can drop it.
    const GLint location = program ? glGetUniformLocation(program, name) : -1;
    if (location == -1 && log)
        log->Failure(std::string(" uniform not found:") + (name ? name : ""));
    return location;
}

} // namespace

unsigned CGL_Shader::LoadShader(unsigned type, const char *source, CGL_ShaderLog &log)
{
    EnsureEntryPoints();
    log.CheckGlErrors("LoadShader START", nullptr);
    const GLuint shader = glCreateShader(type);
    log.CheckGlErrors("glCreateShader", nullptr);
    if (!shader)
        return 0;
    // One string and no length array, so OpenGL reads the source up to its terminating zero.
    glShaderSource(shader, 1, &source, nullptr);
    log.CheckGlErrors("glShaderSource", nullptr);
    const bool compiled = CompileShader(shader);
    log.CheckGlErrors("glCompileShader", nullptr);
    log.CheckGlErrors("", nullptr);
    if (compiled)
        return shader;
    // The limit -1 asks for the whole log. The text decides the outcome: with one the shader is
    // deleted and 0 returned, without one the uncompiled shader goes back to the caller.
    const std::string text = ShaderInfoLog(shader, -1);
    // Without a log text the failure surfaces at linking.
    if (text.empty())
        return shader;
    log.Failure(std::string("CGL_Shader::LoadShader: ") + (source ? source : ""));
    log.Failure("Could not compile shader: " + std::to_string(type) + " " + text);
    glDeleteShader(shader);
    return 0;
}

bool CGL_Shader::CompileShader(unsigned shader)
{
    EnsureEntryPoints();
    glCompileShader(shader);
    GLint compiled = 0;
    // Compile errors raise no OpenGL error, so the status has to be asked for.
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    return compiled != 0;
}

unsigned CGL_Shader::CreateProgram(const char *vertexSource, const char *fragmentSource,
                                   const SAttribBindings *bindings, int count, CGL_ShaderLog &log)
{
    log.Step("CGL_Shader::CreateProgram START");
    const GLuint vertexShader = LoadShader(GL_VERTEX_SHADER, vertexSource, log);
    if (!vertexShader) {
        log.Failure(" LoadShader FAILED");
        return 0;
    }
    log.Step("LoadShader vertexShader ok!");
    const GLuint fragmentShader = LoadShader(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fragmentShader)
        return 0;
    log.Step("LoadShader fragmentShader ok!");
    GLuint program = glCreateProgram();
    log.CheckGlErrors("glCreateProgram", nullptr);
    if (program) {
        glAttachShader(program, vertexShader);
        log.CheckGlErrors("glAttachShader - vertexShader", vertexSource);
        glAttachShader(program, fragmentShader);
        log.CheckGlErrors("glAttachShader - fragmentShader", fragmentSource);
        // Bindings take effect only at the next link, so they come before glLinkProgram. With
        // count 0 the array is not read and may be null.
        for (int i = 0; i < count; ++i)
            glBindAttribLocation(program, GLuint(bindings[i].mLocation), bindings[i].mName);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            const std::string text = ProgramInfoLog(program, -1);
            if (!text.empty())
                log.Failure("Could not link program: " + text);
            glDeleteProgram(program);
            // The caller sees a failed link as program 0, the same result as a failed
            // glCreateProgram.
            program = 0;
        }
    }
    log.CheckGlErrors("CreateProgram", nullptr);
    log.Step("CGL_Shader::CreateProgram OK");
    return program;
}

namespace {

// An info log of at most maxBytes (all of it when maxBytes is negative), without the
// terminating zero.
template <typename LengthQuery, typename TextQuery>
std::string InfoLog(unsigned object, int maxBytes, LengthQuery lengthOf, TextQuery textOf)
{
    // OpenGL counts the terminating zero in this length. A log of 120 bytes with maxBytes 50 asks
    // for 50, of which at most 49 are text; the count written leaves the zero out, so the string
    // ends with the text.
    GLint length = 0;
    lengthOf(object, GL_INFO_LOG_LENGTH, &length);
    if (maxBytes >= 0 && length > maxBytes)
        length = maxBytes;
    if (length <= 0)
        return std::string();
    std::vector<char> text(std::size_t(length) + 1, '\0');
    GLsizei written = 0;
    textOf(object, length, &written, text.data());
    return std::string(text.data(), std::size_t(written > 0 ? written : 0));
}

} // namespace

std::string CGL_Shader::ShaderInfoLog(unsigned shader, int maxBytes)
{
    // The two GL functions are pointers read at this call, so the entry points must be loaded by
    // then; compiling a shader through this class sees to that.
    return InfoLog(shader, maxBytes, glGetShaderiv, glGetShaderInfoLog);
}

std::string CGL_Shader::ProgramInfoLog(unsigned program, int maxBytes)
{
    return InfoLog(program, maxBytes, glGetProgramiv, glGetProgramInfoLog);
}

int CGL_Shader::GetUniformLocation(unsigned program, const char *name, CGL_ShaderLog &log)
{
    return Lookup(program, name, &log);
}

bool CGL_Shader::SetUniformFloat(unsigned program, const char *name, float value, CGL_ShaderLog *log)
{
    const GLint location = Lookup(program, name, log);
    if (location == -1)
        return false;
    // glUniform writes to the program in use, while the location comes from `program`. They have
    // to be the same program, or the value lands in another uniform or raises an error.
    glUniform1f(location, value);
    return true;
}

bool CGL_Shader::SetUniformInt(unsigned program, const char *name, int value, CGL_ShaderLog *log)
{
    const GLint location = Lookup(program, name, log);
    if (location == -1)
        return false;
    // A sampler is set this way too: value 1 makes it read texture unit GL_TEXTURE1.
    glUniform1i(location, value);
    return true;
}

bool CGL_Shader::SetUniformVec2(unsigned program, const char *name, const float *value, CGL_ShaderLog *log)
{
    const GLint location = Lookup(program, name, log);
    if (location == -1)
        return false;
    glUniform2fv(location, 1, value);
    return true;
}

bool CGL_Shader::SetUniformVec3(unsigned program, const char *name, const float *value, CGL_ShaderLog *log)
{
    const GLint location = Lookup(program, name, log);
    if (location == -1)
        return false;
    glUniform3fv(location, 1, value);
    return true;
}

bool CGL_Shader::SetUniformVec4(unsigned program, const char *name, const float *value, CGL_ShaderLog *log)
{
    const GLint location = Lookup(program, name, log);
    if (location == -1)
        return false;
    glUniform4fv(location, 1, value);
    return true;
}

bool CGL_Shader::SetUniformMatrix4(unsigned program, const char *name, const float *value, CGL_ShaderLog *log)
{
    const GLint location = Lookup(program, name, log);
    if (location == -1)
        return false;
    // GL_FALSE takes the floats column by column, so a translation stands in value[12] to
    // value[14].
    glUniformMatrix4fv(location, 1, GL_FALSE, value);
    return true;
}

bool CGL_Shader::SetAttribVec3(unsigned program, const char *name, const float *value, CGL_ShaderLog *log)
{
    const GLint location = program ? glGetAttribLocation(program, name) : -1;
    if (location < 0) {
        if (log)
            log->Failure(std::string(" attrib not found:") + (name ? name : ""));
        return false;
    }
    // This sets the current value of the attribute, which counts only while no vertex array is
    // enabled at that location; the fourth component becomes 1. It belongs to the context, not to
    // the program.
    glVertexAttrib3fv(GLuint(location), value);
    return true;
}
