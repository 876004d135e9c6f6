#pragma once

#include <algorithm>
#include <cstring>

// A file object that can also read from a block in memory. In file mode (the start) every
// operation is the file object's own; OpenFileMem switches to memory mode, in which
// ReadBytes copies from the block and CloseFile only ends the memory mode (the block
// belongs to the caller and is not freed). The block's size is kept, so no read goes
// past its end. One implementation over the file object of a library set:
// ZEPH_CFileIOMem (base/atlas) and NMap3D::CFileIOMem (the relief engine).
template <class FileIO>
class CFileIOMemT : public FileIO
{
public:
    // Reads go to the `size` bytes at `data` from now on.
    void OpenFileMem(const unsigned char *data, int size)
    {
        mMemMode = 1;
        mMemStart = data;
        mMemPos = data;
        mMemEnd = data ? data + std::max(size, 0) : data;
    }

    // Memory mode: copies `n` bytes and advances; a read past the end of the block copies
    // what is left and answers false.
    bool ReadBytes(void *buf, int n)
    {
        if (!mMemMode)
            return FileIO::ReadBytes(buf, n);
        if (!buf || n < 0)
            return false;
        const auto left = static_cast<int>(mMemEnd - mMemPos);
        const int count = std::min(n, left);
        if (count > 0)
            std::memcpy(buf, mMemPos, static_cast<std::size_t>(count));
        mMemPos += count;
        return count == n;
    }
    // Memory mode: a new[] array of the next `n` bytes (zeros past the end of the block).
    char *ReadBytes(int n)
    {
        if (!mMemMode)
            return FileIO::ReadBytes(n);
        if (n < 0)
            return nullptr;
        char *buf = new char[n > 0 ? n : 1]();
        ReadBytes(buf, n);
        return buf;
    }
    void CloseFile()
    {
        if (!mMemMode) {
            FileIO::CloseFile();
            return;
        }
        mMemMode = 0;
        mMemStart = mMemPos = mMemEnd = nullptr;
    }

    bool IsMemoryMode() const { return mMemMode != 0; }
    // Bytes of the block not read yet (0 outside memory mode).
    int BytesLeft() const { return mMemMode ? static_cast<int>(mMemEnd - mMemPos) : 0; }

private:
    int mMemMode = 0;
    const unsigned char *mMemStart = nullptr;
    const unsigned char *mMemPos = nullptr;
    const unsigned char *mMemEnd = nullptr;
};
