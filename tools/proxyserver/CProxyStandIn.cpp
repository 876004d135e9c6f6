/*
 * Accepts loopback clients, collects their bytes per socket until a whole request is there, and
 * checks its credentials. A refused request gets a 407 and the connection keeps waiting for
 * another one; the first accepted request hands the connection to one target, either as a
 * rewritten plain request or as a CONNECT tunnel. Both ways go through ConnectTarget, which looks
 * the host up in the map and ties the lifetimes of the two sockets together. Everything runs on Qt
 * signals, so credentials and host map should be set before requests arrive.
 */
#include "CProxyStandIn.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

// Value of a header of the head, case-insensitive name; empty when absent.
QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    const QList<QByteArray> lines = head.split('\n');
    // Starts at 1 to skip the request line, whose target may contain a colon too. The first header
    // with a matching name wins.
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The explicit zero length tells the client that the answer is over, so after a 407 it can repeat
// the request on the same connection. Lines in extraHeaders must bring their own line ends.
void answer(QTcpSocket *client, const QByteArray &status, const QByteArray &extraHeaders = {})
{
    client->write("HTTP/1.1 " + status + "\r\n" + extraHeaders + "Content-Length: 0\r\n\r\n");
}

} // namespace

CProxyStandIn::CProxyStandIn(QObject *parent)
    : QObject(parent)
    , mServer(new QTcpServer(this))
{
    connect(mServer, &QTcpServer::newConnection, this, &CProxyStandIn::OnNewConnection);
}

bool CProxyStandIn::Listen(quint16 port)
{
    return mServer->listen(QHostAddress::LocalHost, port);
}

// Gives the port really in use, which matters after Listen(0); it is 0 while the server is not
// listening.
quint16 CProxyStandIn::Port() const
{
    return mServer->serverPort();
}

void CProxyStandIn::SetCredentials(const QString &user, const QString &password)
{
    // Builds the complete header value once, so that Authorised only compares bytes: user "a" with
    // password "b" gives "Basic YTpi". An empty value switches the check off.
    mExpectedAuthorization = user.isEmpty()
        ? QByteArray()
        : "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void CProxyStandIn::MapHost(const QString &host, quint16 port)
{
    // Stored in lower case because ConnectTarget looks hosts up in lower case. Mapping a host
    // again replaces its port.
    mHosts.insert(host.toLower(), port);
}

void CProxyStandIn::OnNewConnection()
{
    while (QTcpSocket *client = mServer->nextPendingConnection()) {
        connect(client, &QTcpSocket::readyRead, this, [this, client]() { OnClientData(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client]() {
            // The socket pointer is the key of the buffer, so the entry goes before the socket
            // does. Deletion is deferred because this runs inside one of the socket's own signals.
            mBuffers.remove(client);
            client->deleteLater();
        });
    }
}

// Cuts one whole request off the front of the buffer, or returns false and leaves the buffer
// untouched until more bytes arrive. With a 60-byte head and Content-Length 5 it waits for 65
// bytes; if 70 are there, the last 5 stay.
bool CProxyStandIn::TakeRequest(QByteArray &buffer, SRequest &request) const
{
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QByteArray head = buffer.left(end + 4);
    bool ok = false;
    const int length = headerValue(head, "Content-Length").toInt(&ok);
    // A missing, malformed or negative length counts as no body.
    const int bodyLength = ok && length > 0 ? length : 0;
    if (buffer.size() < head.size() + bodyLength)
        return false;
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    request.head = head;
    request.body = buffer.mid(head.size(), bodyLength);
    buffer.remove(0, head.size() + bodyLength);
    return true;
}

bool CProxyStandIn::Authorised(const QByteArray &head) const
{
    return mExpectedAuthorization.isEmpty()
        || headerValue(head, "Proxy-Authorization") == mExpectedAuthorization;
}

void CProxyStandIn::Challenge(QTcpSocket *client)
{
    ++mChallenges;
    answer(client, "407 Proxy Authentication Required",
           "Proxy-Authenticate: Basic realm=\"standin\"\r\n");
}

void CProxyStandIn::OnClientData(QTcpSocket *client)
{
    QByteArray &buffer = mBuffers[client];
    buffer += client->readAll();
    SRequest request;
    // Goes round again only after a 407, for a repeated request that is already in the buffer.
    while (TakeRequest(buffer, request)) {
        if (!Authorised(request.head)) {
            Challenge(client);
            continue;
        }
        if (!mExpectedAuthorization.isEmpty())
            ++mAuthenticated;
        // From here on the connection belongs to one target; later bytes are relayed.
        disconnect(client, &QTcpSocket::readyRead, this, nullptr);
        if (request.method == "CONNECT")
            Tunnel(client, request);
        else
            Forward(client, request);
        return;
    }
}

// Returns a socket that is still connecting, so callers hang their sending on its connected
// signal. For an unmapped host it answers 502 itself and returns null; the caller then just stops.
QTcpSocket *CProxyStandIn::ConnectTarget(QTcpSocket *client, const QString &host)
{
    const auto found = mHosts.constFind(host.toLower());
    if (found == mHosts.constEnd()) {
        ++mUnknownHosts;
        answer(client, "502 Bad Gateway", "Connection: close\r\n");
        client->disconnectFromHost();
        return nullptr;
    }
    // The client owns the target, so deleting the client also deletes its target.
    auto *target = new QTcpSocket(client);
    connect(target, &QTcpSocket::readyRead, client, [target, client]() { Relay(target, client); });
    connect(target, &QTcpSocket::disconnected, client, [client]() { client->disconnectFromHost(); });
    connect(client, &QTcpSocket::disconnected, target, [target]() { target->abort(); });
    // A target that cannot be reached is the proxy's failure, not a silent hang.
    connect(target, &QTcpSocket::errorOccurred, client, [target, client]() {
        // errorOccurred also fires when a target closes after a normal answer. The "reached" mark
        // keeps a 502 from being appended to that answer.
        if (target->state() != QAbstractSocket::ConnectedState && !target->property("reached").toBool()) {
            answer(client, "502 Bad Gateway", "Connection: close\r\n");
            client->disconnectFromHost();
        }
    });
    connect(target, &QTcpSocket::connected, target, [target]() { target->setProperty("reached", true); });
    target->connectToHost(QHostAddress::LocalHost, found.value());
    return target;
}

void CProxyStandIn::Forward(QTcpSocket *client, const SRequest &request)
{
    const QUrl url(QString::fromLatin1(request.target));
    QTcpSocket *target = ConnectTarget(client, url.host());
    if (!target)
        return;
    ++mForwarded;
    // The target sees an ordinary request: its path, no proxy headers, one request per connection.
    QByteArray head = request.method + ' ' + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)
        + " HTTP/1.1\r\n";
    const QList<QByteArray> lines = request.head.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const QByteArray name = line.left(line.indexOf(':')).toLower();
        // The client's own connection headers are dropped so that the "close" added below is the
        // only one. The target's closing then ends the client's connection too.
        if (line.isEmpty() || name.startsWith("proxy-") || name == "connection" || name == "keep-alive")
            continue;
        head += line + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    const QByteArray bytes = head + request.body;
    connect(target, &QTcpSocket::connected, target, [target, bytes]() { target->write(bytes); });
}

void CProxyStandIn::Tunnel(QTcpSocket *client, const SRequest &request)
{
    // Cuts the port off, "maps.test:443" becoming "maps.test"; the host map alone decides the
    // port.
    const QString host = QString::fromLatin1(request.target.left(request.target.lastIndexOf(':')));
    QTcpSocket *target = ConnectTarget(client, host);
    if (!target)
        return;
    ++mTunnels;
    connect(target, &QTcpSocket::connected, client, [client, target]() {
        client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        connect(client, &QTcpSocket::readyRead, target, [client, target]() { Relay(client, target); });
        // Passes on what the client sent while the target was still connecting, when nothing
        // listened to its readyRead.
        Relay(client, target);
    });
}

void CProxyStandIn::Relay(QTcpSocket *from, QTcpSocket *to)
{
    to->write(from->readAll());
}
