#pragma once

#include "UnzipInfo.h"

#include <QMetaMethod>
#include <QSet>
#include <QObject>

class Unzipper;
class WorkerThread;

// The front end of the unpacking worker, which unpacks archives with the system's unzip
// tool on a thread of its own. Archives queued with `add` start at once, at most four at a
// time; after `arm`, `signalFinishedAll` follows when every job added before has ended, at
// once when none is left.
class Unzip2 : public QObject
{
    Q_OBJECT

public:
    explicit Unzip2(QObject *parent = nullptr);
    ~Unzip2() override;

    void add(const UnzipInfo &info);
    void arm();
    // Queues one archive of the folder and arms the queue at once; the name (with or
    // without ".zip") is also the id that a report (UnzipInfo::ReportId) carries.
    void unzip(const QString &folder, const QString &name, int flags);

signals:
    // The archives handed over by the last `arm` are done.
    void signalFinishedAll();
    // One archive is done; `ok` is false when unzip could not unpack it. `code` is unzip's
    // exit code, or -1 for refused entries, -3 when unzip did not start, -4 when it crashed.
    void signalUnzipped(const QString &name, bool ok, int code);
    // An archive queued with UnzipInfo::ReportId was unpacked; failures are not reported.
    void signalUnzipFinished(const QString &id);

private:
    QSet<QString> m_reportIds;
    WorkerThread *m_thread = nullptr;
    Unzipper *m_worker = nullptr;
    QMetaMethod m_addImpl;
    QMetaMethod m_armImpl;
    // Jobs added whose end has not been heard yet.
    int m_outstanding = 0;
};
