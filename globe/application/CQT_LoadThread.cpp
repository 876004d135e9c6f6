/*
 * Runs a loop that waits to be woken, works one timed round and signals its owner, while Wake and
 * Stop steer it through a flag and an interruption request.
 */
#include "CQT_LoadThread.h"

#include "QtConnectIfPresent.h"

#include <QMutexLocker>

CQT_LoadThread::CQT_LoadThread(QObject *owner)
    : mOwner(owner)
{
    ConnectIfPresent(this, SIGNAL(SignalLoadFinished()), mOwner, SLOT(SlotLoadFinished()));
}

CQT_LoadThread::~CQT_LoadThread()
{
    Stop();
}

void CQT_LoadThread::Wake()
{
    QMutexLocker lock(&mWakeMutex);
    // A flag, not a count: several wakes during one round lead to a single further round.
    mWoken = true;
    mWake.wakeAll();
}

void CQT_LoadThread::Stop()
{
    if (!isRunning())
        return;
    requestInterruption();
    {
        // Without this lock the wake could fall between the loop's interruption test and its wait,
        // and be lost.
        QMutexLocker lock(&mWakeMutex);
        mWake.wakeAll();
    }
    wait();
}

void CQT_LoadThread::run()
{
    for (;;) {
        {
            QMutexLocker lock(&mWakeMutex);
            while (!mWoken && !isInterruptionRequested())
                mWake.wait(&mWakeMutex);
            mWoken = false;
        }
        if (isInterruptionRequested())
            return;
        QMutexLocker busy(&mBusy);
        // The work itself: a pause that an ending program cuts short.
        for (unsigned long slept = 0; slept < mWorkMs && !isInterruptionRequested(); slept += 50)
            msleep(50);
        emit SignalLoadFinished();
    }
}
