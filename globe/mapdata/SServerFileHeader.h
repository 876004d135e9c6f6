#pragma once

#include <cstdint>

// What a server-file request asks the globe server to do.
enum EServerFileCommand { ESERVERFILE_SAVE = 0, ESERVERFILE_LOAD = 1, ESERVERFILE_DELETE = 3 };

// The 128-byte header that opens every request saving, loading or deleting one of the
// user's files on the globe server; it is sent as it lies in memory (little-endian). The
// checksum lets the server notice a damaged header; it covers the three names only.
struct SServerFileHeader {
    static constexpr int32_t kMagic = 5551;

    int32_t mMagic = kMagic;
    uint32_t mChecksum = 0;
    int32_t mCommand = 0;
    int32_t mReserved = 0;
    char mUser[32] = {};
    char mFolder[32] = {};
    char mFile[48] = {};

    SServerFileHeader() = default;

    // Fills the whole header and answers its checksum. A name too long for its field
    // (user or folder over 31, file over 47 characters) or a missing name is refused: the
    // header is left as after construction and the answer is 0, so that nothing is sent
    // rather than a cut name that would address another file.
    uint32_t SetParams(EServerFileCommand command, const char *user, const char *folder, const char *file);
    // Sums the bytes of the three names, stores the sum and answers it.
    uint32_t CreateChecksum();
};

static_assert(sizeof(SServerFileHeader) == 128, "the server reads a header of exactly 128 bytes");
