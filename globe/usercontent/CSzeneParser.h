#pragma once

#include "SSzeneFile.h"

#include <string>
#include <vector>

// Reads the scene lists the globe server sends: "USERDIR\tSTART", one "FILE\tname\tnumber"
// line per scene, "USERDIR\tEND"; lines end at any run of CR and LF, the text at a zero byte.
class CSzeneParser
{
public:
    // Empties the list and fills it ascending by number, then name, each pair once; true
    // when the end line was reached (the entries read so far are delivered either way).
    bool ParseUserList(std::vector<SSzeneFile> *list, const char *text, int size);
    // Appends the characters up to the next zero byte, CR or LF to `line` and moves the
    // cursor past the line break; true when a further line follows.
    bool GetLine(const char **cursor, std::string &line);

private:
    const char *mEnd = nullptr;
};
