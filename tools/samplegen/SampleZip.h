#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Folder copies and reproducible archives for the downloads the sample's content server
// offers.
namespace SampleZip {

// An archive below the server folder's "files/", as an answer names it.
struct Archive
{
    QString link; // "@BASE@/files/<name>", which the stand-in answers with its own address
    qint64 size = 0;
    QByteArray hash; // lower-case hexadecimal SHA-1
};

// Copies a folder tree, leaving out the named subfolders of its top; `rename` gives each
// copied file its name in the copy.
bool copyTree(const QString &from, const QString &to, const QStringList &skipFolders,
              const std::function<QString(const QString &)> &rename, QString *error);
// Replaces a file's bytes by what `change` makes of them.
bool rewrite(const QString &path, const std::function<QByteArray(QByteArray)> &change, QString *error);
// Zips the named top-level entries of `folder` (files and whole trees) into `archive`:
// every entry with one fixed time, in name order, without folder entries or extra
// attributes, so that equal content gives an equal archive.
bool zipEntries(const QString &folder, const QStringList &topEntries, const QString &archive, Archive *result,
                QString *error);

} // namespace SampleZip
