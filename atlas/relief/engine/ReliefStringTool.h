#pragma once

#include "NStringTool.h"

#include <string>
#include <vector>

namespace NMap3D {

// The relief engine's string tools: the base library's string tools of the relief set
// (Pathname cuts at '/') with the engine's own splitting, replacing, path and line-break
// helpers. Texts are byte strings.
class NStringTool : public NStringToolT<SReliefRules>
{
public:
    using NStringToolT<SReliefRules>::Split;

    // The parts joined with the separator between them.
    static std::string UnSplit(const std::vector<std::string> &parts, char separator);
    // Appends the pieces between occurrences of `separator` and the rest after the last
    // one (possibly empty); returns the size of `parts`. An empty separator gives the
    // whole text as one piece.
    static int SplitByString(std::string text, std::vector<std::string> *parts, std::string separator);
    // Replaces every occurrence; returns the number of pieces, that is occurrences + 1.
    static int ReplaceStrings(std::string &text, std::string search, std::string replacement);
    // Pieces that keep their separator: each ends with the nearest character of
    // `separators` (any byte value), the last one is the rest; returns the size of `parts`.
    static int Split(std::string text, std::vector<std::string> *parts, const char *separators);

    // `path` up to its last "." with `extension` appended (the whole path when it has none).
    static std::string ReplaceApp(std::string path, std::string extension);
    // Before the last "/", the whole text when there is none.
    static std::string ExtractPath(std::string path);
    // After the last "/", the whole text when there is none.
    static std::string ExtractFilename(std::string path);
    // Before the last ".", the whole text when there is none.
    static std::string StripExt(std::string path);
    // From the last "." on, the dot included; empty when there is none.
    static std::string GetExtension(const std::string &path);

    // Cuts a text of `width` or more characters into pieces of `width`, a line feed after
    // each but the last. Widths below 1 leave the text as it is.
    static std::string LineBreak(const std::string &text, int width);
    // Breaks at spaces so that each line stays below `width`; an ended line keeps the
    // space after its last word, and a first word of `width` or more characters is
    // preceded by an empty line. Widths below 1 leave the text as it is.
    static std::string WordBreak(const std::string &text, int width);

    static void ToUpper(std::string &text);
    static std::string ToUpper(const std::string &text);
    // Whether the upper-cased text contains the upper-cased part; false for an empty part.
    static bool Contains(const std::string &text, const std::string &part);
    // Removes the first character when it is `c` (at most one).
    static void RemoveLeading(std::string &text, char c);
};

} // namespace NMap3D
