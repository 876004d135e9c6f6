/*
 * Prepares sample folders and packs them into zip archives. copyTree recurses through a folder,
 * rewrite passes one file's bytes through a callback, and zipEntries hands a sorted file list to
 * the external zip program and then measures the archive it made. zipEntries resets the
 * modification times of the source files on disk, so the folder has to be writable. The functions
 * stop at the first failure and leave behind whatever was copied or stamped by then.
 */
#include "SampleZip.h"

#include "SampleFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace {

using SampleFiles::fail;

} // namespace

namespace SampleZip {

bool copyTree(const QString &from, const QString &to, const QStringList &skipFolders,
              const std::function<QString(const QString &)> &rename, QString *error)
{
    if (!QDir().mkpath(to))
        return fail(error, QStringLiteral("cannot create %1").arg(to));
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir()) {
            if (skipFolders.contains(entry.fileName()))
                continue;
            // The empty list limits skipping to the top level: with "a" in skipFolders, from/a is
            // left out but from/b/a is copied. Folder names are kept; only file names pass through
            // rename. QFile::copy does not overwrite, so a file already at the target, or two
            // names that rename maps to one, ends the copy with an error.
            if (!copyTree(entry.filePath(), QDir(to).filePath(entry.fileName()), {}, rename, error))
                return false;
        } else if (!QFile::copy(entry.filePath(), QDir(to).filePath(rename(entry.fileName())))) {
            return fail(error, QStringLiteral("cannot copy %1").arg(entry.filePath()));
        }
    }
    return true;
}

bool rewrite(const QString &path, const std::function<QByteArray(QByteArray)> &change, QString *error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1").arg(path));
    const QByteArray bytes = change(in.readAll());
    in.close();
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces the old one at commit, so a failed write
    // leaves the former content in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool zipEntries(const QString &folder, const QStringList &topEntries, const QString &archive, Archive *result,
                QString *error)
{
    const QDateTime stamp(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    QStringList names;
    for (const QString &top : topEntries) {
        const QFileInfo info(QDir(folder).filePath(top));
        QStringList files;
        if (info.isDir()) {
            QDirIterator walk(info.filePath(), QDir::Files, QDirIterator::Subdirectories);
            while (walk.hasNext())
                files << QDir(folder).relativeFilePath(walk.next());
        } else {
            files << top;
        }
        // The directory walk has no defined order, so each top entry's files are sorted. The order
        // of topEntries itself is kept: {"b", "a"} puts everything of b before a.
        files.sort();
        names << files;
    }
    for (const QString &name : qAsConst(names)) {
        QFile file(QDir(folder).filePath(name));
        // setFileTime needs an open file, and ReadWrite opens it without cutting off its content.
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(stamp, QFileDevice::FileModificationTime))
            return fail(error, QStringLiteral("cannot set the time of %1").arg(file.fileName()));
    }
    QDir().mkpath(QFileInfo(archive).path());
    // zip would add to an existing archive, and entries from an earlier run would survive.
    QFile::remove(archive);
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.setProcessChannelMode(QProcess::MergedChannels);
    // The program runs inside folder, so the names are stored relative to it. A relative archive
    // path would be resolved there too, while the QFile calls here use the process's own
    // directory; an absolute path makes both agree.
    zip.start(QStringLiteral("zip"),
              QStringList{QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-D"), archive} + names);
    // -1 waits without a time limit. The call also returns false when zip could not be started.
    if (!zip.waitForFinished(-1) || zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0)
        return fail(error, QStringLiteral("zip failed on %1: %2").arg(archive, QString::fromLocal8Bit(zip.readAll())));
    QFile made(archive);
    if (!made.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1").arg(archive));
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(&made);
    // The result is filled in only after all steps succeeded, so a failed call leaves it
    // untouched.
    result->size = made.size();
    result->hash = sha1.result().toHex();
    result->link = QStringLiteral("@BASE@/files/") + QFileInfo(archive).fileName();
    return true;
}

} // namespace SampleZip
