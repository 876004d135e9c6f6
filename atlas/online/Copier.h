#pragma once

#include "CopyInfo.h"

#include <QList>
#include <QMetaMethod>
#include <QObject>

#include <mutex>

class WorkerThread;

// The copying worker: copies and moves folders on a thread of its own, one job after the
// other. Callers add jobs and arm the queue; signalCopyFinished tells when every job of
// the armed queue has ended.
class Copier : public QObject
{
    Q_OBJECT

public:
    // The worker lives on its own thread, so it takes no parent.
    Copier();
    ~Copier() override;

    WorkerThread *workerThread() const { return m_thread; }

    // Queues a job; it starts on the worker thread as soon as no other job runs.
    void add(const CopyInfo &job);
    // Arms the queue: signalCopyFinished follows once the jobs added so far have ended.
    void arm();
    // Stops a per-subfolder job between two subfolders.
    void cancel();
    bool isCanceled() const;
    void setRunning(bool running);

    // Merges the tree `source` into `destination`, created when missing; a file of the same
    // name is replaced only once its new content is complete, so a failed copy keeps the
    // old file. Emits signalCopyProgress(1) per source file, failed or not. False when the
    // source is missing or any file or folder could not be written; the source stays.
    bool movePath(const QString &source, const QString &destination);

signals:
    void signalCopyProgress(int files);
    void signalCopyFinished();

private:
    Q_INVOKABLE void addImpl(const CopyInfo &job);
    Q_INVOKABLE void armImpl();

    void startCopy(const CopyInfo &job, bool append);
    void copy(const CopyInfo &job);
    // Copies or moves one tree as the flags say; false when it failed or did nothing.
    bool transfer(const QString &source, const QString &destination, int flags);
    bool replaceFile(const QString &source, const QString &destination);
    void jobEnded(const CopyInfo &job);

    QMetaMethod m_addImpl;
    QMetaMethod m_armImpl;

    // Guards the running flag and the job list, which the callers' thread appends to. A
    // standard mutex, so that a thread-checking build sees the guard.
    mutable std::mutex m_mutex;
    bool m_running = false;
    QList<CopyInfo> m_jobs;

    // Worker thread only.
    bool m_armed = false;
    QList<CopyInfo> m_pending;
    int m_started = 0;

    // Started last, when every member above exists.
    WorkerThread *m_thread = nullptr;
};
