/*
 * Turns text into hex digits and back by XOR with a leading byte and a repeating key. The public
 * overloads only adapt their arguments and results; the work is done in EncryptBytes and
 * DecryptDigits, which must agree on the layout. The same XOR undoes itself, so deciphering needs
 * the same key, while the leading byte travels with the text.
 */
#include "CCrypt.h"

#include "CHexConvert.h"

#include <cstdlib>
#include <cstring>

namespace {

const char kUpperDigits[] = "0123456789ABCDEF";

char *newText(const std::string &text)
{
    char *copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = 0;
    return copy;
}

void appendHex(std::string &out, unsigned char byte)
{
    out += kUpperDigits[byte >> 4];
    out += kUpperDigits[byte & 0x0f];
}

// The random byte in front of every enciphered text. The stored format only asks
// for a byte; rand() keeps the settings of both programs alike.
unsigned char randomByte()
{
    // A rand() of 1073741824 gives 0.5 and thus the byte 128.
    const double unit = double(std::rand()) / 2147483648.0;
    return static_cast<unsigned char>(int(unit * 256.0) & 0xff);
}

} // namespace

char *CCrypt::Encrypt(const char *plain, const char *key)
{
    // A null text counts as empty, and the caller still gets an allocated "" to free.
    return newText(EncryptBytes(plain, plain ? std::strlen(plain) : 0, key));
}

std::string CCrypt::Encrypt(const std::string &plain, const char *key)
{
    return EncryptBytes(plain.data(), plain.size(), key);
}

char *CCrypt::Decrypt(const char *hex, const char *key)
{
    return newText(DecryptDigits(hex, hex ? std::strlen(hex) : 0, key));
}

std::string CCrypt::Decrypt(const std::string &hex, const char *key)
{
    return DecryptDigits(hex.data(), hex.size(), key);
}

const char *CCrypt::MakeHex(char c)
{
    thread_local char digits[3];
    // Without the cast a negative char would index outside the digit table.
    const auto byte = static_cast<unsigned char>(c);
    digits[0] = kUpperDigits[byte >> 4];
    digits[1] = kUpperDigits[byte & 0x0f];
    digits[2] = 0;
    return digits;
}

int CCrypt::HexcharToInt(char c)
{
    return CHexConvert::MakeNibble(c);
}

int CCrypt::MakeInt(char hi, char lo)
{
    return 16 * HexcharToInt(hi) + HexcharToInt(lo);
}

std::string CCrypt::EncryptBytes(const char *plain, std::size_t size, const char *key)
{
    std::string hex;
    const std::size_t keyLength = key ? std::strlen(key) : 0;
    if (size == 0 || keyLength == 0)
        return hex;
    hex.reserve(2 + 2 * size);
    const unsigned char r = randomByte();
    appendHex(hex, r);
    for (std::size_t i = 0; i < size; ++i) {
        const auto k = static_cast<unsigned char>(key[i % keyLength]);
        // Text byte 0x41 with r 0x10 and key byte 0x4B gives 0x1A, so the whole result is "101A".
        appendHex(hex, static_cast<unsigned char>(plain[i]) ^ r ^ k);
    }
    return hex;
}

std::string CCrypt::DecryptDigits(const char *hex, std::size_t size, const char *key)
{
    std::string plain;
    const std::size_t keyLength = key ? std::strlen(key) : 0;
    const std::size_t pairs = size / 2; // an unpaired last digit is dropped
    // Without a full pair there is no leading byte to read, and pairs - 1 below would wrap around.
    if (pairs == 0 || keyLength == 0)
        return plain;
    const auto r = static_cast<unsigned char>(MakeInt(hex[0], hex[1]));
    plain.reserve(pairs - 1);
    for (std::size_t i = 1; i < pairs; ++i) {
        const auto byte = static_cast<unsigned char>(MakeInt(hex[2 * i], hex[2 * i + 1]));
        // Pair 0 is the leading byte, so pair 1 takes key byte 0: "101A" gives 0x1A ^ 0x10 ^ 0x4B
        // = 0x41 again.
        const auto k = static_cast<unsigned char>(key[(i - 1) % keyLength]);
        plain += static_cast<char>(byte ^ r ^ k);
    }
    return plain;
}
