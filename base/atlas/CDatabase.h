#pragma once

#include "CRecord.h"

#include <list>

// Reads plain text files of records into a list: one record per line, fields separated
// by one chosen character. A line feed ends a line; carriage returns and zero bytes are
// ignored. "#" starts a comment up to the next line end, lines from a first field "/*" up
// to a first field "*/" are dropped, and a line "$INCLUDE", separator, file name reads
// that file's records in place. A last line without a line feed is not read.
//
// The database is itself the list of the records it has read.
class CDatabase : public std::list<CRecord>
{
public:
    // How deep files may include each other; deeper is taken for a file including itself.
    static constexpr int kMaxIncludeDepth = 16;

    // Appends the file's records to `target` (the database's own list when null).
    // Returns the number of records in the own list, or -1 when an include line is wrong
    // or nests too deep (reading stops there).
    int Read(std::list<CRecord> *target, const char *path, char separator);
    int Read(const char *path, char separator) { return Read(nullptr, path, separator); }
};
