/*
 * Splits, trims, filters, folds, compares and shortens byte strings. Compile-time rules decide
 * whether a split needs its separator, whether umlauts are folded and where a path is cut. The
 * functions share no state, but some build on others: the bracket split rewrites its text and
 * hands it to the plain split, and CompareStrings folds byte by byte with RemoveUmlaut. Vector
 * splits return the vector's size after appending, so fields already in it are counted too.
 */
#include "NStringTool.h"

#include <cstring>

namespace {

// A char must be cast to unsigned before it is compared with these: where char is signed, byte
// 0xC4 reads as -60 and matches none of them.
constexpr unsigned char kUpperAe = 0xC4;
constexpr unsigned char kUpperOe = 0xD6;
constexpr unsigned char kUpperUe = 0xDC;
constexpr unsigned char kLowerAe = 0xE4;
constexpr unsigned char kLowerOe = 0xF6;
constexpr unsigned char kLowerUe = 0xFC;

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// n separators give n + 1 fields, as the rest after the last one is always added: "a;;b;" gives
// "a", "", "b" and "".
template <class Rules>
int NStringToolT<Rules>::Split(std::string text, std::vector<std::string> *fields, char sep)
{
    if (!fields)
        return 0;
    // In such a set a text without the separator adds nothing, not even itself. strchr also finds
    // the terminating zero, hence the extra test for a zero separator.
    if constexpr (Rules::kSplitNeedsSeparator) {
        // This set looks for the separator in the C string only.
        if (!std::strchr(text.c_str(), sep) || sep == '\0')
            return static_cast<int>(fields->size());
    }
    std::string::size_type start = 0;
    for (auto pos = text.find(sep, start); pos != std::string::npos; pos = text.find(sep, start)) {
        fields->push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    fields->push_back(text.substr(start));
    return static_cast<int>(fields->size());
}

// Two separators in a row enclose an empty field: "a, b" with seps ", " gives "a", "" and "b".
// With empty seps the whole text is one field.
template <class Rules>
int NStringToolT<Rules>::SplitMulti(std::string text, std::vector<std::string> *fields, std::string seps)
{
    if (!fields)
        return 0;
    std::string::size_type start = 0;
    while (!seps.empty() && start < text.size()) {
        const auto pos = text.find_first_of(seps, start);
        if (pos == std::string::npos)
            break;
        fields->push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    fields->push_back(start < text.size() ? text.substr(start) : std::string());
    return static_cast<int>(fields->size());
}

// Any character outside valid separates: "12ab34" with the digits as valid gives "12" and "34". At
// 'b' pos equals start, so no empty field is added.
template <class Rules>
int NStringToolT<Rules>::SplitMultiNegative(std::string text, std::vector<std::string> *fields,
                                            std::string valid)
{
    if (!fields)
        return 0;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto pos = text.find_first_not_of(valid, start);
        if (pos == std::string::npos) {
            fields->push_back(text.substr(start));
            break;
        }
        if (pos > start)
            fields->push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return static_cast<int>(fields->size());
}

template <class Rules>
bool NStringToolT<Rules>::Split(std::string text, std::string &left, std::string &right, char sep)
{
    const auto pos = text.find(sep);
    if (pos == std::string::npos)
        return false;
    left = text.substr(0, pos);
    right = text.substr(pos + 1);
    return true;
}

// With ',' and round brackets, "a,(b,c),d" is rewritten to "a,b*c,d", split into "a", "b*c" and
// "d", and the middle field then restored to "b,c". depth counts nested brackets.
template <class Rules>
int NStringToolT<Rules>::Split(std::string text, std::vector<std::string> *fields, char sep, char open,
                               char close)
{
    if (!fields)
        return 0;
    // Separators inside brackets are hidden as '*' during the split and put back after it.
    std::string hidden;
    hidden.reserve(text.size());
    int depth = 0;
    for (char c : text) {
        if (c == open)
            ++depth;
        else if (c == close)
            --depth;
        else if (c == sep && depth > 0)
            hidden += '*';
        else
            hidden += c;
    }
    const int count = Split(hidden, fields, sep);
    for (auto &field : *fields)
        for (auto &c : field)
            if (c == '*')
                c = sep;
    return count;
}

template <class Rules>
std::string NStringToolT<Rules>::Trim(std::string text, const char *chars)
{
    const std::string set = chars ? chars : "";
    const auto first = text.find_first_not_of(set);
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

// Keeps everything between the first and the last valid character: "--12-3x" with the digits gives
// "12-3". A null valid matches nothing and gives an empty text.
template <class Rules>
std::string NStringToolT<Rules>::TrimValid(std::string text, const char *valid)
{
    const std::string set = valid ? valid : "";
    const auto first = text.find_first_of(set);
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_of(set);
    return text.substr(first, last - first + 1);
}

template <class Rules>
void NStringToolT<Rules>::Trim(std::vector<std::string> &texts, const char *chars)
{
    for (auto &text : texts)
        text = Trim(text, chars);
}

template <class Rules>
void NStringToolT<Rules>::TrimValid(std::vector<std::string> &texts, const char *valid)
{
    for (auto &text : texts)
        text = TrimValid(text, valid);
}

// A last line without a line feed arrives in the same call that sets the stream's end and fail
// bits, so a caller must use line before it stops on them.
template <class Rules>
bool NStringToolT<Rules>::ReadLine(std::ifstream &in, std::string *line)
{
    if (!line)
        return true;
    line->clear();
    // c has to be an int: as a char, byte 0xFF could not be told from the end of the file.
    for (int c = in.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
        if (c != '\r')
            *line += static_cast<char>(c);
    }
    return true;
}

template <class Rules>
std::string NStringToolT<Rules>::FilterValid(const std::string &text, const std::string &valid)
{
    std::string result;
    for (char c : text)
        if (valid.find(c) != std::string::npos)
            result += c;
    return result;
}

template <class Rules>
std::string NStringToolT<Rules>::FilterUmlaut(const std::string &text)
{
    if constexpr (!Rules::kFoldsUmlauts) {
        return text;
    } else {
        std::string result;
        result.reserve(text.size() + 8);
        for (char c : text) {
            switch (static_cast<unsigned char>(c)) {
            case kUpperAe: result += "Ae"; break;
            case kUpperOe:
            case kLowerOe: result += "Oe"; break;
            case kUpperUe:
            case kLowerUe: result += "Ue"; break;
            case kLowerAe: result += "ae"; break;
            default: result += c; break;
            }
        }
        return result;
    }
}

// A set without folding returns before the switch, so there upper leaves plain letters alone too.
// Without upper the case is kept: 0xE4 becomes 'a', 0xC4 'A'.
template <class Rules>
void NStringToolT<Rules>::RemoveUmlaut(char *c, bool upper)
{
    if (!c || !Rules::kFoldsUmlauts)
        return;
    const auto byte = static_cast<unsigned char>(*c);
    if (upper) {
        switch (byte) {
        case kUpperAe:
        case kLowerAe: *c = 'A'; break;
        case kUpperOe:
        case kLowerOe: *c = 'O'; break;
        case kUpperUe:
        case kLowerUe: *c = 'U'; break;
        default: *c = AsciiUpper(*c); break;
        }
    } else {
        switch (byte) {
        case kUpperAe: *c = 'A'; break;
        case kUpperOe: *c = 'O'; break;
        case kUpperUe: *c = 'U'; break;
        case kLowerAe: *c = 'a'; break;
        case kLowerOe: *c = 'o'; break;
        case kLowerUe: *c = 'u'; break;
        default: break;
        }
    }
}

template <class Rules>
bool NStringToolT<Rules>::CompareStrings(const std::string &a, const std::string &b, bool upper)
{
    // Walks the C strings, as the texts may carry a terminating zero inside.
    const char *pa = a.c_str();
    const char *pb = b.c_str();
    for (;; ++pa, ++pb) {
        // b's end is tested before a's: equal texts end together, and the other order would answer
        // false for them.
        if (*pb == '\0')
            return true; // equal, or b ended first
        if (*pa == '\0')
            return false;
        char ca = *pa;
        char cb = *pb;
        if constexpr (Rules::kFoldsUmlauts) {
            RemoveUmlaut(&ca, upper);
            RemoveUmlaut(&cb, upper);
        }
        // As signed values, bytes from 0x80 up sort before ASCII: an unfolded 0xDF counts as -33,
        // 'A' as 65.
        if (ca != cb)
            return static_cast<signed char>(ca) < static_cast<signed char>(cb);
    }
}

template <class Rules>
std::string NStringToolT<Rules>::RemoveExtension(const std::string &name)
{
    return Cut(name, '.');
}

template <class Rules>
std::string NStringToolT<Rules>::Cut(const std::string &text, char c)
{
    const auto pos = text.rfind(c);
    return pos == std::string::npos ? text : text.substr(0, pos);
}

// n limits the kept part, not the result: "abcdef" with tail ".." and n 4 gives "abcd..". A
// negative n changes nothing.
template <class Rules>
std::string NStringToolT<Rules>::Shorten(const std::string &text, const std::string &tail, int n)
{
    if (n < 0 || text.size() < static_cast<std::string::size_type>(n))
        return text;
    return text.substr(0, static_cast<std::string::size_type>(n)) + tail;
}

template <class Rules>
std::string NStringToolT<Rules>::ShortenUtf8(const std::string &text, const std::string &, int)
{
    return text;
}

// Drops the first n characters and returns the rest: "abcdef" with 2 gives "cdef".
template <class Rules>
std::string NStringToolT<Rules>::First(const std::string &text, int n)
{
    if (n < 0)
        return text;
    return static_cast<std::string::size_type>(n) >= text.size() ? std::string() : text.substr(n);
}

template <class Rules>
std::string NStringToolT<Rules>::Last(const std::string &text, int n)
{
    if (n < 0)
        return std::string();
    // Must precede the subtraction below, which would wrap around for an n above the length.
    if (static_cast<std::string::size_type>(n) >= text.size())
        return text;
    return text.substr(text.size() - n);
}

template <class Rules>
bool NStringToolT<Rules>::IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

template <class Rules>
std::string NStringToolT<Rules>::RemoveBlanks(std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return text;
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

template <class Rules>
std::string NStringToolT<Rules>::Pathname(const std::string &path, char separator)
{
    const auto pos = path.rfind(Rules::kPathnameAtSlash ? '/' : separator);
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

// The bodies are in this file and the header declares these instantiations extern, so a further
// rule set needs a line in both places or its users fail to link.
template class NStringToolT<SGlobeRules>;
template class NStringToolT<SZephRules>;
template class NStringToolT<SKrvRules>;
template class NStringToolT<SReliefRules>;
