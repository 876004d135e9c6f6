#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

class QIODevice;
class QTcpServer;
class QTcpSocket;

// A loopback HTTP(S) server in place of the publisher's content server, for tests and
// sample runs. Below its root folder it serves
// - the XML answers of the program's requests to "/vlw/xml/desktop/", told apart by the
//   headers "X-License-Request" r and "X-License-Param" p: the file "xml/<r>/<p>.xml";
// - the files below "files/" at "/files/<path>", whole or from a "Range: bytes=N-";
// - the proxy test's page "/cgi-bin/contest.pl" with "ITWORKS!", root or not.
// Every answer carries Content-Length, "Connection: close" and "Content-Hash" (the
// lower-case hex SHA-1 of the body sent). In XML the text "@BASE@" becomes the stand-in's
// own "scheme://host:port" first, so that links point back at it. A test can set fixed
// answers by path and switch faults on one route. It listens on 127.0.0.1 only.
class CContentStandIn : public QObject
{
    Q_OBJECT
public:
    enum class Fault {
        None,
        WrongHash,   // a hash of other bytes
        NoHash,      // no "Content-Hash" header
        EmptyHash,   // the header with an empty value
        ReplaceBody, // another body (the argument), hash of the original
        NotFound,    // 404
        ServerError, // 500
        NoAnswer,    // the request is read and never answered
        CloseAfter,  // the head promises the whole body; the line drops after `argument` bytes
        IgnoreRange, // a file is always sent whole (200), whatever "Range" asks
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit CContentStandIn(QObject *parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one. False when the port is taken, or
    // when the certificate or key cannot be read.
    bool Listen(quint16 port = 0);
    bool ListenTls(const QString &certificateFile, const QString &keyFile, quint16 port = 0);
    quint16 Port() const;
    // "http://127.0.0.1:port" or "https://…".
    QString Origin() const;
    // The address of the program's XML requests.
    QString BaseUrl() const { return Origin() + QStringLiteral("/vlw/xml/desktop/"); }
    // Host name used in Origin() (and so in "@BASE@"); 127.0.0.1 unless set.
    void SetHostName(const QString &host) { mHostName = host; }

    void SetRoot(const QString &folder);
    // A fixed answer for a path, before anything of the root.
    void SetAnswer(const QByteArray &path, int status, const QByteArray &body, const Headers &headers = {});
    // A route is "<r>/<p>" of an XML request or the path of a file ("/files/…").
    void SetFault(const QByteArray &route, Fault fault, const QByteArray &argument = QByteArray());
    // Sends the body of that route at about this many bytes per second (0: at once).
    void SetThrottle(const QByteArray &route, int bytesPerSecond);
    // Closes the listening port, so that every new connection is refused, or listens on the
    // same port again. False when the port cannot be taken back.
    bool SetRefusing(bool refusing);

    // The head of every request received, in order (request line and headers).
    QList<QByteArray> Requests() const;
    int RequestCount() const;

signals:
    // Each request as it arrives: its head (request line and headers).
    void RequestReceived(const QByteArray &head);

private:
    struct SAnswer
    {
        int status = 200;
        QByteArray body;
        Headers headers;
        QByteArray hash; // the "Content-Hash" to send; null: that of the body
        bool xml = false;
        // A file's answer is streamed from disk instead of `body`: its bytes from `from` on.
        QString file;
        qint64 from = 0;
        qint64 length = 0;
    };

    void OnNewConnection();
    void OnClientData(QTcpSocket *client);
    SAnswer Route(const QByteArray &path, const QByteArray &head, QByteArray &route) const;
    SAnswer FileAnswer(const QString &file, const QByteArray &head, bool ignoreRange) const;
    // Writes `length` bytes of the source as the client takes them, at most `bytesPerSecond`
    // (0: as fast as it goes), then closes the connection (`abort`: without the orderly close).
    void Stream(QTcpSocket *client, QIODevice *source, qint64 length, int bytesPerSecond, bool abort);
    QByteArray FileHash(const QString &file) const;
    void Send(QTcpSocket *client, const QByteArray &method, SAnswer answer, const QByteArray &route);

    QTcpServer *mServer = nullptr;
    quint16 mRefusedPort = 0;
    bool mTls = false;
    QString mHostName = QStringLiteral("127.0.0.1");
    QString mRoot;
    QHash<QByteArray, SAnswer> mPaths;
    QHash<QByteArray, QPair<Fault, QByteArray>> mFaults;
    QHash<QByteArray, int> mThrottles;
    mutable QHash<QString, QPair<QString, QByteArray>> mFileHashes; // path -> (size and time, hash)
    QHash<QTcpSocket *, QByteArray> mBuffers;
    mutable QMutex mLock; // guards mRequests, which tests read from other threads
    QList<QByteArray> mRequests;
};
