/*
 * Pins down the text conversions of CHexConvert, CAnsiString and CUrlTool and the two-way lookup
 * of CStringMap. Most tests walk a table of inputs and expected outputs, with the awkward inputs
 * (odd lengths, non-hex digits, bytes above 0x7F, empty text) placed next to the plain ones.
 * Nearly all work on local data; the exceptions are the locale test, which changes and restores
 * process-wide state, and the test that captures stdout.
 */
#include "CAnsiString.h"
#include "CHexConvert.h"
#include "CStringMap.h"
#include "CUrlTool.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct IntCase
{
    const char *hex;
    int len;
    unsigned expected;
};

// Prints no more than len characters, the part of the text that the case really uses.
void PrintTo(const IntCase &c, std::ostream *os)
{
    *os << std::string(c.hex, c.len > 0 ? c.len : 0) << "_len" << c.len;
}

class HexMakeInt : public testing::TestWithParam<IntCase>
{
};

TEST_P(HexMakeInt, BigEndianFromTheFirstFourPairs)
{
    const IntCase &c = GetParam();
    // An exactly sized buffer without terminator: only `len` characters may be read.
    std::unique_ptr<char[]> hex(new char[c.len > 0 ? c.len : 1]);
    std::memcpy(hex.get(), c.hex, c.len > 0 ? c.len : 1);
    // Compared as unsigned, since a result such as 0xFFFFFFFF is negative as an int.
    EXPECT_EQ(static_cast<unsigned>(CHexConvert::MakeInt(hex.get(), c.len)), c.expected) << c.hex;
}

// The first pair is the top byte, so "12" gives 0x12000000 and not 0x12. An unpaired digit is
// dropped ("1" gives 0, "ABCDE" equals "ABCD"), pairs after the fourth are ignored, and "zz"
// counts as a zero byte.
INSTANTIATE_TEST_SUITE_P(Hex, HexMakeInt, testing::Values(
    IntCase{"0000ABCD", 8, 0xABCDu},
    IntCase{"ABCD", 4, 0xABCD0000u},
    IntCase{"12", 2, 0x12000000u},
    IntCase{"1", 1, 0u},
    IntCase{"ABCDE", 5, 0xABCD0000u},
    IntCase{"0102030405", 10, 0x01020304u},
    IntCase{"FFFFFFFF", 8, 0xFFFFFFFFu},
    IntCase{"8000zz01", 8, 0x80000001u}));

TEST(Hex, Nibbles)
{
    const struct
    {
        char c;
        // '\xE4' is negative where char is signed and must still count 0.
        int value;
    } cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', 0}, {'\xE4', 0}};
    for (const auto &c : cases)
        EXPECT_EQ(CHexConvert::MakeNibble(c.c), c.value) << c.c;
    EXPECT_EQ(CHexConvert::MakeByte('f', '0'), 0xF0);
}

TEST(Hex, MakeIntOverLeadingDigitsReportsTheCount)
{
    testing::internal::CaptureStdout();
    const int value = CHexConvert::MakeInt("1aZ");
    // The overload without a length stops at 'Z' after two digits and prints that count, so stdout
    // has to be captured around the call. The pair "1a" again lands in the top byte.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "i=2\n");
    EXPECT_EQ(static_cast<unsigned>(value), 0x1A000000u);
}

TEST(Hex, MakeDoubleReadsTheLittleEndianImage)
{
    double value = 0;
    // Sixteen digits are eight bytes, lowest first: 00 00 00 00 00 00 F0 3F reads as
    // 0x3FF0000000000000, the IEEE 754 form of 1.0.
    CHexConvert::MakeDouble("000000000000F03F", &value);
    EXPECT_EQ(value, 1.0);
    CHexConvert::MakeDouble("00000000000000c0", &value);
    EXPECT_EQ(value, -2.0);
}

struct CodeCase
{
    const char *text;
    const char *code;
};

void PrintTo(const CodeCase &c, std::ostream *os)
{
    *os << '"' << c.code << '"';
}

class CodeString : public testing::TestWithParam<CodeCase>
{
};

TEST_P(CodeString, EncodesAndDecodes)
{
    // Starts with other content to show that the result replaces the string instead of being
    // appended.
    std::string code = "stale";
    CAnsiString::MakeCodeString(GetParam().text, &code);
    EXPECT_EQ(code, GetParam().code);
    std::string text = "stale";
    CAnsiString::MakeAnsiString(code.c_str(), &text);
    EXPECT_EQ(text, GetParam().text);
}

// '.' becomes 0x2E and '/' becomes 0x2F, while blank, '-' and '_' stay. The literal is split
// before "e" because the compiler would otherwise read that letter as a further digit of \xDF.
INSTANTIATE_TEST_SUITE_P(Encoding, CodeString, testing::Values(
    CodeCase{"a.b c-_", "a0x2Eb c-_"},
    CodeCase{"\xE4rger/Stra\xDF" "e", "0xE4rger0x2FStra0xDFe"},
    CodeCase{"", ""},
    CodeCase{"ab\x01\x7F", "ab0x010x7F"}));

TEST(CodeString, HighBytesAreEncodedInAnyLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    for (const char *locale : {"C", "C.UTF-8", "de_DE.ISO-8859-1", "en_US.ISO-8859-1"}) {
        // A locale that is not installed gives null and is skipped; "C" is present on every
        // system.
        if (!std::setlocale(LC_CTYPE, locale))
            continue;
        std::string code;
        // In ISO-8859-1 the byte 0xE4 is a letter, so a locale-dependent character test would let
        // it through unencoded.
        CAnsiString::MakeCodeString("\xE4", &code);
        EXPECT_EQ(code, "0xE4") << locale;
    }
    // The locale belongs to the whole process, so later tests would inherit the last one set.
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(CodeString, DecodingEdges)
{
    const struct
    {
        const char *code;
        const char *text;
    } cases[] = {
        {"0x41", "A"},
        {"a0x4", "a0x4"},   // too short for a byte: copied
        {"0x4", "0x4"},
        {"0x4g", "@"},      // a non-hex digit counts 0
        {"x0x41x", "xAx"},
        {"0X41", "0X41"},   // only a lower-case x marks a byte
    };
    for (const auto &c : cases) {
        std::string text;
        CAnsiString::MakeAnsiString(c.code, &text);
        EXPECT_EQ(text, c.text) << c.code;
    }
    // A plain text holding "0x41" is all plain characters, so it does not survive.
    std::string code;
    std::string text;
    CAnsiString::MakeCodeString("0x41", &code);
    CAnsiString::MakeAnsiString(code.c_str(), &text);
    EXPECT_EQ(code, "0x41");
    EXPECT_EQ(text, "A");
}

TEST(Url, WholeUrlKeepsItsDelimiters)
{
    const struct
    {
        const char *text;
        // Null selects the call without a replacement, where a blank becomes %20; otherwise this
        // text stands in for each blank.
        const char *blank;
        const char *encoded;
    } cases[] = {
        {"a b", nullptr, "a%20b"},
        {"\xE4", nullptr, "%E4"},
        {"&/?=+%#", nullptr, "&/?=+%#"},
        {"a b", "+", "a+b"},
        {"K\xC3\xB6ln am Rhein", "-", "K%C3%B6ln-am-Rhein"},
        {"", nullptr, ""},
    };
    for (const auto &c : cases) {
        const std::string encoded = c.blank ? CUrlTool::EncodeURLString(c.text, c.blank)
                                            : CUrlTool::EncodeURLString(c.text);
        EXPECT_EQ(encoded, c.encoded) << c.text;
    }
}

TEST(Url, ValueEncoderKeepsOnlyUnreserved)
{
    // Delimiters are encoded here, unlike in EncodeURLString, so a value cannot end its parameter
    // early. A UTF-8 character is encoded byte by byte, C3 A9 giving %C3%A9.
    EXPECT_EQ(CUrlTool::EncodeURLValue("a&b=c d/\xC3\xA9"), "a%26b%3Dc%20d%2F%C3%A9");
    const std::string unreserved = "ABCXYZabcxyz0189-._~";
    EXPECT_EQ(CUrlTool::EncodeURLValue(unreserved.c_str()), unreserved);
    EXPECT_EQ(CUrlTool::EncodeURLValue("?#+%"), "%3F%23%2B%25");
    EXPECT_EQ(CUrlTool::EncodeURLValue(""), "");
}

TEST(StringMap, TwoWayLookup)
{
    CStringMap map;
    map.AddString("a", 1);
    map.AddString("a", 2);
    // Adding a text again moves its lookup to the newest id, but both ids still lead back to the
    // text.
    EXPECT_EQ(map.Find("a"), 2);
    EXPECT_EQ(map.FindText(1), std::optional<std::string>("a"));
    EXPECT_EQ(map.FindText(2), std::optional<std::string>("a"));
    map.AddString("b", 1);
    EXPECT_EQ(map.FindText(1), std::optional<std::string>("a")); // the first text of an id stays
    EXPECT_EQ(map.Find("b"), 1);
    // Lookup is case-sensitive, and -1 stands for an unknown text.
    EXPECT_EQ(map.Find("A"), -1);
    EXPECT_EQ(map.Find("c"), -1);
    EXPECT_EQ(map.FindText(3), std::nullopt);
}

TEST(StringMap, InitMapStopsAtTheNullText)
{
    // The null text ends the table whatever its id, so neither 9 nor the entry after it gets in.
    // Id 0 is an ordinary id.
    const SStringId table[] = {{"BUTTON", 0}, {"SLIDER", 7}, {nullptr, 9}, {"AFTER", 11}};
    CStringMap map;
    map.InitMap(table);
    EXPECT_EQ(map.Find("BUTTON"), 0);
    EXPECT_EQ(map.Find("SLIDER"), 7);
    EXPECT_EQ(map.Find("AFTER"), -1);
    EXPECT_EQ(map.FindText(9), std::nullopt);
    EXPECT_EQ(map.FindText(0), std::optional<std::string>("BUTTON"));
}

} // namespace
