/*
 * Builds a shader program from two source files and sets its variables by name. InitShaders checks
 * the files, compiles, links and validates; when the link succeeds it makes the program current
 * and calls SetUniformShaders, the hook where a subclass sets starting values. The setters work on
 * mShaderProgram, so they belong after a successful build. DeleteShaders must be called explicitly
 * while the context is current, because the destructor releases nothing.
 */
#include <GL/glew.h> // before every other OpenGL header

#include "CGL_NGO_Shader.h"

#include "CFileIO.h"
#include "CGL_Shader.h"

#include <QFileInfo>

#include <iostream>
#include <memory>
#include <sstream>

namespace {

constexpr int kMaxLog = 16000;

// False for a null path and for a directory; the path is read in the local 8-bit encoding.
bool Exists(const char *path)
{
    return path && QFileInfo(QString::fromLocal8Bit(path)).isFile();
}

// Names the program lacks go to standard output, as failure lines.
class CConsoleShaderLog : public CGL_ShaderLog
{
public:
    void Failure(const std::string &line) override { std::cout << "*****" << line << "\n"; }
};

CConsoleShaderLog sConsole;

} // namespace

bool CGL_NGO_Shader::CompileShader(const char *logFile, unsigned shader)
{
    const bool compiled = CGL_Shader::CompileShader(shader);
    // The file is written only on failure, so a successful compile leaves an older log as it was.
    if (!compiled && logFile) {
        const std::string text = CGL_Shader::ShaderInfoLog(shader, kMaxLog);
        std::ofstream(logFile, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    }
    return compiled;
}

void CGL_NGO_Shader::ShowInfoLog(std::ofstream &log)
{
    const std::string text = CGL_Shader::ProgramInfoLog(mShaderProgram, kMaxLog);
    // A closed stream is skipped, which lets InitShaders call this without a log folder.
    if (text.empty() || !log.is_open())
        return;
    const std::string dashes(49, '-');
    log << dashes << "\n" << text << "\n" << dashes << "\n";
}

bool CGL_NGO_Shader::InitShaders(const char *vertFile, const char *fragFile, const char *logFolder)
{
    std::ostringstream message;
    std::ofstream infoLog;
    std::string fragLog, vertLog;
    if (logFolder) {
        infoLog.open(std::string(logFolder) + "/ShaderInfoLog.txt", std::ios::trunc);
        fragLog = std::string(logFolder) + "/FragShaderLog.txt";
        vertLog = std::string(logFolder) + "/VertShaderLog.txt";
    }
    // Each way out below passes through here, so mMessage holds the report of failed builds too.
    auto finish = [&](bool result) {
        mMessage = message.str();
        return result;
    };
    // Both files are checked before any OpenGL object is made, so a missing one leaves the members
    // as they were.
    if (!Exists(vertFile)) {
        message << "***** Vert program file error:" << (vertFile ? vertFile : "") << "\n";
        return finish(false);
    }
    if (!Exists(fragFile)) {
        message << "***** Frag program file error:" << (fragFile ? fragFile : "") << "\n";
        return finish(false);
    }
    // The new names overwrite the members, so call DeleteShaders before building again. If a read
    // below fails, these two objects remain until DeleteShaders.
    mVertShader = glCreateShader(GL_VERTEX_SHADER);
    mFragShader = glCreateShader(GL_FRAGMENT_SHADER);
    int size = 0;
    std::unique_ptr<char[]> vertSource(CFileIO::ReadFile(vertFile, &size));
    if (!vertSource) {
        message << "***** Vertex Shader file failed:" << vertFile << "\n";
        return finish(false);
    }
    std::unique_ptr<char[]> fragSource(CFileIO::ReadFile(fragFile, &size));
    if (!fragSource) {
        message << "***** Fragment Shader file failed!" << fragFile << "\n";
        return finish(false);
    }
    const char *vert = vertSource.get();
    const char *frag = fragSource.get();
    // The null length makes OpenGL read up to a terminating zero, which the file buffers must
    // therefore contain. OpenGL copies the text, so the buffers may go when the method returns.
    glShaderSource(mFragShader, 1, &frag, nullptr);
    glShaderSource(mVertShader, 1, &vert, nullptr);
    // The results are not tested here: a shader that did not compile makes the link fail, and the
    // link status decides.
    CompileShader(logFolder ? fragLog.c_str() : nullptr, mFragShader);
    CompileShader(logFolder ? vertLog.c_str() : nullptr, mVertShader);

    mShaderProgram = glCreateProgram();
    ShowInfoLog(infoLog);
    message << "mVertShader    = " << mVertShader << "\n";
    message << "mFragShader    = " << mFragShader << "\n";
    message << "mShaderProgram = " << mShaderProgram << "\n";
    glAttachShader(mShaderProgram, mVertShader);
    glAttachShader(mShaderProgram, mFragShader);
    glLinkProgram(mShaderProgram);
    ShowInfoLog(infoLog);

    GLint linked = 0;
    glGetProgramiv(mShaderProgram, GL_LINK_STATUS, &linked);
    // A program object that did not link counts as failed: it cannot be used.
    const bool ok = glIsProgram(mShaderProgram) && linked;
    message << (ok ? "Program OK" : "Program FAILED") << "\n";

    // Reports the program that was current before this one, since glUseProgram comes later.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    message << "Prog=" << current << "\n";
    // Validation tests the program against the present OpenGL state, so a failure adds a line to
    // the message but does not change the result.
    glValidateProgram(mShaderProgram);
    ShowInfoLog(infoLog);
    GLint valid = 0;
    glGetProgramiv(mShaderProgram, GL_VALIDATE_STATUS, &valid);
    if (!valid)
        message << "***** GL_VALIDATE_STATUS failed" << "\n";
    GLint attached = 0;
    glGetProgramiv(mShaderProgram, GL_ATTACHED_SHADERS, &attached);
    message << "Attached Shaders:" << attached << "\n";
    message << "Link status=" << linked << "\n";
    if (ok) {
        // Made current before the hook runs because glUniform calls act on the current program; it
        // stays current after the return.
        glUseProgram(mShaderProgram);
        SetUniformShaders();
    }
    return finish(ok);
}

void CGL_NGO_Shader::DeleteShaders()
{
    // Order matters: OpenGL only marks a program in use, or a shader still attached, for later
    // deletion. Zeroing the names at the end makes a second call harmless.
    glUseProgram(0);
    if (mShaderProgram) {
        if (mVertShader)
            glDetachShader(mShaderProgram, mVertShader);
        if (mFragShader)
            glDetachShader(mShaderProgram, mFragShader);
    }
    if (mVertShader)
        glDeleteShader(mVertShader);
    if (mFragShader)
        glDeleteShader(mFragShader);
    if (mShaderProgram)
        glDeleteProgram(mShaderProgram);
    mVertShader = mFragShader = mShaderProgram = 0;
}

void CGL_NGO_Shader::UseShader(bool on)
{
    glUseProgram(on ? mShaderProgram : 0);
}

// The number of floats picks the GLSL type: float, vec2 or vec3. Samplers and integers must go
// through SetUniformInt, since an int passed here becomes a float.
bool CGL_NGO_Shader::SetUniform(const char *name, float v)
{
    return CGL_Shader::SetUniformFloat(mShaderProgram, name, v, &sConsole);
}

bool CGL_NGO_Shader::SetUniform(const char *name, float v0, float v1)
{
    const float v[2] = { v0, v1 };
    return CGL_Shader::SetUniformVec2(mShaderProgram, name, v, &sConsole);
}

bool CGL_NGO_Shader::SetUniform(const char *name, float v0, float v1, float v2)
{
    const float v[3] = { v0, v1, v2 };
    return CGL_Shader::SetUniformVec3(mShaderProgram, name, v, &sConsole);
}

bool CGL_NGO_Shader::SetUniformInt(const char *name, int v)
{
    return CGL_Shader::SetUniformInt(mShaderProgram, name, v, &sConsole);
}

bool CGL_NGO_Shader::SetAttrib(const char *name, float v0, float v1, float v2)
{
    const float v[3] = { v0, v1, v2 };
    return CGL_Shader::SetAttribVec3(mShaderProgram, name, v, &sConsole);
}
