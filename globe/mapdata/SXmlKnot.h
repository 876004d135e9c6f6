#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One node of an XML document as the streaming reader reported it: elements, texts,
// comments and the ends of elements (type 15) alike. A knot owns its children.
struct SXmlKnot {
    std::string mName;  // element name, "#text", "#comment", ...
    std::string mValue; // text of text nodes; empty for elements
    int32_t mType = 0;  // reader node type: 1 element, 3 text, 8 comment, 14 white space, 15 end of element
    int32_t mDepth = 0; // 0 for the root element
    std::map<std::string, std::string> mAttributes; // elements only
    std::vector<SXmlKnot *> mChildren;
};
