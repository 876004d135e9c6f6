/*
 * Lets the file object read from a block in memory, switching on mMemMode and otherwise passing
 * calls to the base class.
 */
#include "ZEPH_CFileIOMem.h"

#include <algorithm>
#include <cstring>

void ZEPH_CFileIOMem::OpenFileMem(const unsigned char *data, int size)
{
    mMemMode = 1;
    // Only pointers are kept, so the block must outlive the reading.
    mMemStart = data;
    mMemPos = data;
    mMemEnd = data ? data + std::max(size, 0) : data;
}

bool ZEPH_CFileIOMem::ReadBytes(void *buf, int n)
{
    if (!mMemMode)
        return ZEPH_CFileIO::ReadBytes(buf, n);
    if (!buf || n < 0)
        return false;
    const auto left = static_cast<int>(mMemEnd - mMemPos);
    const int count = std::min(n, left);
    if (count > 0)
        std::memcpy(buf, mMemPos, static_cast<std::size_t>(count));
    // With 4 bytes left and 10 wanted, 4 are copied and the result is false.
    mMemPos += count;
    return count == n;
}

char *ZEPH_CFileIOMem::ReadBytes(int n)
{
    if (!mMemMode)
        return ZEPH_CFileIO::ReadBytes(n);
    if (n < 0)
        return nullptr;
    // Zero-filled, so a short read leaves zeros behind its data.
    char *buf = new char[n > 0 ? n : 1]();
    ReadBytes(buf, n);
    return buf;
}

void ZEPH_CFileIOMem::CloseFile()
{
    if (!mMemMode) {
        ZEPH_CFileIO::CloseFile();
        return;
    }
    mMemMode = 0;
    mMemStart = mMemPos = mMemEnd = nullptr;
}
