// Hooks that drop every trace line and every message.
#include "TraceHooks.h"

unsigned int GlobalDebugValue = 0;
std::string DebugFile0;

// The arguments are ignored, but callers still pay for building any text they pass.
void GlobalEnter(const char *, int) {}
void GlobalLeave(const char *, int) {}
void GlobalDebug(const char *, int) {}
void GlobalDebug(const char *, const char *, int) {}
void GlobalDebug(const std::stringstream &, int) {}
void GlobalShowError(const char *) {}
void GlobalShowError(const std::stringstream &) {}
void GlobalShowOpenGLError(const char *) {}

float GlobalWindowHeight()
{
    return 0.0f;
}

// False for every level, so code that asks before tracing can skip the work.
bool GdbLevelValid(int)
{
    return false;
}

void DebugTab(std::ofstream &) {}
