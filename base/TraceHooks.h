#pragma once

// The base library never writes to a log, a console or a message box by itself. It
// reports through the free functions below, which the program that links the library
// supplies; the library itself defines none of them (except the two value templates,
// whose body is fixed here). Who supplies them:
//   - test executables: the recording hooks of testsupport/trace (linked by the test mains),
//     so a test can look at what was traced;
//   - the atlas program and the command-line tools: base/trace (target base_trace_silent),
//     which trace nothing and show nothing;
//   - the globe program: its own hooks, which show errors in a message box.
// Only executables link an implementation, never a library.
//
// `level` is a debug-area mask; an implementation may drop lines of areas it has not
// enabled. Lines that report a failure begin with "***** ".

#include <fstream>
#include <sstream>
#include <string>

// Debug areas the base library passes as `level`.
enum ETraceArea {
    TRACE_CONFIG = 1,         // typed configuration files, font rectangles
    TRACE_XML = 2,            // XML reading, character references
    TRACE_TEXTURE = 4,        // texture loading
    TRACE_PATCH2D = 10,       // 2D patch drawing
    TRACE_TGA = 512,          // TGA reading, display-list objects
    TRACE_XML_INPUT = 0x4000, // the XML reader's file and memory input
    TRACE_FILES = 0x100000    // file helpers, JPEG/TIFF files, screen capture, file packages
};

// Entry and exit of a traced operation ("CConfig::ReadConfig START" / "... OK").
void GlobalEnter(const char *text, int level);
void GlobalLeave(const char *text, int level);

// Plain trace lines.
void GlobalDebug(const char *text, int level);
void GlobalDebug(const char *text, const char *text2, int level);
void GlobalDebug(const std::stringstream &line, int level);

// An error the user must see; may block until the user has confirmed it.
void GlobalShowError(const char *text);
void GlobalShowError(const std::stringstream &text);

// Reports pending OpenGL errors under the name of the place.
void GlobalShowOpenGLError(const char *where);

// Height of the program's window in pixels, as last stored by the program.
float GlobalWindowHeight();

// Whether lines of the given debug area are written.
bool GdbLevelValid(int level);

// Writes the indentation that precedes every debug-log line.
void DebugTab(std::ofstream &log);

// The program's global debug-area value (0 in normal operation).
extern unsigned int GlobalDebugValue;

// The debug log to which the value traces below append. The program chooses it (a
// per-user folder or a temporary file, never a fixed name in a shared folder); empty
// means no log.
extern std::string DebugFile0;

namespace TraceDetail {
template <typename T>
void WriteValue(std::ostream &log, const T &value)
{
    log << value;
}
inline void WriteValue(std::ostream &log, const char *value) { log << (value ? value : "(null)"); }
inline void WriteValue(std::ostream &log, char *value) { WriteValue(log, static_cast<const char *>(value)); }
} // namespace TraceDetail

// A labelled value: "label" immediately followed by the value and a line break.
template <typename T>
void GlobalDebugT(const char *label, T value, int level)
{
    if (!GdbLevelValid(level) || DebugFile0.empty())
        return;
    std::ofstream log(DebugFile0, std::ios::out | std::ios::app);
    DebugTab(log);
    log << (label ? label : "");
    TraceDetail::WriteValue(log, value);
    log << '\n';
}

// A labelled name with its value: label, name, one blank, value.
template <typename T>
void GlobalDebugT2(const char *label, const std::string &name, T value, int level)
{
    if (!GdbLevelValid(level) || DebugFile0.empty())
        return;
    std::ofstream log(DebugFile0, std::ios::out | std::ios::app);
    DebugTab(log);
    log << (label ? label : "") << name << ' ';
    TraceDetail::WriteValue(log, value);
    log << '\n';
}
