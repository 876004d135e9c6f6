// Any bytes parsed as brace-structured text, with braces and with square brackets: no crash,
// and every quoted name is looked up, exact and in any letter case.
#include "CBraceParser.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

// The texts between pairs of double quotes, a bounded number of them.
std::set<std::string> quotedNames(const std::string &text)
{
    std::set<std::string> names;
    size_t start = text.find('"');
    while (start != std::string::npos && names.size() < 64) {
        const size_t end = text.find('"', start + 1);
        if (end == std::string::npos)
            break;
        names.insert(text.substr(start + 1, end - start - 1));
        start = text.find('"', end + 1);
    }
    return names;
}

void parseAndSearch(const std::string &text, const std::set<std::string> &names, char open,
                    char close)
{
    CBraceParser parser;
    parser.ParseString(text.c_str(), open, close);
    for (const std::string &name : names) {
        for (const bool upper : {false, true}) {
            const bool found = parser.FindContent(name, upper);
            if (found != !parser.mResults.empty() || found != (parser.mLastMatch != nullptr))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::set<std::string> names = quotedNames(text);
    parseAndSearch(text, names, '{', '}');
    parseAndSearch(text, names, '[', ']');
    return 0;
}
