#pragma once

#include <string>

// The error log and the trace file live in a folder of the user's own, never at a fixed
// name in a shared folder: "<cache>/Velmora Ravave Online 4/log", made with mode 0700 on
// first use; VELMORA_GLOBE_LOG_DIR names another folder (tests use it).
std::string GlobalLogFolder();
std::string GlobalErrorLogPath();
std::string GlobalTraceFilePath();

// Appends the text and a line end to the error log. The file is created with mode 0600
// and never through a symbolic link; a line that cannot be written is dropped.
void GlobalError(const char *text);
void GlobalError(const std::string &text);

// Ends the program: writes the cause as one line to the error log (to the trace file when
// the status is 0, a normal end), then exits with the status. Every fatal end of the globe
// program goes through here.
void GlobalEndProgram(int status, const char *cause);

// Replaces the exit itself (tests record the status instead; a double may also throw to
// leave the code that ended the program). Null restores the process exit.
using GlobalExitFunction = void (*)(int status);
void GlobalSetExitFunction(GlobalExitFunction exitFunction);
