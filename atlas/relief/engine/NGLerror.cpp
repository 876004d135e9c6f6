/*
 * Drains the OpenGL error queue at named points and writes what it finds to the engine log.
 * glGetError hands out and removes one error per call, so the checks repeat it until the queue is
 * empty or the bound is reached. InitEntryPoints has to succeed before GL 2.0 functions are
 * called. ShaderLog gives shader builds an adapter onto the same log and checks.
 */
#include "NGLerror.h"

#include "CGL_Shader.h"

#include "NGlobalLog.h"

#include <GL/glew.h>

#include <ios>

namespace NMap3D {
namespace NGLerror {

namespace {

// A queue never holds more than a few errors; the bound keeps a lost context (which may
// report an error forever) from looping.
constexpr int kMaxErrors = 32;

const char *ErrorName(GLenum code)
{
    switch (code) {
    case 0x500:
        return "GL_INVALID_ENUM";
    case 0x501:
        return "GL_INVALID_VALUE";
    case 0x502:
        return "GL_INVALID_OPERATION";
    case 0x503:
        return "GL_STACK_OVERFLOW";
    case 0x504:
        return "GL_STACK_UNDERFLOW";
    case 0x505:
        return "GL_OUT_OF_MEMORY";
    case 0x506:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case 0x8031:
        return "GL_TABLE_TOO_LARGE1";
    default:
        return "unknown";
    }
}

void LogError(const char *where, GLenum code, const char *tail)
{
    // The stream is shared and std::hex persists, so std::dec must follow or later numbers would
    // print in hexadecimal.
    gdstr << "after " << (where ? where : "") << " glError: 0x" << std::hex << code << std::dec << tail;
    gdlog();
}

} // namespace

bool checkGlError(const char *where)
{
    bool any = false;
    for (int i = 0; i < kMaxErrors; ++i) {
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR)
            break;
        any = true;
        const std::string tail = std::string(" (") + ErrorName(code) + ") ";
        LogError(where, code, tail.c_str());
    }
    return any;
}

void checkGlError(const char *where, const char *name)
{
    for (int i = 0; i < kMaxErrors; ++i) {
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR)
            break;
        const std::string tail = std::string(" Name=") + (name ? name : "");
        LogError(where, code, tail.c_str());
    }
}

void clearGlError()
{
    for (int i = 0; i < kMaxErrors && glGetError() != GL_NO_ERROR; ++i) {
    }
}

bool InitEntryPoints()
{
    // Only success is remembered; after a failure the next call tries again.
    static bool ready = false;
    if (!ready) {
        // GLEW reads this flag during glewInit, so it must be set beforehand.
        glewExperimental = GL_TRUE;
        const GLenum result = glewInit();
        // GLEW may leave an error of its own probing in the queue.
        clearGlError();
        // A loaded glCreateShader is enough, even if glewInit reports a failure.
        ready = result == GLEW_OK || glCreateShader != nullptr;
    }
    return ready;
}

namespace {

class CEngineShaderLog : public CGL_ShaderLog
{
public:
    void Step(const std::string &line) override
    {
        gdstr << line;
        gdlog();
    }
    void Failure(const std::string &line) override
    {
        gdstr << line;
        gderr();
    }
    void CheckGlErrors(const char *where, const char *name) override
    {
        // Without a name the other overload is used, which prints the name of the error instead.
        if (name)
            checkGlError(where, name);
        else
            checkGlError(where);
    }
};

} // namespace

CGL_ShaderLog &ShaderLog()
{
    static CEngineShaderLog log;
    return log;
}

} // namespace NGLerror
} // namespace NMap3D
