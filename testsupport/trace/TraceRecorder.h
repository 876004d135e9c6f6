#pragma once

#include <string>
#include <vector>

// One call of a trace or error hook, as the recording hooks of the test executables keep it.
struct TraceLine {
    enum Kind { Enter, Leave, Debug, Error, OpenGLError };
    Kind kind;
    std::string text; // both texts of a two-text line joined
    int level;        // 0 for errors
};

// The base library's hooks as every test executable links them: they record each call so
// a test can check what the code under test traced or reported. Safe from several threads.
class TraceRecorder
{
public:
    static std::vector<TraceLine> lines();
    // The texts of the recorded lines of one kind, in call order.
    static std::vector<std::string> texts(TraceLine::Kind kind);
    static void clear();

    // Turns the value traces (GlobalDebugT, GlobalDebugT2) on for the debug areas of `mask`
    // (0 turns them off again); they then append to a private temporary log.
    static void enableDebugAreas(unsigned mask);
    // The lines the value traces wrote since the log was last cleared.
    static std::vector<std::string> debugLogLines();

    static void setWindowHeight(float height);
};
