/*
 * Brings data folders stored under a previous name to the current one, finding the old path by
 * replacing the name in the new path. The documents folder moves only when its new place is
 * missing or empty. The public folder is merged instead: the current one goes into the previous
 * one, and the result is renamed. Neither method returns a result; failed moves show as notices in
 * the log.
 */
#include "DataFolderMigration.h"

#include "ApplicationServices.h"
#include "DirPrimitives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

namespace {

// A link to a folder does not count, so a linked previous folder is left alone and a merge does
// not descend through links.
bool isDirectory(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// rename() works only within one file system. If either path cannot be read, the answer is false
// and mergeInto() takes the other way.
bool sameFileSystem(const QString &a, const QString &b)
{
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev;
}

bool renamePath(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void logNotice(const QString &text)
{
    ApplicationServices::wLog(Log::Notice, text);
}

} // namespace

DataFolderMigration::DataFolderMigration(const QString &name, const QString &previousName)
    : m_name(name)
    , m_previousName(previousName)
{
}

QString DataFolderMigration::previousPath(const QString &path) const
{
    // Replaces each occurrence, not just the last folder: from "New" to "Old", /New/New becomes
    // /Old/Old. A path without the name comes back unchanged, which the callers take as nothing to
    // migrate.
    return QString(path).replace(m_name, m_previousName);
}

void DataFolderMigration::migrateDocuments(const QString &dataFolder) const
{
    const QString previous = previousPath(dataFolder);
    if (dataFolder.isEmpty() || previous == dataFolder || !isDirectory(previous))
        return;
    if (QFileInfo::exists(dataFolder)) {
        // Hidden and system entries count as well, so a folder with a single dot file is not
        // empty.
        if (!QDir(dataFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            logNotice(QStringLiteral("Both %1 and %2 hold data; both are kept as they are").arg(previous, dataFolder));
            return;
        }
        QDir().rmdir(dataFolder);
    }
    if (renamePath(previous, dataFolder))
        logNotice(QStringLiteral("Moved the data folder %1 to %2").arg(previous, dataFolder));
    else
        logNotice(QStringLiteral("Cannot move the data folder %1 to %2; it is kept").arg(previous, dataFolder));
}

void DataFolderMigration::migratePublic(const QString &publicFolder) const
{
    const QString previous = previousPath(publicFolder);
    if (publicFolder.isEmpty() || previous == publicFolder || !isDirectory(previous))
        return;
    const QString material = QDir(previous).filePath(QStringLiteral("Material"));
    // Cleared before the merge, so a catalogue or archive in the current public folder is not
    // touched and still moves over.
    QFile::remove(QDir(material).filePath(QStringLiteral("Ressourcen/vl1_") + QStringLiteral("570310") + QStringLiteral(".xml")));
    removeFiles(material, QStringLiteral("zip"));

    // The current folder is the source, so in a merge by renaming its files win over those of the
    // same name in the previous folder.
    if (QFileInfo::exists(publicFolder) && !mergeInto(publicFolder, previous)) {
        logNotice(QStringLiteral("Cannot merge %1 into %2; both are kept").arg(publicFolder, previous));
        return;
    }
    // A complete merge has removed publicFolder, which frees the name. If it still exists, the
    // rename is not tried.
    if (QFileInfo::exists(publicFolder) || !renamePath(previous, publicFolder))
        logNotice(QStringLiteral("Cannot rename %1 to %2; it is kept").arg(previous, publicFolder));
}

void DataFolderMigration::removeFiles(const QString &folder, const QString &suffix)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                    QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            if (entry.fileName() != QLatin1String("__MACOSX"))
                removeFiles(entry.absoluteFilePath(), suffix);
        } else if (entry.suffix() == suffix) {
            // The suffix is what follows the last dot, compared with case: "a.b.zip" goes, "a.ZIP"
            // stays. A matching link is removed itself, not its target.
            QFile::remove(entry.absoluteFilePath());
        }
    }
}

bool DataFolderMigration::mergeInto(const QString &source, const QString &target)
{
    QDir().mkpath(target);
    if (sameFileSystem(source, target))
        return mergeByRename(source, target);
    // Across file systems the source is deleted only after movePath() has reported success.
    return DirPrimitives::movePath(source, target) && QDir(source).removeRecursively();
}

bool DataFolderMigration::mergeByRename(const QString &source, const QString &target)
{
    if (!isDirectory(target) && !QDir().mkpath(target))
        return false;
    // The calls below stand before "&& complete", so the remaining entries are still moved after
    // one has failed.
    bool complete = true;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString from = entry.absoluteFilePath();
        const QString to = QDir(target).filePath(entry.fileName());
        // exists() follows links and is false for a dangling one, so the link itself is checked
        // too.
        const bool targetExists = QFileInfo::exists(to) || QFileInfo(to).isSymLink();
        if (entry.isDir() && !entry.isSymLink()) {
            if (!targetExists)
                complete = renamePath(from, to) && complete;
            else if (isDirectory(to))
                complete = mergeByRename(from, to) && complete;
            else
                complete = false;
        } else if (targetExists && isDirectory(to)) {
            // A file cannot replace a folder: it stays in the source, and the merge counts as
            // incomplete.
            complete = false;
        } else {
            // rename() replaces a file of the same name in one step.
            complete = renamePath(from, to) && complete;
        }
    }
    // An incomplete merge keeps the source folder with what is left in it; entries already moved
    // are not brought back.
    return complete && QDir().rmdir(source);
}
