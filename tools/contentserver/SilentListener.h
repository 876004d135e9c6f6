#pragma once

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A loopback port that takes every connection and never answers, as a school's filtering
// proxy or a dead host behind a firewall does: what the program asks it waits until its
// own time-out.
class SilentListener
{
public:
    SilentListener()
    {
        QObject::connect(&mServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = mServer.nextPendingConnection())
                mHeld << socket;
        });
    }
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;

    // Listens on 127.0.0.1 on a free port; false when it cannot.
    bool Listen() { return mServer.listen(QHostAddress::LocalHost); }
    quint16 Port() const { return mServer.serverPort(); }
    // The connections taken so far; they stay open until this object goes.
    int ConnectionCount() const { return mHeld.size(); }

private:
    QTcpServer mServer;
    QList<QTcpSocket *> mHeld;
};
