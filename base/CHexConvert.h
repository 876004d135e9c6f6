#pragma once

// Hex digits of server messages to numbers. Callers keep an instance around; the
// operations need no state.
class CHexConvert
{
public:
    // 0-9 and A-F in either case; any other character counts as 0.
    static int MakeNibble(char c);
    static int MakeByte(char hi, char lo);
    // Big-endian 32-bit number from the first (up to) four digit pairs of `len`
    // characters; missing low bytes are 0, an unpaired last digit is ignored.
    // Reads `len` characters; a length below 2 gives 0. The bit pattern comes back as int.
    static int MakeInt(const char *hex, int len);
    // The same over the run of hex digits at the start of a zero-terminated text;
    // writes "i=<count>" to standard output first.
    static int MakeInt(const char *hex);
    // Sixteen digits as the in-memory byte image of a double, byte 0 first.
    static void MakeDouble(const char *hex, double *value);

private:
    static bool IsHexDigit(char c);
};
