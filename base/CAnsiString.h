#pragma once

#include <string>

// A reversible "code string" that keeps only plain characters, so that a name can
// travel where only ASCII letters, digits, blanks, '-' and '_' are safe.
class CAnsiString
{
public:
    // Letters, digits, blank, '-' and '_' stay; every other byte becomes "0x" and
    // two upper-case hex digits. Bytes from 0x80 up are always encoded.
    static void MakeCodeString(const char *text, std::string *code);
    // Turns every "0x" followed by two characters back into its byte. A plain text
    // that itself holds "0x" and two hex digits does not survive the round trip.
    static void MakeAnsiString(const char *code, std::string *text);
};
