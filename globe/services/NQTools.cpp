/*
 * Deletes files and folder trees depth first; RemoveDir calls itself for real sub-folders and
 * hands the other entries to RemoveFile.
 */
#include "NQTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool NQTools::RemoveFile(const std::string &path)
{
    return QFile::remove(QFile::decodeName(path.c_str()));
}

bool NQTools::RemoveDir(const std::string &path, int depth)
{
    const QString folderPath = QFile::decodeName(path.c_str());
    const QFileInfo folderInfo(folderPath);
    if (!folderInfo.exists() && !folderInfo.isSymLink())
        return true;
    QDir folder(folderPath);
    // System also lists sockets, FIFOs and broken links; one left unlisted would stay behind and
    // make the later rmdir fail.
    const QFileInfoList entries = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        const std::string entryPath = QFile::encodeName(entry.absoluteFilePath()).toStdString();
        // isDir() follows links, so a link to a folder answers true as well; the isSymLink() test
        // sends it to RemoveFile, which takes away just the link.
        const bool removed = entry.isDir() && !entry.isSymLink() ? RemoveDir(entryPath, depth + 1)
                                                                 : RemoveFile(entryPath);
        if (!removed)
            return false;
    }
    if (depth == 0)
        return true;
    return folder.rmdir(folderPath);
}
