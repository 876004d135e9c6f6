#pragma once

#include "FileEntry.h"

#include <QMap>
#include <QString>

// The common base of the program's file tables: files and folders of the installation
// and of a product are asked for by number or name, never spelled by the code that uses
// them.
class FileStructure
{
public:
    FileStructure() = default;
    virtual ~FileStructure() = default;

    // Fills the table; the base has none and succeeds.
    virtual bool init() { return true; }

    const QMap<int, FileEntry> &fileTable() const { return files; }

    // The program's folder `subfolder` in the user's documents (standalone: below
    // "Benutzer" in the working folder); created when missing.
    static QString userDocumentPath(const QString &subfolder);

    // The default data folder when files can be created in it; otherwise tells the user
    // to check the folder's security settings and gives an empty text.
    static QString findDir();

protected:
    QMap<int, FileEntry> files;
};
