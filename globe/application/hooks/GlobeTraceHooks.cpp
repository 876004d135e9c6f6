// The base library's trace and error hooks as the globe program supplies them: errors go
// to the globe's warning box, traces to its (disabled) trace interface.
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"
#include "GlobalTrace.h"
#include "TraceHooks.h"

unsigned int GlobalDebugValue = 0;
std::string DebugFile0;

void GlobalEnter(const char *, int) {}
void GlobalLeave(const char *, int) {}

void GlobalDebug(const char *text, int level)
{
    GlobalDebug1(text, level);
}

void GlobalDebug(const char *text, const char *text2, int level)
{
    GlobalDebug1(text, text2, level);
}

void GlobalDebug(const std::stringstream &line, int level)
{
    GlobalDebug1(line, level);
}

void GlobalShowError(const char *text)
{
    GlobalShowErrorBox(text);
}

void GlobalShowError(const std::stringstream &text)
{
    GlobalShowErrorBox(text);
}

// The check that follows OpenGL work reports nothing in the delivered program.
void GlobalShowOpenGLError(const char *) {}

float GlobalWindowHeight()
{
    return GlobalWindowHeightValue();
}

bool GdbLevelValid(int level)
{
    return GlobalLevelValid(level);
}

void DebugTab(std::ofstream &) {}
