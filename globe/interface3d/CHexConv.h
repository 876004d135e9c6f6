#pragma once

#include "CHexConvert.h"

// Hexadecimal colour digits of the interface descriptions.
class CHexConv
{
public:
    static int NibbleToInt(char c) { return CHexConvert::MakeNibble(c); }
    static int ByteToInt(unsigned char high, unsigned char low)
    {
        return CHexConvert::MakeByte(char(high), char(low));
    }
    // The byte as a colour channel from 0 to 1.
    static float ByteToFloat(unsigned char high, unsigned char low) { return ByteToInt(high, low) / 255.0f; }
};
