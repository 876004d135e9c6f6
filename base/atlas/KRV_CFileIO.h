#pragma once

#include "CFileIO.h"

#include <string>
#include <vector>

// The atlas program's file object of its map tiles: the shared rules, except that GetChar
// gives 0 at the end of the file and FileCopy succeeds as soon as the source was read. It
// adds three folder and name helpers of its own.
class KRV_CFileIO : public CFileIOT<SKrvRules>
{
public:
    // The name cut at its last '.' with `extension` appended unchanged (so it normally
    // brings its own dot). Replaces the shared string form, whose extension has no dot.
    static std::string ReplaceAppStr(const char *name, const char *extension);

    // What a path is: 0 a regular file, 1 a folder, 2 anything else, 3 when it cannot be
    // examined.
    static int IsDir(const char *path);

    // The names of a folder's entries, files and folders alike, without "." and "..";
    // false (and no names) when the folder cannot be opened.
    static bool ListFiles(const char *folder, std::vector<std::string> *names);
};
