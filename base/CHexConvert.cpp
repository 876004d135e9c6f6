/*
 * Builds every number from one step that maps a character to four bits, so a stray character
 * counts as 0 instead of stopping the conversion.
 */
#include "CHexConvert.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

int CHexConvert::MakeNibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

int CHexConvert::MakeByte(char hi, char lo)
{
    return 16 * MakeNibble(hi) + MakeNibble(lo);
}

int CHexConvert::MakeInt(const char *hex, int len)
{
    if (!hex || len < 2)
        return 0;
    const int pairs = len / 2 < 4 ? len / 2 : 4;
    uint32_t value = 0;
    // The first pair lands in the top byte: "12AB" has two pairs and gives 0x12 << 24 | 0xAB <<
    // 16, that is 0x12AB0000.
    for (int i = 0; i < pairs; ++i)
        value |= uint32_t(MakeByte(hex[2 * i], hex[2 * i + 1])) << (24 - 8 * i);
    int result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

int CHexConvert::MakeInt(const char *hex)
{
    if (!hex)
        return 0;
    int count = 0;
    while (IsHexDigit(hex[count]))
        ++count;
    std::printf("i=%d\n", count);
    return MakeInt(hex, count);
}

void CHexConvert::MakeDouble(const char *hex, double *value)
{
    if (!hex || !value)
        return;
    unsigned char bytes[sizeof(double)];
    for (unsigned k = 0; k < sizeof bytes; ++k)
        bytes[k] = static_cast<unsigned char>(MakeByte(hex[2 * k], hex[2 * k + 1]));
    // The bytes are taken over in memory order, so the number they form depends on the machine's
    // byte order.
    std::memcpy(value, bytes, sizeof bytes);
}

bool CHexConvert::IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
