#pragma once

#include "CRecord.h"

#include <list>
#include <string>

// The syntax of a record file. Both programs read files of records: fields separated by one
// character, "#" comments up to the line end, blocks from a first field "/*" to a first
// field "*/" dropped, and "$INCLUDE", separator, file name reading another file in place.
// They differ in what ends a line and how strict they are, which these rules say.
struct SRecordSyntax {
    char lineEnd = '\n';            // the character that ends a record
    char ignored = '\r';            // a character skipped wherever it appears
    bool nulEndsLine = false;       // a zero byte ends a record (else it is skipped)
    bool lastLineWithoutEnd = false; // the end of the file ends the last record too
    bool commentEndsAtAnyBreak = true; // a comment also ends at CR, LF or NUL, not only at lineEnd
    bool missingFileIsError = false; // else the file is reported and skipped
    char separator = '\t';
    int maxIncludeDepth = 16;
    std::string basePath;           // put before every file name that is read
};

// Why reading stopped.
struct SRecordReadError {
    enum EKind { None, CannotOpen, IncludeFieldCount, IncludeTooDeep };
    EKind kind = None;
    std::string file; // the file name as it was handed over (without the base path)
    int line = 0;
    std::string name; // the file that could not be opened or included
};

class CRecordReader
{
public:
    explicit CRecordReader(const SRecordSyntax &syntax);

    // Appends the records of basePath + fileName to `target`; records of included files go
    // to `own`. False, with `error` filled, when reading had to stop.
    bool Read(std::list<CRecord> *target, std::list<CRecord> *own, const std::string &fileName,
              SRecordReadError *error) const;

private:
    bool ReadFile(std::list<CRecord> *target, std::list<CRecord> *own, const std::string &fileName, int depth,
                  SRecordReadError *error) const;

    SRecordSyntax mSyntax;
};
