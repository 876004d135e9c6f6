#pragma once

#include "UnzipInfo.h"

#include <QList>
#include <QObject>
#include <QStringList>

// The unpacking worker: runs unzip for one archive after the other on its thread.
class Unzipper : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Unpacks the archives in order; signalFinishedAll afterwards.
    void unpack(const QList<UnzipInfo> &jobs);
    // What a job that did not end with unzip's own exit code reports.
    enum Failure {
        // An entry could land outside the extraction folder; nothing was unpacked.
        EntriesRefused = -1,
        NotStarted = -3,
        Crashed = -4,
    };

    // Runs unzip on one archive and the job's follow-ups; returns unzip's exit code or a
    // Failure. The program can be replaced to try a tool that does not start.
    static int unpackOne(const UnzipInfo &job, const QString &program = QStringLiteral("unzip"));
    static bool succeeded(int code);
    // unzip's arguments for the job, run in the job's folder.
    static QStringList arguments(const UnzipInfo &job);
    // Whether every entry of the archive stays inside the folder it is unpacked into: no
    // absolute name, no ".." component, no symbolic link (whose target could point out).
    // False also when the archive cannot be listed. `reason` names the first bad entry.
    static bool entriesStayInside(const QString &folder, const QString &archive, QString *reason = nullptr);
    // 0 when every entry stays inside, EntriesRefused when one does not, or the failure
    // code of a listing that did not succeed.
    static int checkEntries(const QString &folder, const QString &archive, QString *reason = nullptr);
    // Whether one entry name is relative and free of "..".
    static bool isInsideName(const QString &name);

signals:
    void signalUnzipped(const QString &name, bool ok, int code);
    void signalFinishedAll();
};
