/*
 * Starts the one shared timer inside its static initialiser, so no caller gets it before it runs.
 */
#include "GlobalTime.h"

#include <QElapsedTimer>

QElapsedTimer &GlobalTime()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}
