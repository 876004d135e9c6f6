/*
 * Converts text between UTF-8 and Windows-1252 and spells out umlauts as letter pairs. CodeOf
 * defines the mapping for both directions: encoding calls it directly, while decoding searches a
 * table derived from it. ASCII skips that table because its codes are the same on both sides. A
 * null text yields an empty string.
 */
#include "NUtf2.h"

#include <iostream>
#include <set>
#include <vector>

namespace NMap3D {
namespace NUtf2 {

namespace {

// The UTF-16 codes of the Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page
// leaves undefined keep the C1 control code of the same value. From 0xA0 on the code is
// the byte itself.
const uint16_t kHighControls[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

// Byte 0x80 gives 0x20AC through the table, while 0xE4 gives 0xE4 directly.
uint16_t CodeOf(unsigned char ansi)
{
    return ansi < 0x80 ? ansi : (ansi < 0xA0 ? kHighControls[ansi - 0x80] : ansi);
}

const std::set<SUtf16Entry> &CodeTable()
{
    // Built once, on first use. The 128 codes are distinct, so the set, which compares codes
    // alone, drops none.
    static const std::set<SUtf16Entry> table = [] {
        std::set<SUtf16Entry> t;
        for (int b = 0x80; b <= 0xFF; ++b)
            t.insert({ static_cast<unsigned char>(b), CodeOf(static_cast<unsigned char>(b)) });
        return t;
    }();
    return table;
}

// Three bytes suffice because CodeOf returns 16-bit codes. 0x20AC becomes 0xE2 0x82 0xAC.
void AppendUtf8(std::string *out, uint32_t code)
{
    if (code < 0x80) {
        *out += char(code);
    } else if (code < 0x800) {
        *out += char(0xC0 | (code >> 6));
        *out += char(0x80 | (code & 0x3F));
    } else {
        *out += char(0xE0 | (code >> 12));
        *out += char(0x80 | ((code >> 6) & 0x3F));
        *out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

int Utf8_char_len(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC0 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    // Continuation bytes (0x80 to 0xBF) and 0xF8 upwards cannot start a sequence.
    return 0;
}

// Strips the marker bits and joins the rest: 0xC3 0xA4 gives 3 << 6 | 0x24 = 0xE4. The length
// tells a real zero character (1) from a byte that starts no sequence (0).
uint32_t Utf8_to_Utf32(const unsigned char *p, int *length)
{
    const int n = Utf8_char_len(p[0]);
    if (length)
        *length = n;
    switch (n) {
    case 1:
        return p[0];
    case 2:
        return uint32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    case 3:
        return uint32_t(p[0] & 0x0F) << 12 | uint32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    case 4:
        return uint32_t(p[0] & 0x07) << 18 | uint32_t(p[1] & 0x3F) << 12 | uint32_t(p[2] & 0x3F) << 6
            | (p[3] & 0x3F);
    default:
        return 0;
    }
}

std::string Utf8_to_Ansi(const unsigned char *text, int *errors)
{
    int count = 0;
    std::string out;
    const std::set<SUtf16Entry> &table = CodeTable();
    for (const unsigned char *p = text; p && *p;) {
        int length = 0;
        const uint32_t code = Utf8_to_Utf32(p, &length);
        if (length == 0) {
            ++count;
            // Moving on by one byte keeps the loop from stalling on the same byte.
            ++p;
            continue;
        }
        // A sequence cut by the terminating zero ends the text there.
        bool whole = true;
        for (int i = 1; i < length; ++i)
            whole = whole && p[i] != 0;
        if (!whole)
            break;
        p += length;
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x10000) {
            // The 0 is a placeholder, since the ordering ignores mAnsi. The branch keeps the code
            // within 16 bits, so the cast loses nothing.
            const auto found = table.find({ 0, uint16_t(code) });
            if (found != table.end()) {
                out += char(found->mAnsi);
            } else {
                std::cout << "no ansi!" << std::endl;
                ++count;
            }
        } else {
            ++count;
        }
    }
    if (errors)
        *errors = count;
    return out;
}

// Every byte has a code, so nothing can fail and the second argument is left unwritten.
std::string Ansi_to_Utf8(const unsigned char *text, int *)
{
    std::string out;
    for (const unsigned char *p = text; p && *p; ++p)
        AppendUtf8(&out, CodeOf(*p));
    return out;
}

// Expects Windows-1252 bytes. UTF-8 text has to pass through Utf8_to_Ansi first, because there an
// umlaut is two bytes and neither matches a case. Lower-case umlauts also give capitals.
std::string ResolveAnsiUmlauteString(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        // Where char is signed, 0xC4 would be negative and match no case without the cast.
        switch (static_cast<unsigned char>(c)) {
        case 0xC4:
        case 0xE4:
            out += "AE";
            break;
        case 0xD6:
        case 0xF6:
            out += "OE";
            break;
        case 0xDC:
        case 0xFC:
            out += "UE";
            break;
        case 0xDF:
            out += "SS";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

} // namespace NUtf2
} // namespace NMap3D
