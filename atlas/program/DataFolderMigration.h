#pragma once

#include <QString>

// Moves the user's data from the folders of the product's previous name to the folders
// of the current one, once, at start. No user data is deleted: a folder that cannot be
// merged or renamed stays where it is, and the log says why.
class DataFolderMigration
{
public:
    DataFolderMigration(const QString &name, const QString &previousName);

    // The path with every occurrence of the current name replaced by the previous one.
    QString previousPath(const QString &path) const;

    // The data folder in the user's documents: the previous one takes the current name
    // when the current one is missing or empty.
    void migrateDocuments(const QString &dataFolder) const;
    // The shared public folder: the previous one loses its catalogue file and its
    // archives, the current one is merged into it and removed once everything arrived,
    // and the previous one then takes the current name.
    void migratePublic(const QString &publicFolder) const;

    // Deletes every file with exactly that suffix in the folder and below, except in the
    // archive-metadata folders "__MACOSX".
    static void removeFiles(const QString &folder, const QString &suffix);
    // Moves the content of `source` into `target` (a file replaces one of its name) and
    // removes `source` when all of it arrived. On one file system every file is renamed
    // into place, otherwise copied. False, with `source` kept, when anything did not move.
    static bool mergeInto(const QString &source, const QString &target);
    // The renaming merge, for a source and target on one file system.
    static bool mergeByRename(const QString &source, const QString &target);

private:
    QString m_name;
    QString m_previousName;
};
