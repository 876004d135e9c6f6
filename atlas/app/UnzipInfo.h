#pragma once

#include <QMetaType>
#include <QString>

// One archive for the unpacking worker: where it lies, its name (".zip" is added when it
// is missing), what to do with it and where its content goes. The name is also the id a
// report carries.
struct UnzipInfo
{
    enum Flag {
        // The archive is deleted once it has been unpacked.
        DeleteArchive = 0x1,
        // The name is reported by Unzip2::signalUnzipFinished once the archive is unpacked.
        ReportId = 0x2,
        // Every entry lands in the target folder without its folder path ("-j").
        JunkPaths = 0x4,
        // Kept for callers that set it; unpacking ignores it.
        Unused = 0x8,
        // After unpacking, the target folder replaces the copy destination and goes.
        CopyResult = 0x10,
        // The content goes to the target folder ("-d") instead of the archive's folder.
        ToTarget = 0x20,
    };

    QString folder;
    QString name;
    int flags = 0;
    QString copyDestination;
    // Made before unpacking; empty means the folder's subfolder of the name.
    QString target;
    QString spare;

    // The archive's file name: the name, with ".zip" added unless it holds ".zip" already.
    QString archiveName() const
    {
        return name.contains(QLatin1String(".zip")) ? name : name + QStringLiteral(".zip");
    }

    QString targetFolder() const
    {
        return target.isEmpty() ? folder + QLatin1Char('/') + name : target;
    }
};

Q_DECLARE_METATYPE(UnzipInfo)
