#pragma once

#include <string>

// The keyed cipher with which credentials are kept in settings files as hex text:
// one random byte, then every byte of the text XOR-ed with that byte and the key.
// The key always comes from the caller; the cipher keeps none and reports nothing.
// An empty or null key enciphers and deciphers nothing (empty result).
class CCrypt
{
public:
    CCrypt() = default;

    // 2 + 2n upper-case hex digits for n bytes of text; "" for an empty text.
    // The result is new[]-allocated; free it with delete[].
    static char *Encrypt(const char *plain, const char *key);
    static std::string Encrypt(const std::string &plain, const char *key);

    // Digits of either case; a character that is no hex digit counts as 0 and an
    // unpaired last digit is dropped. The char* result is new[]-allocated and ends
    // at a zero byte.
    static char *Decrypt(const char *hex, const char *key);
    static std::string Decrypt(const std::string &hex, const char *key);

    // The two upper-case hex digits of a byte, in a buffer of the calling thread
    // that the next call overwrites.
    static const char *MakeHex(char c);
    static int HexcharToInt(char c);
    static int MakeInt(char hi, char lo);

private:
    static std::string EncryptBytes(const char *plain, std::size_t size, const char *key);
    static std::string DecryptDigits(const char *hex, std::size_t size, const char *key);
};
