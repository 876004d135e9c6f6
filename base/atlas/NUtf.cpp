/*
 * Decodes UTF-8 by taking the length of a sequence from its lead byte alone; the bytes after it
 * are masked but not checked.
 */
#include "NUtf.h"

#include <cctype>

namespace NUtf {

int Utf8_size(const unsigned char *p)
{
    if (!p || *p < 0xC0)
        return 1;
    if (*p < 0xE0)
        return 2;
    return *p < 0xF0 ? 3 : 4;
}

unsigned Utf8_to_Utf32(const unsigned char *p, int *length)
{
    if (!p)
        return 0;
    const unsigned char first = p[0];
    if (first >= 0x80 && first < 0xC0)
        return 0;
    const int size = Utf8_size(p);
    if (length)
        *length = size;
    static const unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // For U+00E9, bytes C3 A9: 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 gives 0xE9.
    unsigned code = first & kLeadMask[size];
    for (int i = 1; i < size; ++i)
        code = (code << 6) | (p[i] & 0x3Fu);
    return code;
}

std::size_t Utf8_to_Utf32_String(std::string text, std::vector<unsigned> *codes)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const int size = Utf8_size(bytes + pos);
        // Utf8_to_Utf32 cannot see the end of the buffer, so a cut-off sequence must be caught
        // here. A stray continuation byte still adds a 0 and moves on by one.
        if (pos + static_cast<std::size_t>(size) > text.size())
            break;
        int length = size;
        const unsigned code = Utf8_to_Utf32(bytes + pos, &length);
        if (codes)
            codes->push_back(code);
        pos += static_cast<std::size_t>(size);
    }
    return text.size();
}

std::string ToUpper(std::string text)
{
    for (auto &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace NUtf
