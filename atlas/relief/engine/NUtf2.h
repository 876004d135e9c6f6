#pragma once

#include <cstdint>
#include <string>

namespace NMap3D {

// One Windows-1252 byte and its UTF-16 code; ordered by the code alone.
struct SUtf16Entry
{
    unsigned char mAnsi;
    uint16_t mUtf16;
    bool operator<(const SUtf16Entry &other) const { return mUtf16 < other.mUtf16; }
};

// Conversions between UTF-8 and the Windows-1252 code page of the built-in font.
namespace NUtf2 {

// 1 for 0x00-0x7F, 2 for 0xC0-0xDF, 3 for 0xE0-0xEF, 4 for 0xF0-0xF7, else 0.
int Utf8_char_len(unsigned char lead);
// The code point of the sequence at p, its length in *length (0 and 0 for no sequence).
uint32_t Utf8_to_Utf32(const unsigned char *p, int *length);
// Characters Windows-1252 lacks are dropped and counted; those below U+10000 also print
// "no ansi!". A byte that starts no sequence counts as one error and decoding goes on
// with the next byte; no sequence is read past the terminating zero.
std::string Utf8_to_Ansi(const unsigned char *text, int *errors);
std::string Ansi_to_Utf8(const unsigned char *text, int *errors);
// Ä, ä -> AE, Ö, ö -> OE, Ü, ü -> UE, ß -> SS.
std::string ResolveAnsiUmlauteString(const std::string &text);

} // namespace NUtf2
} // namespace NMap3D
