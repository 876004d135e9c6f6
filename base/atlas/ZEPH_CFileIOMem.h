#pragma once

#include "ZEPH_CFileIO.h"

// A picture file object that can also read from a block in memory. In file mode (the
// start) every operation is the file object's own; OpenFileMem switches to memory mode,
// in which ReadBytes copies from the block and CloseFile only ends the memory mode (the
// block belongs to the caller and is not freed).
class ZEPH_CFileIOMem : public ZEPH_CFileIO
{
public:
    // Reads go to the `size` bytes at `data` from now on.
    void OpenFileMem(const unsigned char *data, int size);

    // Memory mode: copies `n` bytes and advances; a read past the end of the block copies
    // what is left and answers false.
    bool ReadBytes(void *buf, int n);
    // Memory mode: a new[] array of the next `n` bytes (zeros past the end of the block).
    char *ReadBytes(int n);
    void CloseFile();

    bool IsMemoryMode() const { return mMemMode != 0; }

private:
    int mMemMode = 0;
    const unsigned char *mMemStart = nullptr;
    const unsigned char *mMemPos = nullptr;
    const unsigned char *mMemEnd = nullptr;
};
