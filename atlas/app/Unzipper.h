#pragma once

#include "UnzipInfo.h"

#include <QList>
#include <QObject>

// The unpacking worker: runs unzip for one archive after the other on its thread.
class Unzipper : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Unpacks the archives in order; signalFinishedAll afterwards.
    void unpack(const QList<UnzipInfo> &jobs);
    // Runs unzip on one archive; false when unzip failed or could not start, or when the
    // archive holds an entry that could land outside the extraction folder.
    static bool unpackOne(const UnzipInfo &job);
    // Whether every entry of the archive stays inside the folder it is unpacked into: no
    // absolute name, no ".." component, no symbolic link (whose target could point out).
    // False also when the archive cannot be listed. `reason` names the first bad entry.
    static bool entriesStayInside(const QString &folder, const QString &archive, QString *reason = nullptr);
    // Whether one entry name is relative and free of "..".
    static bool isInsideName(const QString &name);

signals:
    void signalUnzipped(const QString &id, bool ok);
    void signalFinishedAll();
};
