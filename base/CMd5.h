#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// MD5 digest (RFC 1321) of byte blocks and whole files. One object computes one
// digest: feed it with Update/UpdateFile, call Final once, then read the digest.
class CMd5
{
public:
    CMd5();

    // The size of the blocks UpdateFile reads, so that a file of any size takes only
    // this much memory.
    static constexpr std::size_t kFileBlock = 64 * 1024;

    void Update(const char *data, unsigned len);
    // Feeds the whole file, block by block. A missing or empty file gives false and
    // leaves the digest state as it was.
    bool UpdateFile(const char *path);
    // Completes the digest and clears the working state; called again, it keeps the
    // digest it gave.
    void Final();
    // The digest as 32 lower-case hex digits.
    std::string GetDigestString() const;

private:
    void Transform(const unsigned char block[64]);

    uint32_t mState[4];
    uint32_t mCount[2]; // bytes fed so far: low word, high word
    unsigned char mBuffer[64];
    unsigned char mDigest[16];
    bool mFinal = false;
};
