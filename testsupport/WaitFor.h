#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Processes events until `condition` holds; false when it still does not after `timeoutMs`.
// Tests wait for what they need to see, never for a fixed time: a loaded machine only
// makes them slower.
template <class Condition>
bool waitFor(Condition condition, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(2);
    }
    return true;
}
