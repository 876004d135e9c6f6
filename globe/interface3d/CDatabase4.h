#pragma once

#include "CRecord.h"

#include <list>
#include <string>

// The record reader of the interface descriptions: TAB-separated fields, CR (or CR LF, or a
// zero byte) ends a record and so does the end of the file; "#" comments join the next
// line's fields, "/*" … "*/" blocks are dropped, "$INCLUDE" reads a file of the same
// folder in place, at most 32 deep. The reader is itself the list of its records.
class CDatabase4 : public std::list<CRecord>
{
public:
    static constexpr int kMaxIncludeDepth = 32;

    // Appends the records of basePath + fileName to `out` (the reader's own list when null)
    // and answers how many records the reader holds. Raises CErrorMessage: code 12 for a
    // file that cannot be opened, 5 for a wrong include line, 13 for includes nested too deep.
    int Read(std::list<CRecord> *out, const std::string &basePath, const std::string &fileName, char separator);

    // False for the characters 0, 10 and 13.
    static bool IsValid(int c) { return c != 0 && c != 10 && c != 13; }
};
