/*
 * Turns the text gathered in the shared stream gdstr into lines of a log file. gdlog and gderr
 * both pass through Emit, which writes the line if the log is enabled and empties the stream
 * either way. The file is opened by the first use that needs it, and one state record holds its
 * path, descriptor, size and the nesting level.
 */
#include "NGlobalLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace NMap3D {

std::stringstream gdstr;

namespace NGlobalLog {

namespace {

struct SLogState {
    std::string path;
    bool enabled = false;
    int level = 0;
    int fd = -1;
    // Bytes in the open file, counted along so that no line costs a stat.
    long long size = 0;
};

SLogState &State()
{
    static SLogState state;
    return state;
}

void CloseFile()
{
    SLogState &s = State();
    if (s.fd >= 0)
        ::close(s.fd);
    s.fd = -1;
}

// Opens the log file unless it is open; a symbolic link in its place is refused.
bool EnsureOpen()
{
    SLogState &s = State();
    if (s.fd >= 0)
        return true;
    if (s.path.empty())
        return false;
    s.fd = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (s.fd < 0)
        return false;
    struct stat st;
    // Starting from the existing length lets text from earlier runs count towards rotation.
    s.size = ::fstat(s.fd, &st) == 0 ? st.st_size : 0;
    return true;
}

std::string OlderFileName(const std::string &path)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "a.d/log" becomes "a.d/log.1", while
    // "a/x.log" becomes "a/x.1.log".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".1";
    return path.substr(0, dot) + ".1" + path.substr(dot);
}

// Runs after a line is written, so the file can pass the limit by part of that line. The next line
// opens a fresh file and resets the size.
void RotateIfFull()
{
    SLogState &s = State();
    if (s.size < kRotateBytes)
        return;
    CloseFile();
    std::rename(s.path.c_str(), OlderFileName(s.path).c_str());
}

void WriteLine(const std::string &line)
{
    if (!EnsureOpen())
        return;
    const char *p = line.data();
    std::size_t left = line.size();
    // A write may take only part of the line, so the rest is offered again.
    while (left > 0) {
        const ssize_t n = ::write(State().fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        p += n;
        left -= std::size_t(n);
        State().size += n;
    }
    RotateIfFull();
}

void Emit(const std::string &prefix, bool indent)
{
    const SLogState &s = State();
    if (s.enabled) {
        std::string line = indent ? std::string(std::size_t(s.level), ' ') : prefix;
        line += gdstr.str();
        line += '\n';
        WriteLine(line);
    }
    // This also happens while logging is off; otherwise unwritten text would pile up in the next
    // message.
    gdstr.str(std::string());
    gdstr.clear();
}

} // namespace

void SetLogFile(const std::string &path)
{
    CloseFile();
    State().path = path;
}

const std::string &LogFile()
{
    return State().path;
}

void SetEnabled(bool enabled)
{
    State().enabled = enabled;
}

bool IsEnabled()
{
    return State().enabled;
}

void gdlog()
{
    Emit(std::string(), true);
}

void gderr()
{
    Emit("*****", false);
}

void gdclear()
{
    SLogState &s = State();
    if (!s.enabled || !EnsureOpen())
        return;
    if (::ftruncate(s.fd, 0) == 0)
        s.size = 0;
    else
        CloseFile();
}

int gdenter()
{
    return State().level += 2;
}

void gdleave()
{
    if (State().level > 0)
        State().level -= 2;
}

int NestingLevel()
{
    return State().level;
}

} // namespace NGlobalLog
} // namespace NMap3D
