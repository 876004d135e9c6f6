/*
 * Computes an MD5 digest step by step. Update counts the bytes and passes full 64-byte blocks to
 * Transform, which mixes them into mState; a remainder waits in mBuffer for the next call.
 * UpdateFile feeds a file through the same path. Final pads the message through Update as well,
 * then stores mState as the digest, so it has to run before GetDigestString.
 */
#include "CMd5.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace {

// Per-round shift amounts and sine-derived constants of RFC 1321.
const unsigned kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

uint32_t rotateLeft(uint32_t x, unsigned n)
{
    // Needs n from 1 to 31, since a shift by 32 is undefined; the shift table stays between 4 and
    // 23.
    return (x << n) | (x >> (32 - n));
}

void storeLittleEndian(unsigned char *out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

CMd5::CMd5()
    : mState{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}
    , mCount{0, 0}
    , mBuffer{}
    , mDigest{}
{
}

void CMd5::Update(const char *data, unsigned len)
{
    if (!data || len == 0)
        return;
    const unsigned char *input = reinterpret_cast<const unsigned char *>(data);
    // The byte count also tells how full mBuffer is, so no separate fill level has to be kept in
    // step.
    unsigned used = mCount[0] % 64;

    // The sum wraps at 32 bits, and a result below the old count reveals it: 0xfffffff0 + 0x20
    // gives 0x10, so one is carried into the high word.
    const uint32_t low = mCount[0] + len;
    if (low < mCount[0])
        ++mCount[1];
    mCount[0] = low;

    unsigned pos = 0;
    if (used > 0) {
        const unsigned fill = 64 - used;
        if (len < fill) {
            std::memcpy(mBuffer + used, input, len);
            return;
        }
        // With 60 bytes waiting and 10 arriving, 4 complete the block and the other 6 start the
        // next one.
        std::memcpy(mBuffer + used, input, fill);
        Transform(mBuffer);
        pos = fill;
    }
    for (; len - pos >= 64; pos += 64)
        Transform(input + pos);
    std::memcpy(mBuffer, input + pos, len - pos);
}

bool CMd5::UpdateFile(const char *path)
{
    if (!path)
        return false;
    struct stat info;
    // Ruling out directories, devices and empty files before the first Update keeps the digest
    // state untouched on false.
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
        return false;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in)
        return false;
    std::unique_ptr<char[]> block(new char[kFileBlock]);
    while (in) {
        in.read(block.get(), static_cast<std::streamsize>(kFileBlock));
        // The last read usually falls short and sets the stream's fail state, yet its bytes still
        // have to be fed before the loop ends.
        const auto got = static_cast<unsigned>(in.gcount());
        if (got == 0)
            break;
        Update(block.get(), got);
    }
    return true;
}

void CMd5::Final()
{
    // The working state is cleared below, so a second run would replace the digest with a wrong
    // one.
    if (mFinal)
        return;
    mFinal = true;
    unsigned char length[8];
    // The message length in bits, little-endian.
    storeLittleEndian(length, mCount[0] << 3);
    // Bytes times 8 can pass 32 bits: 0x20000000 bytes give a low word of 0 and a high word of 1.
    // The length is taken before padding, because Update counts the padding too.
    storeLittleEndian(length + 4, (mCount[1] << 3) | (mCount[0] >> 29));

    static const unsigned char padding[64] = {0x80};
    const unsigned used = mCount[0] % 64;
    // Padding stops 8 bytes short of a block end, leaving room for the length: 3 used bytes take
    // 53, while 60 take 60 more and reach 120. At least one byte is always added, at most 64.
    const unsigned padLen = used < 56 ? 56 - used : 120 - used;
    Update(reinterpret_cast<const char *>(padding), padLen);
    Update(reinterpret_cast<const char *>(length), 8);

    for (int i = 0; i < 4; ++i)
        storeLittleEndian(mDigest + 4 * i, mState[i]);

    std::memset(mState, 0, sizeof mState);
    std::memset(mCount, 0, sizeof mCount);
    std::memset(mBuffer, 0, sizeof mBuffer);
}

std::string CMd5::GetDigestString() const
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (unsigned char byte : mDigest) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

void CMd5::Transform(const unsigned char block[64])
{
    // Assembling the words bytewise gives the same result on any machine and accepts input at any
    // alignment.
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        words[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8
            | uint32_t(block[4 * i + 2]) << 16 | uint32_t(block[4 * i + 3]) << 24;
    }

    uint32_t a = mState[0], b = mState[1], c = mState[2], d = mState[3];
    // One step: mix in a word, rotate, and pass the registers on by one place.
    auto step = [&](uint32_t f, int i, int g) {
        // The old d is saved first because the shifting overwrites it; f was computed by the
        // caller from the registers before they move.
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + rotateLeft(a + f + kSine[i] + words[g], kShift[i]);
        a = next;
    };
    // Four rounds of sixteen steps, each with its own mixing function and word order.
    for (int i = 0; i < 16; ++i)
        step((b & c) | (~b & d), i, i);
    // Steps 16, 17 and 18 take words 1, 6 and 11; each round uses every word once.
    for (int i = 16; i < 32; ++i)
        step((d & b) | (~d & c), i, (5 * i + 1) % 16);
    for (int i = 32; i < 48; ++i)
        step(b ^ c ^ d, i, (3 * i + 5) % 16);
    for (int i = 48; i < 64; ++i)
        step(c ^ (b | ~d), i, (7 * i) % 16);
    // Adding to the old state, not replacing it, chains this block to the ones before.
    mState[0] += a;
    mState[1] += b;
    mState[2] += c;
    mState[3] += d;
}
