#pragma once

#include <functional>
#include <string>
#include <vector>

// Small files of named values, one per line: the name, a tab, the value. Every call works
// on the file itself (open, read or write, close); nothing is kept in between. The globe
// program keeps its per-user variables in such files.
//
// A line with another number of tab-separated fields is no variable: lookups skip it and a
// rewrite drops it. Names compare byte by byte. Names and values that hold a tab or a line
// break are never written, so a file always reads back as what was stored.
class CVars
{
public:
    using Rows = std::vector<std::vector<std::string>>;

    // The value of the first variable called name; false (value untouched) when there is none
    // or the file cannot be read.
    static bool GetStr(const char *path, const char *name, std::string *value);
    // Appends every line's fields as one row, variables or not. False when the file cannot
    // be read.
    static bool Read(const char *path, Rows *rows);
    // Replaces the file by the rows that are variables. False when it cannot be written.
    static bool Write(const char *path, const Rows *rows);
    // Adds one variable at the end of the file, creating it when missing.
    static bool Append(const char *path, const char *name, std::string value);
    // The position of the first variable row called name (every row counts), or -1.
    static int GetIndex(const Rows *rows, const char *name);
    // Changes the first variable called name, or appends it when there is none. A change
    // rewrites the file with its variables only; an append leaves the other lines as they
    // are. False when the file cannot be written or name or value cannot be stored.
    static bool ChangeStr(const char *path, const char *name, const std::string &value);

private:
    // Calls row with the fields of every line, an unterminated last line included, until it
    // answers false. False when the file cannot be read.
    static bool ReadRows(const char *path, const std::function<bool(const std::vector<std::string> &)> &row);
    static bool IsVariable(const std::vector<std::string> &row, const char *name);
    static bool Storable(const std::string &text);
};
