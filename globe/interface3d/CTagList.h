#pragma once

#include <string>

// One keyword of a description file with its number; a table ends with a null name.
struct STag {
    int id;
    const char *name;
};

class CTagList
{
public:
    // The number of the first entry named `text`, or -1.
    static int Find(const std::string &text, const STag *table);
};
