#pragma once

#include <QAtomicInt>
#include <QAtomicPointer>
#include <QThread>

#include <cstdlib>

// One process-wide object of T, made on the first `instance()` by T's factory. Exactly one
// caller makes it, however many threads ask at once: the others yield until it is ready.
// The object is deleted at process exit.
template <class T>
class Singleton
{
public:
    using Factory = T *(*)();

    static T *instance(Factory factory)
    {
        create = factory;
        if (flag.loadAcquire() == 2)
            return tptr.loadAcquire();
        if (flag.testAndSetOrdered(0, 1)) {
            // The flag never returns to 0, so the exit handler is registered once.
            std::atexit(&Singleton::destroy);
            tptr.storeRelease(create());
            flag.storeRelease(2);
            return tptr.loadAcquire();
        }
        while (!flag.testAndSetOrdered(2, 2))
            QThread::yieldCurrentThread();
        return tptr.loadAcquire();
    }

    // 0 none, 1 being made, 2 ready.
    static inline QAtomicInt flag{0};
    static inline QAtomicPointer<T> tptr{nullptr};
    static inline Factory create = nullptr;

private:
    static void destroy()
    {
        delete tptr.fetchAndStoreOrdered(nullptr);
        create = nullptr;
    }
};
