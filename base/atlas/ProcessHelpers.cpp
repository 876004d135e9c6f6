/*
 * Keeps a program's id in a small text file and asks the system whether an id is still in use.
 * WritePidfile stores what GetPid gives, and ReadPidfile returns it for a later check by
 * IsProcessRunning.
 */
#include "ProcessHelpers.h"
#include "QtStringHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

long long GetPid()
{
    return static_cast<long long>(::getpid());
}

bool IsProcessRunning(long long pid)
{
    // Signal 0 delivers nothing and only checks the target. The id should be positive, because
    // kill takes 0 and negative values as groups of processes.
    if (::kill(static_cast<pid_t>(pid), 0) == 0)
        return true;
    return errno != ESRCH;
}

bool WritePidfile(const QString &path, QString *errorText)
{
    const QDir folder = QFileInfo(path).absoluteDir();
    if (!folder.exists())
        QDir().mkpath(QDir::toNativeSeparators(folder.absolutePath()));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return Err(errorText, file.errorString());
    QTextStream stream(&file);
    stream << GetPid();
    stream.flush();
    file.close();
    return true;
}

long long ReadPidfile(const QString &path, QString *errorText)
{
    QFile file(path);
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Err(errorText, file.errorString());
        return -1;
    }
    QTextStream stream(&file);
    qint64 pid = 0;
    stream >> pid;
    // An empty file or one without a leading number leaves the stream in an error state.
    return stream.status() == QTextStream::Ok ? pid : 0;
}

QList<long long> ProcessList()
{
    return {};
}

bool ProcessKill(long long)
{
    return false;
}
