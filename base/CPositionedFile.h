#pragma once

#include <cstdint>

// A file kept open for reading at given positions: each read is one positioned system
// call, with no read position to move first and no stream buffer in between, so that a
// reader that fetches small pieces from many places of a large file (the tiles of a map
// container) can keep the file open across calls. The size is taken once at opening.
class CPositionedFile
{
public:
    CPositionedFile() = default;
    ~CPositionedFile();
    CPositionedFile(const CPositionedFile &) = delete;
    CPositionedFile &operator=(const CPositionedFile &) = delete;

    // Opens `path` for reading; false (and nothing open) when it cannot be opened or is no
    // regular file. When `path` still names the file already held, that one is kept and
    // only its size is taken anew; a file that replaced it under the name is opened instead.
    bool Open(const char *path);
    void Close();
    bool IsOpen() const { return mDescriptor >= 0; }
    // The size when the file was opened.
    int64_t Size() const { return mSize; }
    // Reads up to `n` bytes at `pos`; the number read, less than `n` where the file ends
    // (also when it was cut since it was opened), -1 on an error or without a file.
    int ReadAt(int64_t pos, void *buf, int n) const;
    // True only when all `n` bytes were there.
    bool ReadAllAt(int64_t pos, void *buf, int n) const { return n >= 0 && ReadAt(pos, buf, n) == n; }

private:
    int mDescriptor = -1;
    int64_t mSize = 0;
    // Which file is held, to tell it from one put in its place.
    uint64_t mDevice = 0;
    uint64_t mInode = 0;
};
