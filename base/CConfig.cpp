/*
 * Keeps typed settings in a map and moves them to and from tab-separated text lines. Reading
 * inserts straight into the map and gives way to entries already there, whereas each Set goes
 * through Accepts and then Store, which overwrites. Because of this, the order of reading and
 * setting decides which value stays. Writing builds the whole text in memory before the file is
 * replaced. The Get overloads demand the exact stored type and convert nothing.
 */
#include "CConfig.h"

#include "CFileIO.h"
#include "CFileReplacer.h"
#include "TraceHooks.h"

#include <ios>
#include <locale>
#include <sstream>
#include <vector>

namespace {

// Numbers are read like a stream reads them: blanks skipped, sign and digits, the rest of the
// field ignored; a field that does not start with a number gives 0.
template <typename T>
T readNumber(const std::string &field)
{
    // For an int, "12 px" gives 12, "3.7" gives 3 and "abc" gives 0; a number too large for int
    // gives the largest int.
    std::istringstream in(field);
    // A new stream takes the program's global locale, under which "0.5" could stop at the point;
    // the classic locale keeps files readable everywhere.
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    return value;
}

} // namespace

bool CConfig::ReadConfig(const char *path)
{
    GlobalEnter("CConfig::ReadConfig START", TRACE_CONFIG);
    bool result = false;
    CFileIO file;
    if (!path || !file.OpenFileRead(path, std::ios::binary)) {
        GlobalDebug("***** OpenFileRead failed:", path ? path : "", TRACE_CONFIG);
    } else {
        std::vector<std::string> fields;
        while (file.ReadSplitLine(&fields, '\t')) {
            // A line needs exactly name, type and value. Any other count skips just this line, and
            // reading goes on with the next.
            if (fields.size() != 3) {
                GlobalDebugT("***** wrong size SplitVector.size()=", static_cast<int>(fields.size()),
                             TRACE_CONFIG);
                continue;
            }
            const std::string &name = fields[0];
            const std::string &type = fields[1];
            const std::string &value = fields[2];
            // A fresh entry for each line keeps the members of the other types at their defaults.
            SEntry entry;
            if (type == "STR") {
                entry.mType = TypeString;
                entry.mString = value;
                GlobalDebugT2<std::string>("String Param: ", name, value, TRACE_CONFIG);
            } else if (type == "INT") {
                entry.mType = TypeInt;
                entry.mInt = readNumber<int>(value);
                GlobalDebugT2<int>("int Param: ", name, entry.mInt, TRACE_CONFIG);
            } else if (type == "DBL") {
                entry.mType = TypeDouble;
                entry.mDouble = readNumber<double>(value);
                GlobalDebugT2<std::string>("double Param: ", name, value, TRACE_CONFIG);
            } else {
                // A type this program does not know is skipped rather than guessed at.
                GlobalDebug("***** unknown type word:", type.c_str(), TRACE_CONFIG);
                continue;
            }
            mEntries.emplace(name, entry); // keeps an entry that is already there
        }
        file.CloseFile();
        // True means that the file was opened, even if every line in it was skipped.
        result = true;
    }
    GlobalLeave("CConfig::ReadConfig OK", TRACE_CONFIG);
    return result;
}

bool CConfig::WriteConfig(const char *path) const
{
    if (!path)
        return false;
    std::ostringstream out;
    // Matches the locale in readNumber: with digit grouping, 1234567 could be written as
    // "1,234,567" and read back as 1.
    out.imbue(std::locale::classic());
    for (const auto &[name, entry] : mEntries) {
        out << name;
        switch (entry.mType) {
        case TypeString:
            out << "\tSTR\t" << entry.mString;
            break;
        case TypeDouble:
            out << "\tDBL\t" << entry.mDouble;
            break;
        case TypeInt:
            out << "\tINT\t" << entry.mInt;
            break;
        }
        out << '\n';
    }
    return CFileReplacer::Replace(path, out.str());
}

bool CConfig::Storable(const std::string &text)
{
    return text.find_first_of("\t\r\n") == std::string::npos;
}

// The numeric Set overloads pass null for text, as only their name needs the check. A refusal
// happens before Store, so an earlier value of that name stays.
bool CConfig::Accepts(const std::string &name, const std::string *text) const
{
    // A tab or line break would split the line on reading, or make a line of its own.
    if (!Storable(name)) {
        GlobalDebug("***** CConfig::Set refused, tab or line break in name:", name.c_str(),
                    TRACE_CONFIG);
        return false;
    }
    if (text && !Storable(*text)) {
        GlobalDebug("***** CConfig::Set refused, tab or line break in value of:", name.c_str(),
                    TRACE_CONFIG);
        return false;
    }
    return true;
}

void CConfig::Store(const std::string &name, const SEntry &entry)
{
    // A new value replaces the old one together with its type, so what is set is what is
    // read and written afterwards.
    mEntries[name] = entry;
}

void CConfig::Set(std::string name, std::string value)
{
    if (!Accepts(name, &value))
        return;
    SEntry entry;
    entry.mType = TypeString;
    // The text is moved only after Accepts has looked at it.
    entry.mString = std::move(value);
    Store(name, entry);
}

void CConfig::Set(std::string name, double value)
{
    if (!Accepts(name, nullptr))
        return;
    SEntry entry;
    entry.mType = TypeDouble;
    entry.mDouble = value;
    Store(name, entry);
}

void CConfig::Set(std::string name, int value)
{
    if (!Accepts(name, nullptr))
        return;
    SEntry entry;
    entry.mType = TypeInt;
    entry.mInt = value;
    Store(name, entry);
}

// A missing name just gives 0 and false; only an entry of another type also raises the message.
// After Set("n", 2.0) this overload reports "n is not an INT". A null value pointer is allowed and
// merely tests for the setting.
bool CConfig::Get(std::string name, int *value) const
{
    const auto it = mEntries.find(name);
    if (it == mEntries.end() || it->second.mType != TypeInt) {
        if (value)
            *value = 0;
        if (it != mEntries.end()) {
            std::stringstream message;
            message << name << " is not an INT\n";
            GlobalShowError(message);
        }
        return false;
    }
    if (value)
        *value = it->second.mInt;
    return true;
}

// Since the output is left alone on failure, a caller can put its default there beforehand.
bool CConfig::Get(std::string name, std::string *value) const
{
    const auto it = mEntries.find(name);
    if (it == mEntries.end() || it->second.mType != TypeString)
        return false;
    if (value)
        *value = it->second.mString;
    return true;
}

bool CConfig::Get(std::string name, double *value) const
{
    const auto it = mEntries.find(name);
    // An INT entry is not widened: a stored 5 gives false here, without a message.
    if (it == mEntries.end() || it->second.mType != TypeDouble)
        return false;
    if (value)
        *value = it->second.mDouble;
    return true;
}
