#pragma once

class QThread;

// The thread a worker lives on: started with the worker, stopped by `deinitialize`.
class BasisThreading2
{
public:
    BasisThreading2();
    ~BasisThreading2();
    BasisThreading2(const BasisThreading2 &) = delete;
    BasisThreading2 &operator=(const BasisThreading2 &) = delete;

    // Asks the thread to quit and waits up to 3 s; a thread that has not ended by then is
    // terminated. Safe to call more than once.
    void deinitialize();
    void deleteParser() { deinitialize(); }

protected:
    QThread *workerThread() const { return m_thread; }

private:
    QThread *m_thread;
};
