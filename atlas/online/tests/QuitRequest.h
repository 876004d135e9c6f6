#pragma once

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QTimer>

// Takes back the request to quit that the program makes once the installer has its package.
// Made outside the running application, the request stays and ends every later event loop of
// the test program at once; only the application's own loop clears it. That loop is run for a
// moment with the application's signals held back: its end would otherwise tell all listeners
// that the application quits (the network's bearer management cleans up then).
inline void takeBackQuitRequest()
{
    const QSignalBlocker quiet(QCoreApplication::instance());
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}
