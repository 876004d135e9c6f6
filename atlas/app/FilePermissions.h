#pragma once

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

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

// A folder for private files of this user (downloads, debug files) is only ours when it
// is a real folder (no link), owned by us and writable by nobody else; one that is missing
// is made so (0700).
inline bool isPrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0) {
        if (::mkdir(name.constData(), S_IRWXU) != 0 || ::lstat(name.constData(), &info) != 0)
            return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace FilePermissions
