/*
 * Wraps POSIX file calls for files that grow by appending. Append opens the file, writes behind
 * its present end and cuts it back when the write fails; CopyRanges builds a new file from chosen
 * ranges of another. Write positions are passed explicitly, so a descriptor's own file position
 * plays no part.
 */
#include "NAppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace NAppendFile {

int64_t RegularFileSize(const std::string &path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size;
}

bool Missing(const std::string &path)
{
    struct stat st {};
    // Other failures, such as a folder without search permission, give false, so an unreachable
    // file is not taken for an absent one.
    return stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

int OpenRegular(const std::string &path, int flags, int64_t *length)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat st {};
    // Checked on the open descriptor, so type and size belong to the very file opened; `*length`
    // is set only on success.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    *length = st.st_size;
    return fd;
}

bool WriteAt(int fd, const void *data, size_t size, int64_t offset)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    while (size > 0) {
        // pwrite may take only a part: 6 of 10 bytes written at offset 100 leave 4 to write at
        // 106.
        const ssize_t written = pwrite(fd, bytes, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
        offset += written;
    }
    return true;
}

void CutBack(int fd, int64_t length)
{
    [[maybe_unused]] const int result = ftruncate(fd, length);
}

void CutBack(const std::string &path, int64_t length)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    CutBack(fd, length);
    close(fd);
}

bool Append(const std::string &path, const void *data, size_t size, int64_t *length)
{
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT, length);
    if (fd < 0)
        return false;
    const bool written = WriteAt(fd, data, size, *length);
    if (!written)
        CutBack(fd, *length);
    close(fd);
    return written;
}

// Sizes 10 and 20 with a gap of 4 start at 0 and 14 and give 38 bytes. `from` and `to` must
// differ, as opening `to` empties it. Use `starts` only after a true result.
bool CopyRanges(const std::string &from, const std::string &to, const std::vector<SRange> &ranges, int gap,
                std::vector<int64_t> *starts)
{
    starts->clear();
    const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int target = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool written = source >= 0 && target >= 0;
    const std::vector<unsigned char> zeros(size_t(std::max(gap, 0)));
    std::vector<unsigned char> bytes;
    int64_t position = 0;
    for (const SRange &range : ranges) {
        if (!written)
            break;
        bytes.resize(size_t(range.size));
        // A short read, as for a range past the end of the source, counts as failure.
        written = pread(source, bytes.data(), bytes.size(), range.offset) == ssize_t(bytes.size())
                  && WriteAt(target, bytes.data(), bytes.size(), position)
                  && WriteAt(target, zeros.data(), zeros.size(), position + range.size);
        starts->push_back(position);
        position += range.size + int64_t(zeros.size());
    }
    written = written && fsync(target) == 0;
    if (source >= 0)
        close(source);
    if (target >= 0)
        close(target);
    if (!written)
        unlink(to.c_str());
    return written;
}

} // namespace NAppendFile
