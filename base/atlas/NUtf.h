#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A small UTF-8 decoder and byte-wise upper-casing for the atlas program's texts.
namespace NUtf {

// Length of the sequence that starts with the byte at `p`: 1 for 0x00-0x7F (and for a
// stray continuation byte 0x80-0xBF), 2 for 0xC0-0xDF, 3 for 0xE0-0xEF, 4 from 0xF0.
int Utf8_size(const unsigned char *p);

// The code point of the sequence at `p`, its length stored in `length`. A continuation
// byte as first byte gives 0 and leaves `length` as it was.
unsigned Utf8_to_Utf32(const unsigned char *p, int *length);

// Appends the code point of every sequence of `text` to `codes`; returns the text's length
// in bytes. A sequence cut off by the end of the text is not decoded.
std::size_t Utf8_to_Utf32_String(std::string text, std::vector<unsigned> *codes);

// Every byte through the C library's toupper of the current locale.
std::string ToUpper(std::string text);

} // namespace NUtf
