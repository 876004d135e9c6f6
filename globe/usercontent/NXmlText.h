#pragma once

#include <string>

// Texts inside the element files the user saves (scenes, fly paths). The reader keeps
// entities for its caller, and it ends a text at "<" and treats "[" as the start of a
// bracketed section, so every text is written with & < > " [ ] as entities and read back
// by decoding exactly these six forms.
class NXmlText
{
public:
    NXmlText() = delete;

    static std::string Escape(const std::string &text);
    // Decodes &amp; &lt; &gt; &quot; &#91; &#93;; any other "&" stays as it is.
    static std::string Decode(const std::string &text);
    // The text escaped for a comment line: no "--" left inside.
    static std::string Comment(const std::string &text);
};
