/*
 * Answers the trace calls with empty bodies and fixed values; the one effect is that the start
 * removes the trace file.
 */
#include "GlobalTrace.h"

#include "GlobalErrorLog.h"

#include <cstdio>

std::string DebugString;

void GlobalEnter(int) {}
void GlobalLeave(int) {}
void GlobalDebug1(const char *, int) {}
void GlobalDebug1(const char *, const char *, int) {}
void GlobalDebug1(const std::stringstream &, int) {}
void GlobalDebugBytes(const char *, const char *, int, int) {}
void DbgDumpStruct(const void *, const char *, int) {}

int GlobalDebugLevel()
{
    return 0;
}

bool GlobalLevelValid(int)
{
    return false;
}

void GlobalDebugInit()
{
    GlobalDebugEmpty();
}

void GlobalDebugEmpty()
{
    const std::string path = GlobalTraceFilePath();
    // An empty path means there is nothing to delete; the result of the removal is ignored, so a
    // missing file does not matter.
    if (!path.empty())
        std::remove(path.c_str());
}
