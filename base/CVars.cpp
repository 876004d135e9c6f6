/*
 * Handles name and value lines by running lookups through ReadRows, which hands the fields of one
 * line at a time to a callback. GetStr stops that walk at the first match, while Read collects
 * every line. ChangeStr builds on the rest: it reads all rows, finds the name with GetIndex and
 * rewrites the file through Write, or falls back to Append.
 */
#include "CVars.h"

#include "CFileIO.h"
#include "CFileReplacer.h"

#include <fstream>
#include <functional>
#include <ios>

bool CVars::IsVariable(const std::vector<std::string> &row, const char *name)
{
    return row.size() == 2 && row[0] == name;
}

bool CVars::Storable(const std::string &text)
{
    return text.find_first_of("\t\r\n") == std::string::npos;
}

bool CVars::ReadRows(const char *path, const std::function<bool(const std::vector<std::string> &)> &row)
{
    CFileIO file;
    if (!file.OpenFileRead(path, std::ios::binary))
        return false;
    std::vector<std::string> fields;
    bool more = true;
    while (more) {
        more = file.ReadSplitLine(&fields, '\t');
        // The reader stops before a last line without its line break but leaves its fields:
        // that line is a variable too (a rewrite would lose it otherwise). An empty rest after
        // the last line break is no line.
        if (!more && (fields.empty() || (fields.size() == 1 && fields[0].empty())))
            break;
        if (!row(fields))
            break;
    }
    file.CloseFile();
    return true;
}

bool CVars::GetStr(const char *path, const char *name, std::string *value)
{
    if (!path || !name)
        return false;
    bool found = false;
    // Answering true asks ReadRows for the next line, false ends the walk. Its own result can be
    // ignored, because found stays false when the file cannot be opened.
    ReadRows(path, [&](const std::vector<std::string> &fields) {
        if (!IsVariable(fields, name))
            return true;
        // A null value turns the call into a test whether the variable exists.
        if (value)
            *value = fields[1];
        found = true;
        return false;
    });
    return found;
}

bool CVars::Read(const char *path, Rows *rows)
{
    if (!path || !rows)
        return false;
    return ReadRows(path, [rows](const std::vector<std::string> &fields) {
        rows->push_back(fields);
        return true;
    });
}

bool CVars::Write(const char *path, const Rows *rows)
{
    if (!path || !rows)
        return false;
    std::string content;
    for (const auto &row : *rows) {
        if (row.size() != 2 || !Storable(row[0]) || !Storable(row[1]))
            continue;
        content += row[0];
        content += '\t';
        content += row[1];
        content += '\n';
    }
    return CFileReplacer::Replace(path, content);
}

bool CVars::Append(const char *path, const char *name, std::string value)
{
    if (!path || !name || !Storable(name) || !Storable(value))
        return false;

    // A last line without its line break would swallow the new variable; end it first.
    bool needsBreak = false;
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        // A missing or empty file has no last byte to check; one that ends in '1' gets a line
        // break before the new name.
        if (in && in.tellg() > 0) {
            in.seekg(-1, std::ios::end);
            const int last = in.get();
            needsBreak = last != '\n' && last != '\r';
        }
    }

    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return false;
    if (needsBreak)
        out << '\n';
    out << name << '\t' << value << '\n';
    // Closing flushes what is still buffered, so fail() afterwards also reports a write that
    // failed late.
    out.close();
    return !out.fail();
}

int CVars::GetIndex(const Rows *rows, const char *name)
{
    if (!rows || !name)
        return -1;
    for (size_t i = 0; i < rows->size(); ++i)
        if (IsVariable((*rows)[i], name))
            return static_cast<int>(i);
    return -1;
}

bool CVars::ChangeStr(const char *path, const char *name, const std::string &value)
{
    if (!path || !name || !Storable(name) || !Storable(value))
        return false;
    Rows rows;
    // An unreadable file is no error yet: Append below creates a missing one.
    if (Read(path, &rows)) {
        const int index = GetIndex(&rows, name);
        if (index >= 0) {
            // Field 1 exists, since GetIndex finds only rows of exactly two fields.
            rows[static_cast<size_t>(index)][1] = value;
            return Write(path, &rows);
        }
    }
    return Append(path, name, value);
}
