/*
 * Writes six characters as entities and reads them back through one shared table, so Decode
 * returns what was given to Escape. Comment also breaks up double hyphens, which Decode does not
 * undo.
 */
#include "NXmlText.h"

#include <cstring>

namespace {
struct SEntity {
    char character;
    const char *entity;
};
// "&" first when decoding is not needed: every form is matched whole at its "&".
constexpr SEntity kEntities[] = {{'&', "&amp;"},  {'<', "&lt;"},   {'>', "&gt;"},
                                 {'"', "&quot;"}, {'[', "&#91;"}, {']', "&#93;"}};
} // namespace

std::string NXmlText::Escape(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const char *entity = nullptr;
        for (const SEntity &e : kEntities) {
            if (e.character == c)
                entity = e.entity;
        }
        if (entity)
            out += entity;
        else
            out += c;
    }
    return out;
}

std::string NXmlText::Decode(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == '&') {
            for (const SEntity &e : kEntities) {
                const size_t length = std::strlen(e.entity);
                // The cursor jumps past the whole entity, so nothing is decoded twice: "&amp;lt;"
                // becomes "&lt;" and not "<".
                if (text.compare(i, length, e.entity) == 0) {
                    out += e.character;
                    i += length;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += text[i++];
    }
    return out;
}

std::string NXmlText::Comment(const std::string &text)
{
    std::string out = Escape(text);
    // The search resumes at the replaced spot because the new last hyphen can pair with the next
    // character: "---" becomes "- --" and then "- - -".
    for (size_t at = out.find("--"); at != std::string::npos; at = out.find("--", at))
        out.replace(at, 2, "- -");
    return out;
}
