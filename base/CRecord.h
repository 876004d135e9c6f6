#pragma once

#include <string>
#include <vector>

// One line of a record file: its fields in line order, its line number (from 1) and the
// name of the file it came from, as the reader was given it.
struct CRecord {
    std::vector<std::string> mFields;
    int mLineNumber = 0;
    std::string mFileName;

    // Prints the field count and a blank, each field followed by a blank, then "-".
    void Show() const;
};
