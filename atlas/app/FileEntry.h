#pragma once

#include <QString>

// One row of a file table: a file name and the kind of folder it lies in. The folder
// kinds are numbered by each table (product, platform).
struct FileEntry
{
    QString name;
    int folderKind = 0;
};
