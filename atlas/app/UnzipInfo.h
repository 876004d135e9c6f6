#pragma once

#include <QString>

// One archive for the unpacking worker: where it lies, its name (".zip" is added when it
// is missing), what to do with it and where its content goes.
struct UnzipInfo
{
    enum Flag {
        // The archive is deleted once it has been unpacked.
        DeleteArchive = 0x1,
        // The id is reported by Unzip2::signalUnzipFinished once the archive is unpacked.
        ReportId = 0x2,
        // Every entry lands in the target folder without its folder path ("-j").
        JunkPaths = 0x4,
        // The content goes to the target folder ("-d") instead of the archive's folder.
        ToTarget = 0x20,
    };

    QString folder;
    QString name;
    int flags = 0;
    QString id;
    QString target;
    QString copyDestination;

    // The archive's file name, with ".zip".
    QString archiveName() const
    {
        return name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".zip");
    }
};
