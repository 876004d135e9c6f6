// The base library's hooks for the smoke tool: errors to standard error, traces dropped,
// and the window height of the frame for the code that draws in window pixels.
#include "GlobalMetrics.h"
#include "TraceHooks.h"

#include <iostream>

unsigned int GlobalDebugValue = 0;
std::string DebugFile0;

void GlobalEnter(const char *, int) {}
void GlobalLeave(const char *, int) {}
void GlobalDebug(const char *, int) {}
void GlobalDebug(const char *, const char *, int) {}
void GlobalDebug(const std::stringstream &, int) {}

void GlobalShowError(const char *text)
{
    std::cerr << "globe-engine-smoke: " << text << '\n';
}

void GlobalShowError(const std::stringstream &text)
{
    GlobalShowError(text.str().c_str());
}

void GlobalShowOpenGLError(const char *) {}

float GlobalWindowHeight()
{
    return GlobalWindowHeightValue();
}

bool GdbLevelValid(int)
{
    return false;
}

void DebugTab(std::ofstream &) {}
