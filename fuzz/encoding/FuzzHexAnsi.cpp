// The hex converters and code strings, each within its input contract: MakeInt(hex,
// len) reads exactly len characters, the one-argument forms take zero-terminated
// texts and MakeDouble sixteen digits.
#include "CAnsiString.h"
#include "CHexConvert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool isPlain(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == ' ' || c == '-' || c == '_';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // MakeInt(hex) reports its digit count on standard output; keep the run quiet.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;

    const char *hex = reinterpret_cast<const char *>(data);
    const int len = size > INT32_MAX ? INT32_MAX : static_cast<int>(size);
    CHexConvert::MakeInt(hex, len);
    if (size >= 16) {
        double value;
        CHexConvert::MakeDouble(hex, &value);
    }

    const std::string text(hex, strnlen(hex, size));
    CHexConvert::MakeInt(text.c_str());

    std::string code;
    CAnsiString::MakeCodeString(text.c_str(), &code);
    for (char c : code)
        if (!isPlain(static_cast<unsigned char>(c)))
            std::abort();
    std::string back;
    CAnsiString::MakeAnsiString(code.c_str(), &back);
    // Only a text that itself holds "0x" may come back changed.
    if (back != text && text.find("0x") == std::string::npos)
        std::abort();
    CAnsiString::MakeAnsiString(text.c_str(), &back);
    return 0;
}
