#pragma once

#include <sstream>
#include <string>

namespace NMap3D {

// The text of the next log line: callers stream the pieces of a message into it and then
// call gdlog() or gderr(), which write it and empty it.
extern std::stringstream gdstr;

// The relief engine's debug log. It is off until the program switches it on and gives it
// a file; the file is opened once, for appending, never through a symbolic link, readable
// by its owner only, and it moves aside to "<name>.1<ext>" when it passes kRotateBytes
// (one older file is kept). A line that cannot be written is lost silently.
// Callers run on the thread of the GL context; the log is not guarded.
namespace NGlobalLog {

constexpr long long kRotateBytes = 10LL * 1024 * 1024;

void SetLogFile(const std::string &path);
const std::string &LogFile();
void SetEnabled(bool enabled);
bool IsEnabled();

// One line: as many spaces as the nesting level, then the collected text.
void gdlog();
// One error line: "*****" and the collected text, never indented.
void gderr();
// Empties the log file.
void gdclear();
// The nesting level grows by two and is returned; gdleave shrinks it by two, not below 0.
int gdenter();
void gdleave();
int NestingLevel();

} // namespace NGlobalLog

using NGlobalLog::gdclear;
using NGlobalLog::gdenter;
using NGlobalLog::gderr;
using NGlobalLog::gdleave;
using NGlobalLog::gdlog;

} // namespace NMap3D
