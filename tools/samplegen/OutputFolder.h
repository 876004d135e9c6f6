#pragma once

#include <QString>

// The data folder the generator writes, made whole or not at all: everything goes into a
// staging folder beside it, which replaces the data folder only when the run succeeded;
// a failed or interrupted run leaves no partial data folder behind. Only a folder that an
// earlier run completed (it holds the stamp file) or an empty one is ever replaced.
class OutputFolder
{
public:
    static QString stampFileName() { return QStringLiteral(".complete"); }

    explicit OutputFolder(const QString &path);
    ~OutputFolder();

    // Checks that the data folder may be replaced and creates the empty staging folder.
    bool prepare(QString *error);
    QString stagingPath() const { return mStaging; }
    // Writes the stamp (`stamp` followed by a line feed) and puts the staging folder in
    // place of the data folder.
    bool commit(const QString &stamp, QString *error);
    // Removes the staging folder; the data folder stays as it was.
    void discard();

private:
    QString mPath;
    QString mStaging;
    bool mPrepared = false;
};
