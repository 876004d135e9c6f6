/*
 * Describes the file format to a CRecordReader, runs it on one file and turns its failure into a
 * CErrorMessage with the line and file where these are known.
 */
#include "CDatabase4.h"

#include "CErrorMessage.h"
#include "CRecordReader.h"

int CDatabase4::Read(std::list<CRecord> *out, const std::string &basePath, const std::string &fileName, char separator)
{
    SRecordSyntax syntax;
    syntax.lineEnd = '\r';
    syntax.ignored = '\n';
    syntax.nulEndsLine = true;
    syntax.lastLineWithoutEnd = true;
    syntax.commentEndsAtAnyBreak = false;
    syntax.missingFileIsError = true;
    // Fields are always TAB-separated; the separator is only passed on to includes.
    (void)separator;
    syntax.separator = '\t';
    syntax.maxIncludeDepth = kMaxIncludeDepth;
    syntax.basePath = basePath;

    SRecordReadError error;
    if (!CRecordReader(syntax).Read(out ? out : this, this, fileName, &error)) {
        switch (error.kind) {
        case SRecordReadError::CannotOpen:
            throw CErrorMessage(12, error.name);
        case SRecordReadError::IncludeFieldCount:
            throw CErrorMessage(5, "wrong include parameter count", error.line, error.file);
        default:
            throw CErrorMessage(13, "include nested deeper than 32: " + error.name, error.line, error.file);
        }
    }
    // Counts the object's own list, so records sent to a separate `out` are not in this number.
    return int(size());
}
