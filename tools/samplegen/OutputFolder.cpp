/*
 * Replaces an output folder as a whole, so that a failed run leaves the earlier contents in place.
 * prepare() creates a staging folder beside the target, the caller fills it, and commit() swaps it
 * in by renaming. mPrepared records that a staging folder is pending; until a commit succeeds,
 * discard() or the destructor removes it.
 */
#include "OutputFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A missing path, an empty folder or one with a stamp file may be replaced. Hidden and system
// entries count as contents, and a plain file is refused.
bool isReplaceable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    const QDir folder(path);
    return folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        || QFileInfo(folder.filePath(OutputFolder::stampFileName())).isFile();
}

} // namespace

OutputFolder::OutputFolder(const QString &path)
    : mPath(QDir::cleanPath(QDir(path).absolutePath()))
    , mStaging(mPath + QStringLiteral(".partial"))
{
}

OutputFolder::~OutputFolder()
{
    discard();
}

bool OutputFolder::prepare(QString *error)
{
    if (!isReplaceable(mPath)) {
        *error = QStringLiteral("%1 exists and was not written by this generator; remove it or choose "
                                "another folder")
                     .arg(mPath);
        return false;
    }
    // A staging folder left by an interrupted run is ours to remove.
    if (QFileInfo::exists(mStaging) && !QDir(mStaging).removeRecursively()) {
        *error = QStringLiteral("cannot remove the old staging folder %1").arg(mStaging);
        return false;
    }
    if (!QDir().mkpath(mStaging)) {
        *error = QStringLiteral("cannot create %1").arg(mStaging);
        return false;
    }
    mPrepared = true;
    return true;
}

bool OutputFolder::commit(const QString &stamp, QString *error)
{
    // The stamp goes in before the swap, so the finished folder carries it from the start and a
    // later prepare() accepts it.
    QSaveFile stampFile(QDir(mStaging).filePath(stampFileName()));
    if (!stampFile.open(QIODevice::WriteOnly) || stampFile.write(stamp.toUtf8() + '\n') < 0
        || !stampFile.commit()) {
        *error = QStringLiteral("cannot write %1").arg(stampFile.fileName());
        return false;
    }
    const QString old = mPath + QStringLiteral(".old");
    // A filled leftover folder of this name would make the rename below fail.
    if (QFileInfo::exists(old))
        QDir(old).removeRecursively();
    const bool hadFolder = QFileInfo::exists(mPath);
    if (hadFolder && !QDir().rename(mPath, old)) {
        *error = QStringLiteral("cannot move %1 aside").arg(mPath);
        return false;
    }
    if (!QDir().rename(mStaging, mPath)) {
        *error = QStringLiteral("cannot move %1 to %2").arg(mStaging, mPath);
        // Puts the earlier folder back. mPrepared stays true, so the staging folder is still
        // removed later.
        if (hadFolder)
            QDir().rename(old, mPath);
        return false;
    }
    if (hadFolder)
        QDir(old).removeRecursively();
    // The staging folder has become the output, so the destructor has nothing left to discard.
    mPrepared = false;
    return true;
}

void OutputFolder::discard()
{
    if (!mPrepared)
        return;
    QDir(mStaging).removeRecursively();
    mPrepared = false;
}
