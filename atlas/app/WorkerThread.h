#pragma once

#include <QObject>
#include <QThread>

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
    }
};
