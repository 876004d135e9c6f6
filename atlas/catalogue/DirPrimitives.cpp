/*
 * Merges one folder tree into another by recursion, subfolders first and files after, carrying on
 * past a failure and passing it up in the result.
 */
#include "DirPrimitives.h"

#include "FilePermissions.h"

#include <QFile>
#include <QFileInfo>

bool DirPrimitives::movePath(const QString &source, const QString &target)
{
    // An empty source stays empty here, so that the check below turns it down.
    const QString from = source.isEmpty() ? source : QFileInfo(source).absoluteFilePath();
    const QString to = target.isEmpty() ? target : QFileInfo(target).absoluteFilePath();
    const QDir sourceDir(from);
    if (from.isEmpty() || !sourceDir.exists())
        return false;
    if (!QDir(to).exists()) {
        if (!QDir().mkpath(to))
            return false;
        FilePermissions::setShared(to);
    }

    bool complete = true;
    const QString separator = QDir::separator();
    const QStringList folders =
        sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : folders) {
        if (!movePath(from + separator + name, to + separator + name))
            complete = false;
    }
    const QStringList files = sourceDir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        const QString targetFile = to + separator + name;
        // QFile::copy does not overwrite, so an existing target file has to go first; when it
        // cannot be removed, the file is skipped and the result becomes false.
        if (QFileInfo::exists(targetFile) && !QFile::remove(targetFile)) {
            complete = false;
            continue;
        }
        if (!QFile::copy(from + separator + name, targetFile))
            complete = false;
    }
    return complete && QDir(to).exists();
}
