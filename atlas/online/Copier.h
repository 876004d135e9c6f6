#pragma once

#include <QObject>

class WorkerThread;

// The copying worker: copies and moves folders on a thread of its own, started when the
// worker is made and ended when it is deleted.
class Copier : public QObject
{
    Q_OBJECT

public:
    explicit Copier(QObject *parent = nullptr);
    ~Copier() override;

    WorkerThread *workerThread() const { return m_thread; }

private:
    WorkerThread *m_thread;
};
