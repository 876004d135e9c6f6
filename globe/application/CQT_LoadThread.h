#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// The main widget's worker for slow loading: it waits until it is woken, then works for a
// while under its busy lock and reports back. It stops when it is asked to (the widget
// asks when it goes), so it never outlives its owner.
class CQT_LoadThread : public QThread
{
    Q_OBJECT
public:
    // The owner receives SignalLoadFinished in its slot SlotLoadFinished, when it has one.
    explicit CQT_LoadThread(QObject *owner);
    ~CQT_LoadThread() override;

    // Starts one round of work.
    void Wake();
    // Asks the thread to end and waits for it.
    void Stop();
    // How long one round of work takes.
    unsigned long mWorkMs = 5000;

signals:
    void SignalLoadFinished();

protected:
    void run() override;

private:
    QObject *mOwner;
    QMutex mWakeMutex;
    QWaitCondition mWake;
    QMutex mBusy;
    bool mWoken = false;
};
