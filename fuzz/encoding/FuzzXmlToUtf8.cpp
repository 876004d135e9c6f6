// Character references and entities of any shape, in both forms of the decoder.
#include "CUtf.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<char> text(reinterpret_cast<const char *>(data), reinterpret_cast<const char *>(data) + size);
    text.push_back(0);

    const std::string decoded = CUtf::XmlToUtf8(std::string(text.data()));
    std::string appended = "x";
    const char *end = CUtf::XmlToUtf8(text.data(), &appended);
    if (appended != "x" + decoded || end != text.data() + std::strlen(text.data()))
        std::abort();
    return 0;
}
