/*
 * Hands every caller the same mutex, created on first use.
 */
#include "GlobalFlypathMutex.h"

#include <QMutex>

QMutex &GlobalFlypathMutex()
{
    static QMutex mutex;
    return mutex;
}
