/*
 * Reads byte ranges at given positions from one regular file that stays open between calls. Open
 * keeps the descriptor while the path still leads to the same file, and ReadAt relies on that
 * descriptor without moving any file position.
 */
#include "CPositionedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CPositionedFile::~CPositionedFile()
{
    Close();
}

bool CPositionedFile::Open(const char *path)
{
    struct stat info;
    if (!path || ::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) {
        Close();
        return false;
    }
    // Device and inode identify the file, so a path that now leads to another file is reopened;
    // the size is refreshed because the file may have changed.
    if (mDescriptor >= 0 && uint64_t(info.st_dev) == mDevice && uint64_t(info.st_ino) == mInode) {
        mSize = int64_t(info.st_size);
        return true;
    }
    Close();
    int fd;
    do
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // The file opened may differ from the one looked at a moment before.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    mDescriptor = fd;
    mSize = int64_t(info.st_size);
    mDevice = uint64_t(info.st_dev);
    mInode = uint64_t(info.st_ino);
    return true;
}

void CPositionedFile::Close()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    mSize = 0;
    mDevice = 0;
    mInode = 0;
}

int CPositionedFile::ReadAt(int64_t pos, void *buf, int n) const
{
    if (mDescriptor < 0 || pos < 0 || n < 0 || (!buf && n > 0))
        return -1;
    char *out = static_cast<char *>(buf);
    int done = 0;
    while (done < n) {
        // One call may deliver less than asked, so the loop continues behind the bytes received.
        // At the end of the file the result is a count below n, not -1.
        const ssize_t got = ::pread(mDescriptor, out + done, size_t(n - done), off_t(pos + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += int(got);
    }
    return done;
}
