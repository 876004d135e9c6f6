#pragma once

#include <string>
#include <vector>

// What the XML reader keeps of one element: its name, the text gathered between its start
// tag and its first child or end tag, and the words of its start tag.
struct CXmlElem
{
    std::string mName;
    std::string mText;
    std::vector<std::string> mWords;

    // Writes the depth, the name and every further word of the start tag to standard output.
    void Show(int depth) const;
};
