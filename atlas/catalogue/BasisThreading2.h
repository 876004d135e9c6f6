#pragma once

#include <QNetworkAccessManager>
#include <QPointer>

class Parser2;
class QThread;

// The thread a worker lives on and the worker's network access manager: both started
// with the worker, stopped by `deinitialize`.
class BasisThreading2
{
public:
    BasisThreading2();
    ~BasisThreading2();
    BasisThreading2(const BasisThreading2 &) = delete;
    BasisThreading2 &operator=(const BasisThreading2 &) = delete;

    // Made on first use, without a parent. Its proxy log-in requests go to the program's
    // proxy settings (a blocking queued call once the manager lives on the worker thread).
    QNetworkAccessManager *nam();
    // Hands the manager to the worker and moves it to the worker thread; null does nothing.
    void setNam(Parser2 *worker);

    // Asks the thread to quit and waits up to 3 s; a thread that has not ended by then is
    // terminated. Then the access manager goes. Safe to call more than once.
    void deinitialize();
    void deleteParser() { deinitialize(); }

    QThread *workerThread() const { return m_thread; }

private:
    QThread *m_thread;
    QPointer<QNetworkAccessManager> m_nam;
};
