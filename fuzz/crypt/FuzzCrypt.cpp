// Any bytes as an enciphered text, and the round trip of any plain text.
#include "CCrypt.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char kKey[] = "FUZZ-KEY-0123456789";

bool isUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string plain = CCrypt::Decrypt(bytes, kKey);
    // The first pair of digits yields no text and an odd last byte is dropped: 10 or 11 bytes
    // decrypt to 4, fewer than 2 to none.
    if (plain.size() != (size >= 2 ? size / 2 - 1 : 0))
        std::abort();

    // Encrypt takes a zero-terminated text, so the input is cut at its first zero byte; without
    // one, find gives npos and substr keeps everything.
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::unique_ptr<char[]> hex(CCrypt::Encrypt(text.c_str(), kKey));
    const std::size_t hexLength = std::strlen(hex.get());
    if (hexLength != (text.empty() ? 0 : 2 + 2 * text.size()))
        std::abort();
    for (std::size_t i = 0; i < hexLength; ++i)
        if (!isUpperHex(hex[i]))
            std::abort();
    std::unique_ptr<char[]> back(CCrypt::Decrypt(hex.get(), kKey));
    if (text != back.get())
        std::abort();
    return 0;
}
