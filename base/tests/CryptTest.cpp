/*
 * Checks CCrypt by rebuilding its stored bytes independently and by decrypting what it encrypted.
 * The parameterised test runs the same text through keys of different lengths, while the plain
 * tests cover empty text, the random first byte, odd digit counts and the hex helpers. Both the
 * std::string overloads and the char pointer overloads are used; the arrays from the latter go
 * into unique_ptr<char[]>, so the caller owns them.
 */
#include "CCrypt.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

// Pair 0 is the random byte and pair i + 1 belongs to text byte i. std::stoi throws if the pair
// does not start with a hex digit.
int hexByte(const std::string &hex, std::size_t pair)
{
    return std::stoi(hex.substr(2 * pair, 2), nullptr, 16);
}

class CryptKeys : public testing::TestWithParam<const char *>
{
};

// The stored format: a random byte r, then byte i XOR r XOR key[i mod key length].
TEST_P(CryptKeys, FormatAndRoundTrip)
{
    const char *key = GetParam();
    const std::string plain = "Passwort";
    const std::string hex = CCrypt::Encrypt(plain, key);

    // One random byte plus eight text bytes make nine bytes, so 18 digits. It is an ASSERT because
    // the loops below index into these pairs.
    ASSERT_EQ(hex.size(), 18u);
    for (char c : hex)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << hex;
    const int r = hexByte(hex, 0);
    const std::size_t keyLength = std::strlen(key);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const int expected = static_cast<unsigned char>(plain[i]) ^ r
            ^ static_cast<unsigned char>(key[i % keyLength]);
        EXPECT_EQ(hexByte(hex, i + 1), expected) << "byte " << i;
    }

    EXPECT_EQ(CCrypt::Decrypt(hex, key), plain);
    std::string lower = hex;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(CCrypt::Decrypt(lower, key), plain);
}

// Only the one-character key wraps around within the eight bytes of text; the keys of 10 and 44
// characters are used in part.
INSTANTIATE_TEST_SUITE_P(Crypt, CryptKeys,
                         testing::Values("K", "Schluessel", "A-key-much-longer-than-the-text-it-enciphers"));

TEST(Crypt, EmptyTextStaysEmpty)
{
    EXPECT_EQ(CCrypt::Encrypt(std::string(), "key"), "");
    EXPECT_EQ(CCrypt::Decrypt(std::string(), "key"), "");
    std::unique_ptr<char[]> enc(CCrypt::Encrypt("", "key"));
    std::unique_ptr<char[]> dec(CCrypt::Decrypt("", "key"));
    EXPECT_STREQ(enc.get(), "");
    EXPECT_STREQ(dec.get(), "");
}

TEST(Crypt, RandomByteVariesAndEveryResultDecrypts)
{
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::unique_ptr<char[]> hex(CCrypt::Encrypt("geheim", "key"));
        std::unique_ptr<char[]> plain(CCrypt::Decrypt(hex.get(), "key"));
        EXPECT_STREQ(plain.get(), "geheim");
        seen.insert(hex.get());
    }
    // Random bytes may repeat, so twenty different results cannot be demanded; two are enough to
    // show variation.
    EXPECT_GE(seen.size(), 2u);
}

TEST(Crypt, UnpairedLastDigitIsDropped)
{
    const std::string hex = CCrypt::Encrypt(std::string("ab"), "key");
    // Exactly sized heap copies, so a read past the end shows under ASan.
    for (const std::string &odd : {hex + "7", std::string("4"), hex.substr(0, 3)}) {
        std::unique_ptr<char[]> copy(new char[odd.size() + 1]);
        std::memcpy(copy.get(), odd.c_str(), odd.size() + 1);
        std::unique_ptr<char[]> plain(CCrypt::Decrypt(copy.get(), "key"));
        EXPECT_EQ(std::string(plain.get()), CCrypt::Decrypt(odd.substr(0, odd.size() - 1), "key"));
    }
    EXPECT_EQ(CCrypt::Decrypt(hex + "7", "key"), "ab");
}

TEST(Crypt, HexHelpers)
{
    EXPECT_STREQ(CCrypt::MakeHex('\xE4'), "E4");
    EXPECT_STREQ(CCrypt::MakeHex('\x05'), "05");
    EXPECT_EQ(CCrypt::MakeInt('f', 'F'), 255);
    // The non-hex 'g' counts 0, giving 0 * 16 + 1.
    EXPECT_EQ(CCrypt::MakeInt('g', '1'), 1);
}

} // namespace
