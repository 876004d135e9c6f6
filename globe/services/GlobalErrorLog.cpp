/*
 * Works out the per-user log folder, appends single lines to the files in it and ends the program
 * with a logged cause. Both file paths are built from GlobalLogFolder on each call, so a changed
 * environment variable takes effect at the next line. An empty folder name passes through as an
 * empty path, which appendLine drops.
 */
#include "GlobalErrorLog.h"

#include "GlobalIdentity.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

GlobalExitFunction gExitFunction = nullptr;

// Appends one line; O_NOFOLLOW refuses a link planted at the log's name.
void appendLine(const std::string &path, const char *text)
{
    if (path.empty())
        return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    std::string line = text ? text : "";
    line += '\n';
    // Text and line end go out in one write, which O_APPEND places at the current end of the file,
    // so lines from several writers are not laid over each other.
    const ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
}

} // namespace

std::string GlobalLogFolder()
{
    QString folder = qEnvironmentVariable("VELMORA_GLOBE_LOG_DIR");
    if (folder.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (cache.isEmpty())
            return std::string();
        folder = cache + QStringLiteral("/" GLOBAL_APP_NAME "/log");
    }
    const QByteArray path = QFile::encodeName(folder);
    if (!QDir().exists(folder)) {
        // mkpath makes the parents only; the last folder is left to mkdir, which can give it mode
        // 0700 from the start.
        QDir().mkpath(QFileInfo(folder).path());
        ::mkdir(path.constData(), 0700);
    }
    return path.toStdString();
}

std::string GlobalErrorLogPath()
{
    const std::string folder = GlobalLogFolder();
    return folder.empty() ? folder : folder + "/VelmoraRavaveOnline_debug_error.txt";
}

std::string GlobalTraceFilePath()
{
    const std::string folder = GlobalLogFolder();
    return folder.empty() ? folder : folder + "/hrz_debug.txt";
}

void GlobalError(const char *text)
{
    appendLine(GlobalErrorLogPath(), text);
}

void GlobalError(const std::string &text)
{
    GlobalError(text.c_str());
}

void GlobalEndProgram(int status, const char *cause)
{
    // A normal end (the user quit) is no error: its cause goes to the trace, so the error
    // log holds failures only.
    if (status == 0)
        appendLine(GlobalTraceFilePath(), cause);
    else
        GlobalError(cause);
    // The cause is written before this point, since std::exit does not return. A replacement that
    // returns lets control go back to the caller.
    if (gExitFunction)
        gExitFunction(status);
    else
        std::exit(status);
}

void GlobalSetExitFunction(GlobalExitFunction exitFunction)
{
    gExitFunction = exitFunction;
}
