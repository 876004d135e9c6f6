#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The file operations of the append-only caches (tile cache, map cache): 64-bit sizes and
// positions, writes at a given position, and cutting a file back to its length before a
// failed write so that no half-written bytes stay behind.
namespace NAppendFile {

// Size of a regular file; -1 when it is missing or no regular file.
int64_t RegularFileSize(const std::string &path);
// True only when the path names nothing at all (not for a folder in its place).
bool Missing(const std::string &path);
// Opens a regular file (flags as for open(2); created with 0666 under the umask when
// O_CREAT is given) and gives its length; -1 when it cannot be opened or is no regular file.
int OpenRegular(const std::string &path, int flags, int64_t *length);
// Writes all bytes at `offset`; false on any failure.
bool WriteAt(int fd, const void *data, size_t size, int64_t offset);
// Cuts the file back to `length`; a failure leaves bytes that no record points at.
void CutBack(int fd, int64_t length);
void CutBack(const std::string &path, int64_t length);
// Appends to the file (created when missing); `length` receives its size before. On
// failure the file is cut back to that size.
bool Append(const std::string &path, const void *data, size_t size, int64_t *length);

// A byte range of a file: where it starts and how long it is.
struct SRange {
    int64_t offset;
    int64_t size;
};
// Writes the ranges of `from` one after the other, each followed by `gap` zero bytes, as the
// file `to` (replaced) and syncs it; `starts` receives where each begins in `to`. On failure
// `to` is removed and false returned. The caches keep their newest contents with it.
bool CopyRanges(const std::string &from, const std::string &to, const std::vector<SRange> &ranges, int gap,
                std::vector<int64_t> *starts);

} // namespace NAppendFile
