#pragma once

#include <QList>
#include <QString>

// The process-id file of an installation and the few process calls around it. Failures
// are returned, not shown: the caller decides what to tell the user.

long long GetPid();

// True unless the process is known not to exist: a process of another user, which may
// not be signalled, still counts as running.
bool IsProcessRunning(long long pid);

// Writes the running program's id as bare decimal digits, creating missing folders.
bool WritePidfile(const QString &path, QString *errorText);

// 0 when the file is missing, empty or holds no number; -1 with the error text when it
// cannot be opened.
long long ReadPidfile(const QString &path, QString *errorText);

// Not available on this platform: an empty list and false.
QList<long long> ProcessList();
bool ProcessKill(long long pid);
