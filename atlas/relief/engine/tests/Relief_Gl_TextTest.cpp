/*
 * Checks the conversions between UTF-8 and a one-byte code page, and the font picture built into
 * the program. The conversion tests pass raw bytes in through small helpers and compare the
 * result, the error count and, for UTF-8 input, the text printed to standard output. The font test
 * unpacks the picture from memory, then walks the table of rectangles and holds both against a set
 * of expected character codes.
 */
#include "BuiltinFont.h"
#include "NUtf2.h"
#include "ReliefGraflibTga.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

using namespace NMap3D;

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

// The pointer reaches into the string's own buffer. A temporary argument lives to the end of the
// full expression, so the result must be used within that same statement.
const unsigned char *U(const std::string &s)
{
    return reinterpret_cast<const unsigned char *>(s.c_str());
}

// Captures standard output while it lives.
struct CaptureOut
{
    // The initialiser of old already uses text, so text has to stay declared before old.
    CaptureOut() : old(std::cout.rdbuf(text.rdbuf())) {}
    ~CaptureOut() { std::cout.rdbuf(old); }
    std::ostringstream text;
    std::streambuf *old;
};

TEST(ReliefUtf, Utf8ToAnsi)
{
    struct Case {
        const char *name;
        std::string utf8, ansi;
        int errors;
        const char *printed;
    };
    // A complete character outside the code page and an invalid first byte each cost one error,
    // while a sequence cut off by the end is dropped without one. The literal is split before "e"
    // because \x9fe would read as a single escape.
    const Case cases[] = {
        { "umlaut and sharp s", "Ma\xc3\x9f" "e", Bytes({ 0x4D, 0x61, 0xDF, 0x65 }), 0, "" },
        { "euro sign", "\xe2\x82\xac", Bytes({ 0x80 }), 0, "" },
        { "chinese", "\xe4\xb8\xad", "", 1, "no ansi!\n" },
        { "four bytes", "\xf0\x9f\x98\x80", "", 1, "" },
        { "invalid first byte", Bytes({ 'a', 0x80, 'b', 0xFF, 'c' }), "abc", 2, "" },
        { "cut by the end", Bytes({ 'a', 0xC3 }), "a", 0, "" },
        { "cut three bytes", Bytes({ 'x', 0xE2, 0x82 }), "x", 0, "" },
    };
    for (const Case &c : cases) {
        CaptureOut out;
        // Starts at -1 so that a counter left unwritten fails even where 0 is expected.
        int errors = -1;
        EXPECT_EQ(NUtf2::Utf8_to_Ansi(U(c.utf8), &errors), c.ansi) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        EXPECT_EQ(out.text.str(), c.printed) << c.name;
    }
}

TEST(ReliefUtf, AnsiToUtf8AndUmlauts)
{
    EXPECT_EQ(NUtf2::Ansi_to_Utf8(U(Bytes({ 0x80 })), nullptr), "\xe2\x82\xac");
    EXPECT_EQ(NUtf2::Ansi_to_Utf8(U(Bytes({ 0xE4 })), nullptr), "\xc3\xa4");
    // 0x81 keeps its number as a code point: C2 81 carries the bits 2 * 64 + 1 = 129.
    EXPECT_EQ(NUtf2::Ansi_to_Utf8(U(Bytes({ 0x81 })), nullptr), "\xc2\x81");
    EXPECT_EQ(NUtf2::Ansi_to_Utf8(U("plain"), nullptr), "plain");
    EXPECT_EQ(NUtf2::ResolveAnsiUmlauteString("Gr\xf6\xdf" "e"), "GrOESSe");
    EXPECT_EQ(NUtf2::ResolveAnsiUmlauteString("\xc4\xe4\xdc"), "AEAEUE");
    // Every byte of the code page survives the trip to UTF-8 and back.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string one = Bytes({ b });
        int errors = -1;
        EXPECT_EQ(NUtf2::Utf8_to_Ansi(U(NUtf2::Ansi_to_Utf8(U(one), nullptr)), &errors), one) << b;
        EXPECT_EQ(errors, 0);
    }
    EXPECT_EQ(NUtf2::Utf8_char_len(0x7F), 1);
    // 0xBF (10111111) can only continue a character, and 0xF8 lies just past the last four-byte
    // lead, 0xF7.
    EXPECT_EQ(NUtf2::Utf8_char_len(0xBF), 0);
    EXPECT_EQ(NUtf2::Utf8_char_len(0xF7), 4);
    EXPECT_EQ(NUtf2::Utf8_char_len(0xF8), 0);
}

TEST(ReliefBuiltinFont, PictureAndTable)
{
    CGraflibTga tga;
    ASSERT_TRUE(tga.ReadMem(Verdana10_graf, Verdana10_graf_size));
    EXPECT_EQ(tga.mWidth, 256);
    EXPECT_EQ(tga.mHeight, 256);
    EXPECT_EQ(tga.mBits, 32u);
    EXPECT_EQ(Verdana10_graf[2], 10);
    EXPECT_EQ(Verdana10_graf[17], 0x08);
    // The signature has 17 characters; the 18th byte compared is the terminating zero.
    EXPECT_EQ(std::memcmp(Verdana10_graf + Verdana10_graf_size - 18, "TRUEVISION-XFILE.", 18), 0);

    std::string glyphs = " $%'()*+-./0123456789:?@|";
    for (int c = 'A'; c <= 'Z'; ++c)
        glyphs += char(c);
    for (int c = 'a'; c <= 'z'; ++c)
        glyphs += char(c);
    bool expected[256] = {};
    for (char c : glyphs)
        expected[static_cast<unsigned char>(c)] = true;
    for (int c : { 0x80, 0xB0, 0xBF, 0xFF })
        expected[c] = true;
    for (int c = 0xC0; c <= 0xFD; ++c)
        expected[c] = c != 0xD7 && c != 0xDE && c != 0xF7;
    int count = 0;
    for (int code = 0; code < 256; ++code) {
        const int *r = Verdana10_rect + 4 * code;
        const bool present = r[0] != 0 || r[1] != 0 || r[2] != 0 || r[3] != 0;
        EXPECT_EQ(present, expected[code]) << code;
        if (!present)
            continue;
        ++count;
        // Glyph boxes are 16 high and their tops lie at 8, 28, 48 and so on.
        EXPECT_EQ(r[3] - r[1], 16) << code;
        EXPECT_EQ((r[1] - 8) % 20, 0) << code;
        EXPECT_GE(r[2] - r[0], 3) << code;
        EXPECT_LE(r[2] - r[0], 13) << code;
        // A stroke (brighter than any halo, whose alpha stays below 128) inside the box;
        // the space has none.
        if (code == ' ')
            continue;
        int opaque = 0;
        for (int y = r[1]; y < r[3]; ++y)
            for (int x = r[0]; x < r[2]; ++x)
                opaque += tga.mData[(std::size_t(y) * 256 + std::size_t(x)) * 4 + 3] > 150 ? 1 : 0;
        EXPECT_GT(opaque, 0) << code;
    }
    // 25 signs, 52 letters, 4 single codes and 62 - 3 = 59 from the range 0xC0 to 0xFD.
    EXPECT_EQ(count, 140);
    delete[] tga.mData;
}

} // namespace
