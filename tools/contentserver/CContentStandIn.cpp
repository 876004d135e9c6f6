/*
 * Answers HTTP requests, plain or over TLS, one per connection. OnNewConnection hooks up a socket,
 * OnClientData gathers bytes until the head is complete, Route picks the answer and its route key,
 * Send applies a fault set for that key and writes the head, and Stream delivers the body and
 * closes. Root, fixed answers, faults and throttles are looked up at each request, so they can
 * change between requests. Only the request log is behind the mutex; the rest is touched without a
 * lock and belongs on the object's own thread.
 */
#include "CContentStandIn.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// Value of a header of the head, case-insensitive name; empty when absent.
QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// Accepts connections as TLS sockets that encrypt at once with the given identity.
class TlsServer : public QTcpServer
{
public:
    TlsServer(const QSslCertificate &certificate, const QSslKey &key, QObject *parent)
        : QTcpServer(parent)
        , m_certificate(certificate)
        , m_key(key)
    {
    }

protected:
    // Queues a QSslSocket where the base class would queue a plain one; as it is a QTcpSocket too,
    // the handlers behind the queue work unchanged and read decrypted bytes.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Certificate and key have to be in place before startServerEncryption(), which begins the
        // handshake with them; it completes later in the event loop.
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        // A client that refuses the certificate just goes away.
        connect(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), socket,
                [socket] { socket->abort(); });
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace

CContentStandIn::CContentStandIn(QObject *parent)
    : QObject(parent)
{
}

bool CContentStandIn::Listen(quint16 port)
{
    mServer = new QTcpServer(this);
    connect(mServer, &QTcpServer::newConnection, this, &CContentStandIn::OnNewConnection);
    return mServer->listen(QHostAddress::LocalHost, port);
}

bool CContentStandIn::ListenTls(const QString &certificateFile, const QString &keyFile, quint16 port)
{
    QFile certificateIn(certificateFile);
    QFile keyIn(keyFile);
    if (!certificateIn.open(QIODevice::ReadOnly) || !keyIn.open(QIODevice::ReadOnly))
        return false;
    const QSslCertificate certificate(&certificateIn, QSsl::Pem);
    const QSslKey key(&keyIn, QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return false;
    // Reached only once certificate and key have loaded, so a file that cannot be used leaves the
    // scheme of Origin() as it was.
    mTls = true;
    mServer = new TlsServer(certificate, key, this);
    connect(mServer, &QTcpServer::newConnection, this, &CContentStandIn::OnNewConnection);
    return mServer->listen(QHostAddress::LocalHost, port);
}

quint16 CContentStandIn::Port() const
{
    return mServer ? mServer->serverPort() : 0;
}

QString CContentStandIn::Origin() const
{
    return (mTls ? QStringLiteral("https://") : QStringLiteral("http://")) + mHostName + QLatin1Char(':')
        + QString::number(Port());
}

void CContentStandIn::SetRoot(const QString &folder)
{
    // canonicalPath() is empty for a folder that does not exist, and Route then has nothing to
    // serve from the root; the folder has to be there before this call.
    mRoot = QDir(folder).canonicalPath();
}

void CContentStandIn::SetAnswer(const QByteArray &path, int status, const QByteArray &body, const Headers &headers)
{
    SAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.headers = headers;
    mPaths.insert(path, answer);
}

void CContentStandIn::SetFault(const QByteArray &route, Fault fault, const QByteArray &argument)
{
    mFaults.insert(route, qMakePair(fault, argument));
}

void CContentStandIn::SetThrottle(const QByteArray &route, int bytesPerSecond)
{
    mThrottles.insert(route, bytesPerSecond);
}

QByteArray CContentStandIn::FileHash(const QString &file) const
{
    const QFileInfo info(file);
    // Size and time of change stand in for the content: a file of 1500 bytes gets the stamp
    // "1500@" plus its milliseconds, and the hash is computed anew only when the stamp differs.
    const QString stamp = QString::number(info.size()) + QLatin1Char('@')
        + QString::number(info.lastModified().toMSecsSinceEpoch());
    const auto known = mFileHashes.constFind(file);
    if (known != mFileHashes.constEnd() && known->first == stamp)
        return known->second;
    QFile source(file);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (source.open(QIODevice::ReadOnly))
        hash.addData(&source);
    const QByteArray hex = hash.result().toHex();
    mFileHashes.insert(file, qMakePair(stamp, hex));
    return hex;
}

void CContentStandIn::Stream(QTcpSocket *client, QIODevice *source, qint64 length, int bytesPerSecond, bool abort)
{
    // The client owns the source and the timer from here, so both go when the socket is deleted,
    // however the transfer ends.
    source->setParent(client);
    auto left = std::make_shared<qint64>(length);
    auto *timer = new QTimer(client);
    // Throttled: a slice every 20 ms. Otherwise: refilled whenever less than 1 MiB waits.
    const qint64 slice = bytesPerSecond > 0 ? std::max(1, bytesPerSecond / 50) : 1 << 20;
    // At 100000 bytes per second a slice is 2000 bytes; below 50 the division gives 0 and max()
    // raises it to 1, so the slowest rate is about 50 bytes per second. `left` is shared because
    // the copies of this lambda held by the timer and the signal must count down together.
    const auto pump = [client, source, left, slice, timer, abort, bytesPerSecond] {
        if (bytesPerSecond == 0 && client->bytesToWrite() > (1 << 20))
            return;
        if (*left > 0) {
            // An empty read, at the end of the source or on an error, ends the transfer instead of
            // leaving the timer running.
            const QByteArray chunk = source->read(std::min(*left, slice));
            *left = chunk.isEmpty() ? 0 : *left - chunk.size();
            client->write(chunk);
        }
        // Closing waits until head and body have left the socket's buffer, since abort() would
        // throw away what still waits there. Setting `left` to -1 keeps a late call from closing a
        // second time.
        if (*left == 0 && client->bytesToWrite() == 0) {
            timer->stop();
            *left = -1;
            if (abort)
                client->abort();
            else
                client->disconnectFromHost();
        }
    };
    connect(timer, &QTimer::timeout, client, pump);
    if (bytesPerSecond == 0)
        connect(client, &QTcpSocket::bytesWritten, client, pump);
    timer->start(bytesPerSecond > 0 ? 20 : 5);
    pump();
}

QList<QByteArray> CContentStandIn::Requests() const
{
    QMutexLocker locked(&mLock);
    return mRequests;
}

int CContentStandIn::RequestCount() const
{
    QMutexLocker locked(&mLock);
    return mRequests.size();
}

void CContentStandIn::OnNewConnection()
{
    while (QTcpSocket *client = mServer->nextPendingConnection()) {
        connect(client, &QTcpSocket::readyRead, this, [this, client]() { OnClientData(client); });
        // Also runs when a client leaves before its head is complete. deleteLater() is needed
        // because the socket is still emitting this signal.
        connect(client, &QTcpSocket::disconnected, this, [this, client]() {
            mBuffers.remove(client);
            client->deleteLater();
        });
    }
}

void CContentStandIn::OnClientData(QTcpSocket *client)
{
    QByteArray &buffer = mBuffers[client];
    buffer += client->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // The program sends GETs only; a body of another request is not waited for.
    const QByteArray head = buffer.left(end + 4);
    buffer.clear();
    // One request per connection: whatever follows the head is left unread, in line with the
    // "Connection: close" sent back.
    disconnect(client, &QTcpSocket::readyRead, this, nullptr);
    {
        // The lock ends before the signal is emitted, because a slot that calls Requests() takes
        // the same non-recursive mutex.
        QMutexLocker locked(&mLock);
        mRequests << head;
    }
    // A directly connected slot runs before the route is chosen, so a fault it sets still applies
    // to this request.
    emit RequestReceived(head);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    QByteArray target = requestLine.value(1);
    // A proxy may pass the absolute form on; the path is what counts.
    if (!target.startsWith('/'))
        target = QUrl::fromEncoded(target).path(QUrl::FullyEncoded).toLatin1();
    // The query is dropped but percent-encoding stays, so keys for SetAnswer, SetFault and
    // SetThrottle must be written as sent: "/files/a%20b.png", not with a blank.
    const int query = target.indexOf('?');
    const QByteArray path = query < 0 ? target : target.left(query);
    QByteArray route;
    const SAnswer answer = Route(path, head, route);
    Send(client, requestLine.value(0), answer, route);
}

CContentStandIn::SAnswer CContentStandIn::Route(const QByteArray &path, const QByteArray &head,
                                                QByteArray &route) const
{
    route = path;
    // Fixed answers come first and keep the path as route, so one set for "/vlw/xml/desktop/"
    // answers every XML request before its headers are looked at.
    const auto fixed = mPaths.constFind(path);
    if (fixed != mPaths.constEnd())
        return *fixed;
    // The page the proxy test fetches; SetAnswer replaces it with other bodies or a 404.
    if (path == "/cgi-bin/contest.pl") {
        SAnswer works;
        works.body = "ITWORKS!";
        works.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/plain"));
        return works;
    }
    SAnswer refused;
    refused.status = 404;
    if (mRoot.isEmpty())
        return refused;
    if (path == "/vlw/xml/desktop/") {
        const QByteArray request = headerValue(head, "X-License-Request");
        const QByteArray param = headerValue(head, "X-License-Param");
        route = request + '/' + param;
        static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.-]+$"));
        // Both names become parts of a path: nothing but plain names, and no "." or "..".
        if (!name.match(QString::fromLatin1(request)).hasMatch() || !name.match(QString::fromLatin1(param)).hasMatch()
            || request.startsWith('.') || param.startsWith('.')) {
            refused.status = 400;
            return refused;
        }
        QFile file(mRoot + QStringLiteral("/xml/") + QString::fromLatin1(request) + QLatin1Char('/')
                   + QString::fromLatin1(param) + QStringLiteral(".xml"));
        if (!file.open(QIODevice::ReadOnly))
            return refused;
        SAnswer answer;
        answer.body = file.readAll();
        answer.xml = true;
        answer.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8"));
        return answer;
    }
    if (path.startsWith("/files/")) {
        const QString files = mRoot + QStringLiteral("/files");
        const QString wanted = QUrl::fromPercentEncoding(path.mid(7));
        // Resolved through links: whatever lies outside files/ is not served.
        const QString file = QFileInfo(files + QLatin1Char('/') + wanted).canonicalFilePath();
        const QString base = QFileInfo(files).canonicalFilePath();
        // A missing file has an empty canonical path and fails the prefix test. The slash added to
        // the base keeps a sibling such as "files2" from passing as "files".
        if (!base.isEmpty() && file.startsWith(base + QLatin1Char('/')) && QFileInfo(file).isFile()) {
            const auto fault = mFaults.constFind(path);
            return FileAnswer(file, head, fault != mFaults.constEnd() && fault->first == Fault::IgnoreRange);
        }
    }
    return refused;
}

CContentStandIn::SAnswer CContentStandIn::FileAnswer(const QString &file, const QByteArray &head,
                                                     bool ignoreRange) const
{
    SAnswer answer;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        answer.status = 404;
        return answer;
    }
    const qint64 size = source.size();
    const QByteArray range = ignoreRange ? QByteArray() : headerValue(head, "Range");
    answer.headers << qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes"));
    qint64 from = 0;
    // Only the open form counts; "bytes=0-99" gets the whole file with 200. For 1000 bytes,
    // "bytes=400-" gives "bytes 400-999/1000" and a length of 600, while "bytes=1000-" is answered
    // with 416.
    if (range.startsWith("bytes=") && range.endsWith('-')) {
        from = range.mid(6, range.size() - 7).toLongLong();
        if (from >= size) {
            answer.status = 416;
            answer.headers << qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(size));
            return answer;
        }
        answer.status = 206;
        answer.headers << qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(from) + '-'
                                                                 + QByteArray::number(size - 1) + '/'
                                                                 + QByteArray::number(size));
    }
    // The hash is always that of the whole file, also for a part of it.
    answer.hash = FileHash(file);
    answer.file = file;
    answer.from = from;
    answer.length = size - from;
    answer.headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream"));
    return answer;
}

void CContentStandIn::Send(QTcpSocket *client, const QByteArray &method, SAnswer answer, const QByteArray &route)
{
    // Done before hash and length are taken, so both match the text the client receives.
    if (answer.xml)
        answer.body.replace("@BASE@", Origin().toUtf8());
    QByteArray hash = answer.hash.isNull() ? sha1(answer.body) : answer.hash;
    bool sendHash = true;
    qint64 cutAfter = -1;
    const auto fault = mFaults.constFind(route);
    if (fault != mFaults.constEnd()) {
        switch (fault->first) {
        case Fault::None: break;
        case Fault::WrongHash: hash = sha1(hash + "anders"); break;
        case Fault::NoHash: sendHash = false; break;
        case Fault::EmptyHash: hash.clear(); break;
        // The hash was taken above and stays that of the original; clearing `file` makes the code
        // below send the new body.
        case Fault::ReplaceBody: answer.body = fault->second; answer.file.clear(); break;
        case Fault::NotFound: answer = SAnswer(); answer.status = 404; hash = sha1({}); break;
        case Fault::ServerError: answer = SAnswer(); answer.status = 500; hash = sha1({}); break;
        case Fault::NoAnswer: return;
        // An empty argument converts to 0: the head goes out and the line drops before any body.
        case Fault::CloseAfter: cutAfter = fault->second.toLongLong(); break;
        case Fault::IgnoreRange: break;
        }
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    for (const auto &header : qAsConst(answer.headers))
        out += header.first + ": " + header.second + "\r\n";
    // A Content-Hash among the answer's own headers wins: no second one is added, and the hash
    // faults leave it as it is.
    const bool ownHash = std::any_of(answer.headers.cbegin(), answer.headers.cend(), [](const auto &header) {
        return header.first.toLower() == "content-hash";
    });
    if (sendHash && !ownHash)
        out += "Content-Hash: " + hash + "\r\n";
    // Taken before HEAD and `cutAfter` shorten what is sent: with 1000 bytes and a cut after 300,
    // the head still says 1000.
    const qint64 contentLength = answer.file.isEmpty() ? answer.body.size() : answer.length;
    out += "Content-Length: " + QByteArray::number(contentLength) + "\r\nConnection: close\r\n\r\n";
    const int throttle = mThrottles.value(route, 0);
    QIODevice *source = nullptr;
    qint64 length = 0;
    if (!answer.file.isEmpty() && method != "HEAD") {
        auto *file = new QFile(answer.file);
        if (file->open(QIODevice::ReadOnly))
            file->seek(answer.from);
        source = file;
        length = answer.length;
    } else {
        auto *buffer = new QBuffer;
        buffer->setData(method == "HEAD" ? QByteArray() : answer.body);
        buffer->open(QIODevice::ReadOnly);
        source = buffer;
        length = buffer->size();
    }
    if (cutAfter >= 0)
        length = std::min(length, cutAfter);
    client->write(out);
    Stream(client, source, length, throttle, cutAfter >= 0);
}
