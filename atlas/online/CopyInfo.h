#pragma once

#include <QMetaType>
#include <QString>

// One job of the copying worker: a folder tree to copy or move and how.
struct CopyInfo
{
    enum Flag {
        // The destination is replaced by a copy of the source.
        Copy = 0x1,
        // The source is merged into the destination file by file; wins over Copy.
        Move = 0x2,
        // With Copy, an existing destination is replaced instead of failing the job.
        ReplaceExisting = 0x8,
        // Each direct subfolder of the source goes to the destination's folder of its name.
        PerSubfolder = 0x10,
    };

    QString source;
    QString destination;
    int flags = 0;

    bool operator==(const CopyInfo &other) const
    {
        return source == other.source && destination == other.destination && flags == other.flags;
    }
};

Q_DECLARE_METATYPE(CopyInfo)
