#pragma once

#include "NStringTool.h"

#include <string>
#include <vector>

// The atlas program's string tools of its tiles, and what the atlas program's own code
// means by the unprefixed string tools: no umlaut folding (FilterUmlaut and RemoveUmlaut
// change nothing, CompareStrings compares plain bytes). It adds a split that respects
// quoted parts.
class KRV_NStringTool : public NStringToolT<SKrvRules>
{
public:
    using NStringToolT<SKrvRules>::Split;

    // Splits like Split at `separator`, except between a `quote` character and the next
    // one; the quotes stay in the parts, and every '*' of the text also becomes
    // `separator`. Returns the number of parts afterwards.
    static int Split(std::string text, std::vector<std::string> *parts, char separator, char quote);
};
