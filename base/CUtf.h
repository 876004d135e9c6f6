#pragma once

#include <string>

// Decodes XML character references and entities, as the XML reader leaves them in
// element texts, into UTF-8.
class CUtf
{
public:
    // Numeric references (decimal, or hexadecimal after 'x'), the five XML entities and
    // the named Latin-1 characters ("auml", "szlig", "nbsp", ...) become their characters;
    // a code outside 32-126 and 160-1023 becomes a blank, other entities vanish. "&amp;#" is read as a doubly escaped reference and
    // "&#x96;" as the en dash. Decoding stops at the end of the text, also inside a
    // cut-off reference.
    static std::string XmlToUtf8(const std::string &text);
    // The same, appending to `out`; returns where the text ended.
    static const char *XmlToUtf8(const char *text, std::string *out);
};
