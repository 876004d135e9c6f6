#pragma once

#include <QList>
#include <QMutex>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QSharedMemory;

// The parts of SingleApplication that outlive a crash handler's view: the segment that
// marks the first instance, and the socket server that receives files from later starts.
class SingleApplicationPrivate
{
public:
    QSharedMemory *sharedMemory = nullptr;
    QLocalSocket *clientSocket = nullptr;
    QLocalServer *localServer = nullptr;
    QString key;
    // The user's private runtime folder that holds the segment's key file and the socket.
    QString folder;

    // Every segment of this process that marks a first instance.
    static QList<QSharedMemory *> sharedMem;
    static QMutex sharedMemMutex;

    // Installed for the crash signals. Only async-signal-safe work is allowed there, so the
    // segment is not freed (the next start clears a segment left behind); the signal is
    // raised again with its default action.
    [[noreturn]] static void terminate(int signal);

    static void registerSegment(QSharedMemory *segment);
    static void unregisterSegment(QSharedMemory *segment);
};
