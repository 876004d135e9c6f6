/*
 * Answers HTTP requests on the loopback interface with pictures built in memory, so tests can load
 * images over a real socket. A new connection is tied to readRequest(), which gathers bytes per
 * socket until the headers are complete, counts the path, emits requested() and calls respond().
 * That picks the reply by exact path and, except for one deliberately unfinished reply, closes the
 * connection. Everything is driven by Qt signals, so a test has to let the event loop run before
 * it gets an answer.
 */
#include "ImageServer.h"

#include <QBuffer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>

ImageServer::ImageServer()
{
    // No port is given, so the system picks a free one; url() reads it back from the server.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several waiting connections, so the loop takes
        // them until the queue returns null.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            // The socket itself emits this signal, so it may only be deleted later, from the event
            // loop.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString ImageServer::url(const QString &path) const
{
    // The path is inserted last, so a percent sequence in it, such as %20, is not taken for a
    // placeholder.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

int ImageServer::allRequests() const
{
    int sum = 0;
    for (int count : m_requests)
        sum += count;
    return sum;
}

QImage ImageServer::pictureA()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    image.setPixel(3, 4, qRgb(0, 0, 0));
    return image;
}

QImage ImageServer::pictureB()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(30, 30, 200));
    return image;
}

QImage ImageServer::photo()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(30, 160, 30));
    return image;
}

QImage ImageServer::bigPicture()
{
    // Noise compresses badly, so the PNG is large for its size.
    QImage image(120, 120, QImage::Format_RGB32);
    // The fixed seed yields the same noise on each call, which bigBytes() needs: it encodes a new
    // copy whose size must equal that of the served body.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

QByteArray ImageServer::encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void ImageServer::readRequest(QTcpSocket *socket)
{
    QByteArray &pending = m_pending[socket];
    // A request can arrive in pieces. "GET /a/pic.png HT" alone has no blank line yet, so it is
    // kept until more bytes come.
    pending += socket->readAll();
    if (!pending.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
    // pending refers to this entry, so the request line has to be copied out before the entry is
    // removed.
    m_pending.remove(socket);
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    // Counting comes before the signal, so a slot on requested() already sees this request in
    // requests().
    ++m_requests[path];
    emit requested(path);
    respond(socket, path);
}

void ImageServer::respond(QTcpSocket *socket, const QString &path)
{
    QByteArray status = "200 OK";
    QByteArray body;
    QByteArray headers;
    bool declareLength = true;
    bool complete = true;
    if (path == QLatin1String("/a/pic.png") || path == QLatin1String("/pic.xyz")) {
        body = encoded(pictureA(), "PNG");
    } else if (path == QLatin1String("/b/pic.png")) {
        body = encoded(pictureB(), "PNG");
    } else if (path == QLatin1String("/photo.jpg")) {
        body = encoded(photo(), "JPG");
    } else if (path == QLatin1String("/junk.png")) {
        body = "this is no picture at all";
    } else if (path == QLatin1String("/slow.png")) {
        body = encoded(pictureA(), "PNG");
        // The header still declares the full length although half is sent, so the client knows
        // that bytes are outstanding.
        complete = false;
    } else if (path == QLatin1String("/big.png")) {
        body = encoded(bigPicture(), "PNG");
    } else if (path == QLatin1String("/bigstream.png")) {
        body = encoded(bigPicture(), "PNG");
        // Without a length, the closing of the connection marks the end of the body.
        declareLength = false;
    } else if (path == QLatin1String("/moved.png")) {
        status = "302 Found";
        headers = "Location: " + url(QStringLiteral("/a/pic.png")).toLatin1() + "\r\n";
    } else {
        status = "404 Not Found";
        body = "not here";
    }

    QByteArray response = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers;
    if (declareLength)
        response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "\r\n";
    if (!complete) {
        // Some of the picture, then nothing more: the connection stays open.
        socket->write(response + body.left(body.size() / 2));
        return;
    }
    socket->write(response + body);
    // This closes only after the buffered reply has been written.
    socket->disconnectFromHost();
}
