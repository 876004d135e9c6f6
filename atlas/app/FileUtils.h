#pragma once

#include <QString>

// Recursive removal and copying of folder trees.
class FileUtils
{
public:
    // True when the folder is gone afterwards (also when it never existed). Symbolic
    // links inside the tree are removed as links; what they point to is left alone.
    static bool removeDir(const QString &path);

    // Copies a file or a whole folder tree. Fails without copying anything when the
    // target already exists, and stops at the first entry that cannot be copied.
    static bool copyRecursively(const QString &source, const QString &target);
};
