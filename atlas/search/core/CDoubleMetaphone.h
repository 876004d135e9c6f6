#pragma once

#include <string>
#include <vector>

// Double Metaphone keys of a word, up to 32 characters each. Only the bytes A-Z are coded
// (after ASCII upper-casing); every other byte, among them each byte of a multi-byte UTF-8
// character, is passed over without output. The folding has already turned accented letters
// into their base letters, so the rules for "Ç" and "Ñ" are not needed here.
class CDoubleMetaphone
{
public:
    static constexpr std::size_t maxKeyLength = 32;

    CDoubleMetaphone() = delete;

    // Appends the primary key, then the alternate key.
    static void DoubleMetaphone(const std::string &word, std::vector<std::string> *keys);
    static std::string DoubleMetaphone(const std::string &word);
};
