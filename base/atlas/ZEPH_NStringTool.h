#pragma once

#include "NStringTool.h"

#include <string>

// The atlas program's string tools of its pictures: no umlaut folding, and Split appends
// nothing at all when the separator does not occur. It adds two name helpers.
class ZEPH_NStringTool : public NStringToolT<SZephRules>
{
public:
    // Whether `text` ends with `suffix`, byte for byte; an empty suffix always matches.
    static bool CompareApp(std::string text, const char *suffix);
    // Everything from the last "." on replaced by `extension` (which brings its own dot);
    // without a "." the name gets "." and `extension`.
    static std::string ReplaceExtension(const char *name, const char *extension);
};
