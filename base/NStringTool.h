#pragma once

#include "BaseVariants.h"

#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// String tools on byte strings: splitting, trimming, folding German umlauts (single
// Latin-1 bytes: Ä 0xC4, Ö 0xD6, Ü 0xDC, ä 0xE4, ö 0xF6, ü 0xFC), cutting and
// shortening. Every function is a class-level operation; the split functions append to
// the vector they are given and never clear it. One implementation serves the three
// library sets (see BaseVariants.h); NStringTool is the globe program's and the shared one.
template <class Rules>
class NStringToolT
{
public:
    NStringToolT() = delete;

    // Every field between separators, empty fields and the last one included; returns
    // the vector's size afterwards. An empty text gives one empty field.
    static int Split(std::string text, std::vector<std::string> *fields, char sep);
    // The same, any character of `seps` separating.
    static int SplitMulti(std::string text, std::vector<std::string> *fields, std::string seps);
    // Fields are the runs of characters from `valid`; empty fields are dropped.
    static int SplitMultiNegative(std::string text, std::vector<std::string> *fields, std::string valid);
    // Cuts at the first `sep`; false (outputs untouched) when there is none.
    static bool Split(std::string text, std::string &left, std::string &right, char sep);
    // Splits at `sep` outside brackets (`open` ... `close`); the brackets are dropped and a
    // '*' in the text also becomes `sep`.
    static int Split(std::string text, std::vector<std::string> *fields, char sep, char open, char close);

    static std::string Trim(std::string text, const char *chars);
    static std::string TrimValid(std::string text, const char *valid);
    static void Trim(std::vector<std::string> &texts, const char *chars);
    static void TrimValid(std::vector<std::string> &texts, const char *valid);

    // Reads up to a line feed; carriage returns are dropped. Always true: callers test
    // the stream for its end.
    static bool ReadLine(std::ifstream &in, std::string *line);

    static std::string FilterValid(const std::string &text, const std::string &valid);
    // Spells umlauts with two letters: Ä "Ae", Ö and ö "Oe", Ü and ü "Ue", ä "ae".
    static std::string FilterUmlaut(const std::string &text);
    // Folds one byte in place; with `upper` umlauts become A, O, U and letters upper case.
    static void RemoveUmlaut(char *c, bool upper);
    // Sort order with umlaut folding: true when `a` sorts before `b` or equals it; of two
    // texts where one begins with the other, the longer one comes first.
    static bool CompareStrings(const std::string &a, const std::string &b, bool upper);

    static std::string RemoveExtension(const std::string &name);
    // The part of `path` before the last `separator`; empty when there is none. The
    // relief set cuts at the last '/' whatever `separator` says.
    static std::string Pathname(const std::string &path, char separator);
    // The text before the last `c`; the whole text when there is none.
    static std::string Cut(const std::string &text, char c);
    // A text of at least `n` characters is cut to `n` and gets `tail`.
    static std::string Shorten(const std::string &text, const std::string &tail, int n);
    static std::string ShortenUtf8(const std::string &text, const std::string &tail, int n);
    // The text from position `n` on; empty when `n` lies beyond the end.
    static std::string First(const std::string &text, int n);
    // The last `n` characters; the whole text when it is shorter.
    static std::string Last(const std::string &text, int n);
    // True for a blank or a tab.
    static bool IsSpace(char c);
    // A copy without leading and trailing blanks and tabs.
    static std::string RemoveBlanks(std::string &text);

    // Reads a number from the start of the text by stream extraction (leading white
    // space skipped, an optional sign, anything after the number ignored); 0 when the
    // text does not begin with a number. Cast<bool> is true for any number but 0.
    template <typename T>
    static T Cast(const std::string &text)
    {
        if constexpr (std::is_same_v<T, bool>) {
            return Cast<double>(text) != 0.0;
        } else {
            std::istringstream in(text);
            T value{};
            if (!(in >> value))
                return T{};
            return value;
        }
    }
};

extern template class NStringToolT<SGlobeRules>;
extern template class NStringToolT<SZephRules>;
extern template class NStringToolT<SKrvRules>;
extern template class NStringToolT<SReliefRules>;

using NStringTool = NStringToolT<SGlobeRules>;

// The separator with which both programs join folder and file names.
inline char GlobalPathDif()
{
    return '/';
}
