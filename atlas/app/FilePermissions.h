#pragma once

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QString>

// The permissions the program gives folders and files it creates for sharing between its
// own runs: everything for the owner, read (and enter) for group and others, and never
// write for anyone but the owner. Header-only, so that libraries below the application
// core's library apply the same rule.
namespace FilePermissions {

inline QFileDevice::Permissions folderPermissions()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOther;
}

inline QFileDevice::Permissions filePermissions()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

// Folders 0755, files 0644; false when the path does not exist or cannot be changed.
inline bool setShared(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return QFile::setPermissions(path, info.isDir() ? folderPermissions() : filePermissions());
}

} // namespace FilePermissions
