#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A loopback HTTP proxy for tests and sample runs: it asks for Basic credentials with 407
// answers, forwards plain requests to the targets its host map names, tunnels CONNECT
// requests, and counts what it did. Qt never sends loopback addresses through a proxy, so
// clients name their targets by host names that do not resolve, and the map sends them to
// loopback ports. It listens on 127.0.0.1 only.
class CProxyStandIn : public QObject
{
    Q_OBJECT
public:
    explicit CProxyStandIn(QObject *parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one. False when the port is taken.
    bool Listen(quint16 port = 0);
    quint16 Port() const;

    // Requests must carry this pair; an empty user asks for nothing.
    void SetCredentials(const QString &user, const QString &password);
    // Sends requests for `host` (any port) to 127.0.0.1:`port`.
    void MapHost(const QString &host, quint16 port);

    int mChallenges = 0;     // 407 answers sent
    int mAuthenticated = 0;  // requests that carried the right pair
    int mForwarded = 0;      // plain requests passed on to a target
    int mTunnels = 0;        // CONNECT tunnels opened
    int mUnknownHosts = 0;   // requests for hosts outside the map (answered 502)

private:
    struct SRequest
    {
        QByteArray method;
        QByteArray target;
        QByteArray head;  // the whole head, request line included
        QByteArray body;
    };

    void OnNewConnection();
    void OnClientData(QTcpSocket *client);
    bool TakeRequest(QByteArray &buffer, SRequest &request) const;
    bool Authorised(const QByteArray &head) const;
    void Challenge(QTcpSocket *client);
    void Forward(QTcpSocket *client, const SRequest &request);
    void Tunnel(QTcpSocket *client, const SRequest &request);
    QTcpSocket *ConnectTarget(QTcpSocket *client, const QString &host);
    static void Relay(QTcpSocket *from, QTcpSocket *to);

    QTcpServer *mServer = nullptr;
    QByteArray mExpectedAuthorization;
    QHash<QString, quint16> mHosts;
    QHash<QTcpSocket *, QByteArray> mBuffers;
};
