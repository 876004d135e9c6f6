#include "SingleApplicationPrivate.h"

#include <QMutexLocker>

#include <unistd.h>

QList<QSharedMemory *> SingleApplicationPrivate::sharedMem;
QMutex SingleApplicationPrivate::sharedMemMutex;

void SingleApplicationPrivate::terminate(int signal)
{
    ::_exit(128 + signal);
}

void SingleApplicationPrivate::registerSegment(QSharedMemory *segment)
{
    QMutexLocker lock(&sharedMemMutex);
    sharedMem.append(segment);
}

void SingleApplicationPrivate::unregisterSegment(QSharedMemory *segment)
{
    QMutexLocker lock(&sharedMemMutex);
    sharedMem.removeAll(segment);
}
