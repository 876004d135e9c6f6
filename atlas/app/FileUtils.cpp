/*
 * Deletes and copies folder trees by recursion and gives up at the first entry that fails. Nothing
 * is rolled back: what was removed or copied before a failure stays that way.
 */
#include "FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool FileUtils::removeDir(const QString &path)
{
    QDir dir(path);
    if (!dir.exists())
        return true;

    // Hidden and system entries must be listed as well, because rmdir at the end removes only an
    // empty folder.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is not descended into: removing the link must not empty a
        // folder outside the tree.
        const bool ok = entry.isDir() && !entry.isSymLink()
            ? removeDir(entry.absoluteFilePath())
            : QFile::remove(entry.absoluteFilePath());
        if (!ok)
            return false;
    }
    return dir.rmdir(dir.absolutePath());
}

bool FileUtils::copyRecursively(const QString &source, const QString &target)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir())
        return QFile::copy(source, target);

    const QFileInfo targetInfo(target);
    // mkdir fails for an existing folder and makes no parents. This keeps a copy from being merged
    // into an existing tree, and the target's parent must already exist.
    if (!QDir(targetInfo.absolutePath()).mkdir(targetInfo.fileName()))
        return false;

    const QStringList names = QDir(source).entryList(
        QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::NoSort);
    for (const QString &name : names) {
        const QString from = QDir::toNativeSeparators(source + QLatin1Char('/') + name);
        const QString to = QDir::toNativeSeparators(target + QLatin1Char('/') + name);
        if (!copyRecursively(from, to))
            return false;
    }
    return true;
}
