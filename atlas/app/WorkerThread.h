#pragma once

#include <QObject>
#include <QThread>

#include <atomic>

// The thread of one of the program's workers: started with the worker, asked to quit and
// waited for when the worker goes.
class WorkerThread : public QThread
{
public:
    explicit WorkerThread(const QString &name)
    {
        setObjectName(name);
        start();
    }

    ~WorkerThread() override
    {
        quit();
        wait();
        // Pairs with the store at the end of run(): what the thread did is seen by whoever
        // deletes the worker next, also by a thread checker that cannot see Qt's locking.
        m_ended.load(std::memory_order_acquire);
    }

protected:
    void run() override
    {
        QThread::run();
        m_ended.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> m_ended{false};
};
