/*
 * Byte-wise text helpers that hold no state. Both splitting functions walk the text with a start
 * position and append to the caller's vector without clearing it, so the returned size includes
 * pieces that were there before. Replacing is built on SplitByString, and the case-blind search on
 * ToUpper. Most functions return a new string, while ReplaceStrings, RemoveLeading and one ToUpper
 * change their argument.
 */
#include "ReliefStringTool.h"

#include <cctype>
#include <cstring>

namespace NMap3D {

std::string NStringTool::UnSplit(const std::vector<std::string> &parts, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

int NStringTool::SplitByString(std::string text, std::vector<std::string> *parts, std::string separator)
{
    if (!parts)
        return 0;
    if (separator.empty()) {
        parts->push_back(text);
        return int(parts->size());
    }
    std::size_t start = 0;
    // Searching resumes behind the whole separator, so matches never overlap: "a--b--" cut at "--"
    // gives "a", "b" and an empty last piece.
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts->push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts->push_back(text.substr(start));
    return int(parts->size());
}

int NStringTool::ReplaceStrings(std::string &text, std::string search, std::string replacement)
{
    std::vector<std::string> pieces;
    // Joining the pieces of the original text means that inserted replacements are not searched
    // again, even when they contain the search text. An empty search gives one piece, which leaves
    // the text unchanged and returns 1.
    const int count = SplitByString(text, &pieces, search);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined += replacement;
        joined += pieces[i];
    }
    text = joined;
    return count;
}

int NStringTool::Split(std::string text, std::vector<std::string> *parts, const char *separators)
{
    if (!parts)
        return 0;
    const std::string seps = separators ? separators : "";
    std::size_t start = 0;
    for (std::size_t at = text.find_first_of(seps); at != std::string::npos && !seps.empty();
         at = text.find_first_of(seps, start)) {
        // The + 1 keeps the separator in its piece: "a/b;c" with "/;" gives "a/", "b;" and "c".
        parts->push_back(text.substr(start, at + 1 - start));
        start = at + 1;
    }
    parts->push_back(text.substr(start));
    return int(parts->size());
}

std::string NStringTool::ReplaceApp(std::string path, std::string extension)
{
    const auto dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
}

std::string NStringTool::ExtractPath(std::string path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string NStringTool::ExtractFilename(std::string path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NStringTool::StripExt(std::string path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string NStringTool::GetExtension(const std::string &path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string NStringTool::LineBreak(const std::string &text, int width)
{
    if (width < 1 || int(text.size()) < width)
        return text;
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += std::size_t(width)) {
        if (at > 0)
            out += '\n';
        out += text.substr(at, std::size_t(width));
    }
    return out;
}

std::string NStringTool::WordBreak(const std::string &text, int width)
{
    if (width < 1 || int(text.size()) < width)
        return text;
    std::vector<std::string> words;
    NStringToolT<SReliefRules>::Split(text, &words, ' ');
    std::string out;
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The line's size already counts its trailing space. With width 10, "hello " (6) takes a
        // word of 3 characters, but one of 4 would reach 10 and starts a new line.
        if (line.size() + words[i].size() < std::size_t(width)) {
            line += words[i];
        } else {
            out += line;
            out += '\n';
            line = words[i];
        }
        if (i + 1 < words.size())
            line += ' ';
    }
    return out + line;
}

void NStringTool::ToUpper(std::string &text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string NStringTool::ToUpper(const std::string &text)
{
    std::string copy = text;
    ToUpper(copy);
    return copy;
}

bool NStringTool::Contains(const std::string &text, const std::string &part)
{
    // Without this check an empty part would be found at position 0 of every text.
    if (part.empty())
        return false;
    return ToUpper(text).find(ToUpper(part)) != std::string::npos;
}

void NStringTool::RemoveLeading(std::string &text, char c)
{
    if (!text.empty() && text[0] == c)
        text.erase(0, 1);
}

} // namespace NMap3D
