/*
 * Both directions make one pass over a null-terminated string and replace whatever the output
 * held. A null input therefore leaves an empty result, while a null output pointer makes the call
 * do nothing.
 */
#include "CAnsiString.h"

#include "CHexConvert.h"

#include <cstring>

namespace {

// Decided without the C library's character classes, which follow the process
// locale for bytes from 0x80 up.
bool isPlain(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == ' ' || c == '-' || c == '_';
}

} // namespace

void CAnsiString::MakeCodeString(const char *text, std::string *code)
{
    if (!code)
        return;
    code->clear();
    if (!text)
        return;
    static const char digits[] = "0123456789ABCDEF";
    for (const char *p = text; *p; ++p) {
        // Where char is signed, a byte such as 0xE4 would be negative and its shifted value would
        // index before the digits; unsigned, it gives 14 and 4, so "0xE4".
        const auto byte = static_cast<unsigned char>(*p);
        if (isPlain(byte)) {
            *code += *p;
        } else {
            *code += "0x";
            *code += digits[byte >> 4];
            *code += digits[byte & 0x0f];
        }
    }
}

void CAnsiString::MakeAnsiString(const char *code, std::string *text)
{
    if (!text)
        return;
    text->clear();
    if (!code)
        return;
    const std::size_t length = std::strlen(code);
    std::size_t i = 0;
    while (i < length) {
        // With fewer than two characters after "0x", as in "0x4", the text is copied as it stands.
        if (code[i] == '0' && i + 3 < length && code[i + 1] == 'x') {
            *text += static_cast<char>(CHexConvert::MakeByte(code[i + 2], code[i + 3]));
            i += 4;
        } else {
            *text += code[i];
            ++i;
        }
    }
}
