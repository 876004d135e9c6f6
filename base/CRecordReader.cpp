/*
 * Turns a record file into CRecord entries in one pass over its bytes, loaded whole beforehand.
 * Read enters ReadFile at depth 0; the loop gathers characters into a field and fields into a
 * record, and endRecord then stores the record, drops it or calls ReadFile again for an include.
 * Records appended before a failure stay in the lists.
 */
#include "CRecordReader.h"

#include "CFileIO.h"

#include <iostream>
#include <memory>

CRecordReader::CRecordReader(const SRecordSyntax &syntax)
    : mSyntax(syntax)
{
}

bool CRecordReader::Read(std::list<CRecord> *target, std::list<CRecord> *own, const std::string &fileName,
                         SRecordReadError *error) const
{
    return ReadFile(target, own, fileName, 0, error);
}

bool CRecordReader::ReadFile(std::list<CRecord> *target, std::list<CRecord> *own, const std::string &fileName,
                             int depth, SRecordReadError *error) const
{
    int size = 0;
    const std::unique_ptr<char[]> text(CFileIO::ReadFile(mSyntax.basePath + fileName, &size));
    if (!text) {
        if (mSyntax.missingFileIsError) {
            *error = {SRecordReadError::CannotOpen, fileName, 0, fileName};
            return false;
        }
        std::cout << "***** cannot open " << mSyntax.basePath + fileName << '\n';
        return true;
    }

    const auto isCommentEnd = [this](char c) {
        return c == mSyntax.lineEnd || (mSyntax.commentEndsAtAnyBreak && (c == '\n' || c == '\r' || c == '\0'));
    };

    CRecord record;
    record.mFileName = fileName;
    std::string field;
    int line = 1;
    bool inBlockComment = false;

    // Ends the record being collected; false when an include failed.
    const auto endRecord = [&]() {
        // An empty last field is dropped while an empty inner one is kept: with a tab as
        // separator, "a", tab, tab, "b" gives three fields, but "a", tab gives one.
        if (!field.empty())
            record.mFields.push_back(field);
        field.clear();
        record.mLineNumber = line++;
        std::vector<std::string> &fields = record.mFields;
        const std::string first = fields.empty() ? std::string() : fields[0];
        bool ok = true;
        // Tested first, so an include inside a block is not followed; the closing line is dropped
        // as well.
        if (inBlockComment) {
            inBlockComment = first != "*/";
        } else if (first == "/*") {
            inBlockComment = true;
        } else if (first == "$INCLUDE") {
            if (fields.size() != 2) {
                *error = {SRecordReadError::IncludeFieldCount, fileName, record.mLineNumber, std::string()};
                ok = false;
            } else if (depth + 1 > mSyntax.maxIncludeDepth) {
                *error = {SRecordReadError::IncludeTooDeep, fileName, record.mLineNumber, fields[1]};
                ok = false;
            } else {
                // Passing own as both lists sends the records of nested includes there too. With
                // maxIncludeDepth 16, a file that includes itself stops with IncludeTooDeep at
                // depth 16 instead of recursing without end.
                ok = ReadFile(own, own, fields[1], depth + 1, error);
            }
        } else if (!fields.empty()) {
            target->push_back(record);
        }
        fields.clear();
        return ok;
    };

    for (int i = 0; i < size; ++i) {
        const char c = text[i];
        // This comes before the line-end test, so a lineEnd equal to ignored would never end a
        // record.
        if (c == mSyntax.ignored || (c == '\0' && !mSyntax.nulEndsLine))
            continue;
        if (c == '#') {
            // The comment's own line end does not end the record, but it is still a line.
            while (i + 1 < size && !isCommentEnd(text[i + 1]))
                ++i;
            if (i + 1 < size) {
                ++i;
                // With LF as lineEnd, "a#x", LF, "b", LF becomes one field "ab" with line number
                // 2.
                if (text[i] == mSyntax.lineEnd)
                    ++line;
            }
            continue;
        }
        if (c == mSyntax.separator) {
            record.mFields.push_back(field);
            field.clear();
            continue;
        }
        if (c == mSyntax.lineEnd || c == '\0') {
            if (!endRecord())
                return false;
            continue;
        }
        field += c;
    }
    if (mSyntax.lastLineWithoutEnd && (!field.empty() || !record.mFields.empty()))
        return endRecord();
    return true;
}
