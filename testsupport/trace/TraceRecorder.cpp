// The recording implementation of the base library's trace and error hooks.
#include "TraceRecorder.h"

#include "TraceHooks.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

unsigned int GlobalDebugValue = 0;
std::string DebugFile0;

namespace {

struct Recording {
    std::mutex mutex;
    std::vector<TraceLine> lines;
    unsigned areas = 0;
    float windowHeight = 0.0f;
    std::string logPath;

    // Runs at normal program exit, since the only instance is a function static; a run that aborts
    // leaves the log file behind.
    ~Recording()
    {
        if (!logPath.empty())
            ::unlink(logPath.c_str());
    }
};

// The instance is built on first use, so a hook called from another file's static initialiser
// already finds it ready.
Recording &recording()
{
    static Recording instance;
    return instance;
}

void record(TraceLine::Kind kind, std::string text, int level)
{
    Recording &r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.lines.push_back({kind, std::move(text), level});
}

std::string textOf(const char *text)
{
    // Building a std::string from a null pointer is undefined, so a null text is recorded as an
    // empty one.
    return text ? text : "";
}

} // namespace

std::vector<TraceLine> TraceRecorder::lines()
{
    Recording &r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.lines;
}

std::vector<std::string> TraceRecorder::texts(TraceLine::Kind kind)
{
    std::vector<std::string> result;
    // lines() hands back a copy taken under the lock, so the filtering runs unlocked. Holding the
    // mutex here as well would deadlock, because it is not recursive.
    for (const auto &line : lines())
        if (line.kind == kind)
            result.push_back(line.text);
    return result;
}

void TraceRecorder::clear()
{
    Recording &r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.lines.clear();
    // The log is emptied in place and keeps its name, so DebugFile0 stays valid.
    if (!r.logPath.empty())
        std::ofstream(r.logPath, std::ios::trunc);
}

void TraceRecorder::enableDebugAreas(unsigned mask)
{
    Recording &r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.areas = mask;
    // The file is created once and reused by later calls, so switching the areas off and on keeps
    // earlier lines. If creation fails, logPath stays empty and the next non-zero mask tries
    // again.
    if (mask != 0 && r.logPath.empty()) {
        // A private file of our own rather than a fixed name in the shared temporary folder.
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-trace-XXXXXX";
        // mkstemp replaces the six X characters in the buffer itself, so afterwards pattern holds
        // the real file name.
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            r.logPath = pattern;
        }
    }
    // A zero mask clears only the published name; logPath remains, so debugLogLines() can still
    // read what was written.
    DebugFile0 = mask != 0 ? r.logPath : std::string();
}

std::vector<std::string> TraceRecorder::debugLogLines()
{
    std::vector<std::string> result;
    // Only the path is copied under the lock, so reading the file does not hold up hooks on other
    // threads.
    std::string path;
    {
        Recording &r = recording();
        std::lock_guard<std::mutex> lock(r.mutex);
        path = r.logPath;
    }
    if (path.empty())
        return result;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

void TraceRecorder::setWindowHeight(float height)
{
    Recording &r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.windowHeight = height;
}

void GlobalEnter(const char *text, int level)
{
    record(TraceLine::Enter, textOf(text), level);
}

void GlobalLeave(const char *text, int level)
{
    record(TraceLine::Leave, textOf(text), level);
}

void GlobalDebug(const char *text, int level)
{
    record(TraceLine::Debug, textOf(text), level);
}

void GlobalDebug(const char *text, const char *text2, int level)
{
    record(TraceLine::Debug, textOf(text) + textOf(text2), level);
}

void GlobalDebug(const std::stringstream &line, int level)
{
    record(TraceLine::Debug, line.str(), level);
}

void GlobalShowError(const char *text)
{
    record(TraceLine::Error, textOf(text), 0);
}

void GlobalShowError(const std::stringstream &text)
{
    record(TraceLine::Error, text.str(), 0);
}

void GlobalShowOpenGLError(const char *where)
{
    record(TraceLine::OpenGLError, textOf(where), 0);
}

float GlobalWindowHeight()
{
    Recording &r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.windowHeight;
}

bool GdbLevelValid(int level)
{
    Recording &r = recording();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A bit test, not a threshold: with areas 6, level 4 passes but level 1 does not, and level 0
    // never passes.
    return (static_cast<unsigned>(level) & r.areas) != 0;
}

void DebugTab(std::ofstream &) {}
