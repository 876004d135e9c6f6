#pragma once

#include <sstream>
#include <string>

// The globe program's trace interface beside the hooks of base/TraceHooks.h. Every trace
// call names a debug area; no area is enabled in the delivered program, so none of these
// writes a line.

void GlobalEnter(int level);
void GlobalLeave(int level);
void GlobalDebug1(const char *text, int level);
void GlobalDebug1(const char *text, const char *text2, int level);
void GlobalDebug1(const std::stringstream &line, int level);
void GlobalDebugBytes(const char *text, const char *text2, int n, int level);
void DbgDumpStruct(const void *data, const char *layout, int n);

// A line that the developer aids leave for whoever looks (gamma of the night view, a replay
// being recorded); the delivered program shows it nowhere.
extern std::string DebugString;

// The enabled debug areas: none.
int GlobalDebugLevel();
// The level test behind the hook GdbLevelValid.
bool GlobalLevelValid(int level);

// Deletes the trace file; the start calls both first.
void GlobalDebugInit();
void GlobalDebugEmpty();
