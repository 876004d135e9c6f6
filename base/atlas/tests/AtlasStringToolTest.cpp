/*
 * Fixes the results of the name helpers, of the splitting with quotes and of the UTF-8 decoding,
 * mostly with short inputs whose answer can be worked out by hand. The tests need no files and do
 * not depend on each other; within a test a reused vector is cleared between calls.
 */
#include "KRV_NStringTool.h"
#include "NUtf.h"
#include "ZEPH_NStringTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AtlasStringTool, CompareAppTestsEndingsByteForByte)
{
    const struct {
        const char *text, *suffix;
        bool result;
    } cases[] = {{"map.ialpha", ".ialpha", true}, {"map.IALPHA", ".ialpha", false}, {"a", ".jpg", false},
                 {"frame.jpg", ".jpg", true},     {"x", "", true},                  {"", "", true}};
    for (const auto &c : cases)
        EXPECT_EQ(ZEPH_NStringTool::CompareApp(c.text, c.suffix), c.result) << c.text << " " << c.suffix;
}

TEST(AtlasStringTool, NameHelpers)
{
    EXPECT_EQ(ZEPH_NStringTool::Pathname("a/b/c.txt", '/'), "a/b");
    EXPECT_EQ(ZEPH_NStringTool::Pathname("c.txt", '/'), "");
    EXPECT_EQ(ZEPH_NStringTool::ReplaceExtension("k.idx", ".dat"), "k.dat");
    EXPECT_EQ(ZEPH_NStringTool::ReplaceExtension("k", "dat"), "k.dat");
    // The last dot lies in the folder name, so everything behind "v1" is replaced, "/k" included.
    EXPECT_EQ(ZEPH_NStringTool::ReplaceExtension("v1.2/k", ".dat"), "v1.dat");
}

TEST(AtlasStringTool, QuotedSplitKeepsQuotedSeparators)
{
    std::vector<std::string> parts{"before"};
    // The 4 matches the size of the whole vector, "before" included, not the three new pieces. The
    // quotes stay part of their piece.
    EXPECT_EQ(KRV_NStringTool::Split("a,'b,c',d", &parts, ',', '\''), 4);
    EXPECT_EQ(parts, (std::vector<std::string>{"before", "a", "'b,c'", "d"}));

    parts.clear();
    // An asterisk in the text comes out as the separator and does not split.
    KRV_NStringTool::Split("x*y,z", &parts, ',', '"');
    EXPECT_EQ(parts, (std::vector<std::string>{"x,y", "z"}));

    // The plain forms are still there beside the quoted one.
    parts.clear();
    EXPECT_EQ(KRV_NStringTool::Split("a,,b", &parts, ','), 3);
}

TEST(AtlasStringTool, Utf8Decoding)
{
    const struct {
        std::string bytes;
        unsigned code;
        int length;
    } cases[] = {{"A", 0x41, 1},
                 {"\xC3\xA4", 0xE4, 2},
                 {"\xE2\x82\xAC", 0x20AC, 3},
                 {"\xF0\x9F\x98\x80", 0x1F600, 4}};
    // For C3 A4 the lead byte gives 3 and the second byte 0x24, so the code is 3 * 64 + 36 = 228 =
    // 0xE4.
    for (const auto &c : cases) {
        const auto *p = reinterpret_cast<const unsigned char *>(c.bytes.data());
        int length = -1;
        EXPECT_EQ(NUtf::Utf8_to_Utf32(p, &length), c.code) << c.bytes;
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(NUtf::Utf8_size(p), c.length);
    }

    const unsigned char continuation[] = {0x82, 0};
    int length = 9;
    // A continuation byte in front decodes to 0 and leaves the length variable alone, while
    // Utf8_size still answers 1, enough to step over it.
    EXPECT_EQ(NUtf::Utf8_to_Utf32(continuation, &length), 0u);
    EXPECT_EQ(length, 9);
    EXPECT_EQ(NUtf::Utf8_size(continuation), 1);

    std::vector<unsigned> codes;
    // The result counts bytes, not characters: 1 + 2 + 1 + 1 + 1 + 3 = 9 for six codes.
    EXPECT_EQ(NUtf::Utf8_to_Utf32_String("K\xC3\xB6ln \xE2\x82\xAC", &codes), 9u);
    EXPECT_EQ(codes, (std::vector<unsigned>{'K', 0xF6, 'l', 'n', ' ', 0x20AC}));

    // A sequence cut off by the end of the text is not read past it.
    codes.clear();
    EXPECT_EQ(NUtf::Utf8_to_Utf32_String("a\xE2\x82", &codes), 3u);
    EXPECT_EQ(codes, (std::vector<unsigned>{'a'}));

    EXPECT_EQ(NUtf::ToUpper("abc-1"), "ABC-1");
}

} // namespace
