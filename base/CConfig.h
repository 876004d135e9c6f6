#pragma once

#include <map>
#include <string>

// Named settings of three types kept in a text file, one per line: the name, a tab, the type
// word "STR", "INT" or "DBL", a tab and the value. The globe program keeps its configuration
// and its user settings in such files.
//
// Reading adds to what is there and never overwrites: the first line of a name wins, and
// settings made before reading are kept. Names and texts cannot hold a tab, carriage return
// or line feed, so whatever is written reads back as the same settings.
class CConfig
{
public:
    enum EType { TypeString = 0, TypeDouble = 1, TypeInt = 2 };

    // Adds the settings of a file; lines that are not a setting are skipped with a trace.
    // False when the file cannot be opened (the settings are then unchanged).
    bool ReadConfig(const char *path);
    // Writes every setting in the byte order of the names; the old file is replaced only once
    // the new one is complete. False when it cannot be written.
    bool WriteConfig(const char *path) const;

    // Sets a setting and its type; refused with a trace when the name or text holds a line
    // break or a tab.
    void Set(std::string name, std::string value);
    void Set(std::string name, double value);
    void Set(std::string name, int value);

    // An integer setting. A setting of another type is reported to the user; the output is 0
    // whenever the result is false.
    bool Get(std::string name, int *value) const;
    // A text or floating-point setting; the output is untouched when the result is false.
    bool Get(std::string name, std::string *value) const;
    bool Get(std::string name, double *value) const;

private:
    struct SEntry
    {
        EType mType = TypeString;
        double mDouble = 0.0;
        int mInt = 0;
        std::string mString;
    };

    static bool Storable(const std::string &text);
    bool Accepts(const std::string &name, const std::string *text) const;
    void Store(const std::string &name, const SEntry &entry);

    std::map<std::string, SEntry> mEntries;
};
