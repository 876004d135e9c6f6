/*
 * Checks the streaming MD5 class against published digests and against itself. Bytes go in through
 * Update or UpdateFile in any number of pieces, Final closes the message, and only then is the
 * digest text read. One helper digests a string in a single call and serves as the reference for
 * input that arrives from a file.
 */
#include "CMd5.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <ostream>
#include <string>

namespace {

std::string digestOf(const std::string &bytes)
{
    CMd5 md5;
    md5.Update(bytes.data(), static_cast<unsigned>(bytes.size()));
    md5.Final();
    return md5.GetDigestString();
}

void writeFile(const std::string &path, const std::string &bytes)
{
    // Binary mode keeps the bytes unchanged on every platform. The stream closes on return, so the
    // data is on disk before UpdateFile opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Md5Case
{
    const char *message;
    const char *digest;
};

// Lets the test framework print a failing case by its digest. It is found through the namespace of
// Md5Case, so it has to stay in the same one.
void PrintTo(const Md5Case &c, std::ostream *os)
{
    *os << c.digest;
}

class Md5Rfc : public testing::TestWithParam<Md5Case>
{
};

TEST_P(Md5Rfc, MatchesTheRfcTestSuite)
{
    EXPECT_EQ(digestOf(GetParam().message), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(Md5, Md5Rfc, testing::Values(
    Md5Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
    Md5Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
    Md5Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
    Md5Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    Md5Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    Md5Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
            "d174ab98d277d9f5a5611c2c9f419d9f"},
    Md5Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a"}));

class Md5Chunks : public testing::TestWithParam<unsigned>
{
};

// Block boundaries are where a streaming digest goes wrong: feed one million 'a'
// in pieces that land before, on and after the 64-byte block edge.
TEST_P(Md5Chunks, MillionAInChunks)
{
    const unsigned chunk = GetParam();
    const std::string piece(chunk, 'a');
    CMd5 md5;
    unsigned fed = 0;
    while (fed < 1000000) {
        // The last piece may be shorter. With chunks of 63, 15873 full pieces make 999999 bytes
        // and a single byte remains.
        const unsigned n = std::min(chunk, 1000000 - fed);
        md5.Update(piece.data(), n);
        fed += n;
    }
    md5.Final();
    EXPECT_EQ(md5.GetDigestString(), "7707d6ae4e027c70eea2a935c2296f21");
}

INSTANTIATE_TEST_SUITE_P(Md5, Md5Chunks, testing::Values(1u, 63u, 64u, 65u, 4096u));

TEST(Md5File, EmptyOrMissingFileFeedsNothing)
{
    QTemporaryDir dir;
    const std::string empty = dir.filePath("empty.bin").toStdString();
    writeFile(empty, "");
    for (const std::string &path : {empty, dir.filePath("missing.bin").toStdString()}) {
        CMd5 md5;
        // Feeding "abc" first gives the object a known state. An empty or missing file returns
        // false and must leave that state alone, so the digest is still the one of "abc".
        md5.Update("abc", 3);
        EXPECT_FALSE(md5.UpdateFile(path.c_str())) << path;
        md5.Final();
        EXPECT_EQ(md5.GetDigestString(), "900150983cd24fb0d6963f7d28e17f72") << path;
    }
}

TEST(Md5File, FileEqualsItsBytes)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("data.bin").toStdString();
    std::string bytes;
    // The factor is odd, so the low byte runs through all 256 values, and the largest product,
    // about 792 million, fits in an int.
    for (int i = 0; i < 100000; ++i)
        bytes += static_cast<char>((i * 7919) & 0xff); // zero bytes included
    writeFile(path, bytes);

    CMd5 fromFile;
    // Six bytes ahead of the file make its data start inside a 64-byte block, so UpdateFile has to
    // continue a partly filled one.
    fromFile.Update("prefix", 6);
    ASSERT_TRUE(fromFile.UpdateFile(path.c_str()));
    fromFile.Final();
    EXPECT_EQ(fromFile.GetDigestString(), digestOf("prefix" + bytes));
}

// A file is read block by block: files on both sides of the block size and across
// several blocks give the digest of their bytes.
TEST(Md5File, FilesAcrossTheBlockSizeGiveTheDigestOfTheirBytes)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("blocks.bin").toStdString();
    // A null digest means that the case is compared only with the one-call result. The million has
    // a published value too, so an error shared by both ways of feeding would still be noticed.
    const struct {
        std::size_t size;
        const char *digest; // of that many 'a'
    } cases[] = {
        { CMd5::kFileBlock - 1, nullptr },
        { CMd5::kFileBlock, nullptr },
        { CMd5::kFileBlock + 1, nullptr },
        { 1000000, "7707d6ae4e027c70eea2a935c2296f21" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const std::string bytes(c.size, 'a');
        writeFile(path, bytes);
        CMd5 fromFile;
        ASSERT_TRUE(fromFile.UpdateFile(path.c_str()));
        fromFile.Final();
        EXPECT_EQ(fromFile.GetDigestString(), digestOf(bytes));
        if (c.digest) {
            EXPECT_EQ(fromFile.GetDigestString(), c.digest);
        }
    }
}

TEST(Md5Final, ASecondFinalKeepsTheDigest)
{
    CMd5 md5;
    md5.Update("abc", 3);
    md5.Final();
    // The second call must not pad and process the finished message again, which would change the
    // digest.
    md5.Final();
    EXPECT_EQ(md5.GetDigestString(), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
