/*
 * Swaps a file's content by writing a uniquely named sibling and renaming it over the target.
 * Replace resolves a link first, takes over the old permission bits, then writes, syncs and closes
 * the sibling before the rename. A failure after the open skips the rename and unlinks the
 * sibling.
 */
#include "CFileReplacer.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes the whole text, going on after short writes and interruptions.
bool writeAll(int fd, const std::string &content)
{
    const char *data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A file reached through a symbolic link is replaced where it really lies, so the link stays.
std::string resolveLink(const std::string &path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return path;
    return resolved;
}

} // namespace

bool CFileReplacer::Replace(const std::string &path, const std::string &content)
{
    if (path.empty())
        return false;
    // The sibling's name is built from the resolved path, because rename works only within one
    // file system.
    const std::string target = resolveLink(path);

    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    const mode_t mode = exists ? (info.st_mode & 07777) : 0666;

    static std::atomic<unsigned> serial{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool ok = writeAll(fd, content);
    // The umask cuts the mode given to open, so a replaced file needs its exact bits set again.
    if (ok && exists)
        ok = ::fchmod(fd, mode) == 0;
    // Without this a crash after the rename could leave the new name on unwritten bytes.
    if (ok)
        ok = ::fsync(fd) == 0;
    // close stands first so that it runs even when ok is already false.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}
