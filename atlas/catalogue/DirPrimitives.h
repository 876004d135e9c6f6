#pragma once

#include "PlatformRoots.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>

// Folder and file operations used wherever the atlas program touches the disk. Static
// operations only, no state; every operation reports by its result.
//
// getDir and hasDirWritePermission are defined here in the header: the application core,
// whose library lies below this one, needs them without linking this library.
class DirPrimitives
{
public:
    // The writable folder of `location` (the home folder when it has none) + "/" + `name`
    // with every "_" as a blank, + "/" + `subfolder` when given; native separators.
    // Created with its parents when missing and `create` is set; a failure to create is
    // not reported.
    static QString getDir(QStandardPaths::StandardLocation location, const QString &name,
                          const QString &subfolder, bool create)
    {
        const QString base = PlatformRoots::writableLocation(location);
        QString folderName = name;
        folderName.replace(QLatin1Char('_'), QLatin1Char(' '));
        QString path = (base.isEmpty() ? PlatformRoots::homePath() : base) + QLatin1Char('/') + folderName;
        if (!subfolder.isEmpty())
            path += QLatin1Char('/') + subfolder;
        path = QDir::toNativeSeparators(path);
        if (create && !QFileInfo::exists(path))
            QDir().mkpath(path);
        return path;
    }

    // Whether a file can be created in the folder. The probe has a name of its own, so a
    // file of the user's is never touched.
    static bool hasDirWritePermission(const QString &folder)
    {
        if (folder.isEmpty())
            return false;
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
        return probe.open();
    }

    // Merges the source tree into the target (created when missing, folders 0755): every
    // file is copied over a target file of the same name, every subfolder merged
    // recursively. The source stays in place. False when the source is missing or any
    // file or folder could not be copied, so a caller never removes a source that was
    // not copied completely.
    static bool movePath(const QString &source, const QString &target);
};
