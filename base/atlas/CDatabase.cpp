/*
 * Sets up the syntax for CRecordReader and turns its error into a console line and -1.
 */
#include "CDatabase.h"

#include "CRecordReader.h"

#include <iostream>

int CDatabase::Read(std::list<CRecord> *target, const char *path, char separator)
{
    SRecordSyntax syntax;
    syntax.separator = separator;
    syntax.maxIncludeDepth = kMaxIncludeDepth;
    SRecordReadError error;
    if (!CRecordReader(syntax).Read(target ? target : this, this, path ? path : "", &error)) {
        if (error.kind == SRecordReadError::IncludeFieldCount)
            std::cout << "****** wrong include parameter count " << error.line << '\n';
        else
            std::cout << "****** include nested too deep " << error.name << '\n';
        return -1;
    }
    // With a separate target this isn't the number of records just appended.
    return int(size());
}
