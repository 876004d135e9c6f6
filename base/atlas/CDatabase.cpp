#include "CDatabase.h"

#include "KRV_CFileIO.h"

#include <iostream>
#include <memory>

int CDatabase::Read(std::list<CRecord> *target, const char *path, char separator)
{
    if (!ReadFile(target ? target : this, path, separator, 0))
        return -1;
    return int(size());
}

bool CDatabase::ReadFile(std::list<CRecord> *target, const char *path, char separator, int depth)
{
    int size = 0;
    const std::unique_ptr<char[]> text(KRV_CFileIO::ReadFile(path ? path : "", &size));
    if (!text) {
        std::cout << "***** cannot open " << (path ? path : "") << '\n';
        return true;
    }

    CRecord record;
    record.mFileName = path;
    std::string field;
    int line = 1;
    bool inBlockComment = false;
    for (int i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\0')
            continue;
        if (c == '#') {
            // The comment's own line end does not end the line, but it is still a line.
            while (i + 1 < size && text[i + 1] != '\n' && text[i + 1] != '\r' && text[i + 1] != '\0')
                ++i;
            if (i + 1 < size) {
                ++i;
                if (text[i] == '\n')
                    ++line;
            }
            continue;
        }
        if (c == separator) {
            record.mFields.push_back(field);
            field.clear();
            continue;
        }
        if (c != '\n') {
            field += c;
            continue;
        }

        // End of a line.
        if (!field.empty())
            record.mFields.push_back(field);
        field.clear();
        record.mLineNumber = line++;
        std::vector<std::string> &fields = record.mFields;
        const std::string first = fields.empty() ? std::string() : fields[0];
        if (inBlockComment) {
            inBlockComment = first != "*/";
        } else if (first == "/*") {
            inBlockComment = true;
        } else if (first == "$INCLUDE") {
            if (fields.size() != 2) {
                std::cout << "****** wrong include parameter count " << record.mLineNumber << '\n';
                return false;
            }
            if (depth + 1 > kMaxIncludeDepth) {
                std::cout << "****** include nested too deep " << fields[1] << '\n';
                return false;
            }
            // Included records go to the database's own list.
            if (!ReadFile(this, fields[1].c_str(), separator, depth + 1))
                return false;
        } else if (!fields.empty()) {
            target->push_back(record);
        }
        fields.clear();
    }
    return true;
}
