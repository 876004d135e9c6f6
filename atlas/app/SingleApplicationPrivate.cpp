#include "SingleApplicationPrivate.h"

#include <QMutexLocker>

#include <csignal>
#include <unistd.h>

QList<QSharedMemory *> SingleApplicationPrivate::sharedMem;
QMutex SingleApplicationPrivate::sharedMemMutex;

void SingleApplicationPrivate::terminate(int signal)
{
    // The crash goes on as it would without us: core dump, sanitizer report, the exit
    // status of the signal.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs: unblocked, it is delivered at once.
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, signal);
    sigprocmask(SIG_UNBLOCK, &own, nullptr);
    std::raise(signal);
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
