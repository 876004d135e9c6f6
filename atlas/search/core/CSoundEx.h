#pragma once

// American Soundex over the ASCII letters of a text. h and w code like the vowels, and every
// other byte (digits, blanks, the bytes of a multi-byte character) is transparent: it neither
// gives a digit nor separates two letters of one code. A text without letters gives "Z000".
class CSoundEx
{
public:
    CSoundEx() = delete;

    // out receives 4 characters and a NUL. table selects the letter-code table; 0 is the
    // only one.
    static void getSoundex(const char *text, char *out, int table);
};
