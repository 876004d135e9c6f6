#pragma once

#include "EFilterStage.h"

#include <map>
#include <string>

// Folds UTF-8 text character by character so that spellings differing only in accents,
// special spaces, dashes, ligatures or apostrophes compare equal. The maps are built once,
// on first use, and never change afterwards; the class has no instances.
class CFilterStringUtf8
{
public:
    using CodeMap = std::map<char16_t, char16_t>;
    using StringMap = std::map<char16_t, std::string>;

    CFilterStringUtf8() = delete;

    // Text that is not UTF-8 is decoded with replacement characters and folded on.
    static std::string filter(const std::string &text, EFilterStage stage);

    static void initMaps();
    static void initUtfmapCodeLatinPre();
    static void initUtfmapStringPre();
    static void initUtfmapCodePre();
    static void initUtfmapStringPost();
    static void initUtfmapCodePost();

    static const CodeMap &utfmapCodeLatinPre();
    static const CodeMap &utfmapCodePre();
    static const StringMap &utfmapStringPre();
    static const CodeMap &utfmapCodePost();
    static const StringMap &utfmapStringPost();
};
