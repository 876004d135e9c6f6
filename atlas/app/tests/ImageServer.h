#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A small web server on 127.0.0.1 that stands for the web servers pasted HTML names:
//   /a/pic.png     a PNG of pictureA()          /b/pic.png   a PNG of pictureB()
//   /photo.jpg     a JPEG of photo()            /pic.xyz     the PNG of pictureA()
//   /missing.png   404                          /junk.png    a body that is no picture
//   /slow.png      starts a body and never completes it
//   /big.png       a real PNG of bigBytes() bytes with its length declared
//   /bigstream.png the same PNG without a declared length
//   /moved.png     302 to /a/pic.png
// It counts the requests per path.
class ImageServer : public QObject
{
    Q_OBJECT

public:
    ImageServer();

    QString url(const QString &path) const;
    int requests(const QString &path) const { return m_requests.value(path); }
    int allRequests() const;

    static QImage pictureA();
    static QImage pictureB();
    static QImage photo();
    static QImage bigPicture();
    static QByteArray encoded(const QImage &image, const char *format);
    static int bigBytes() { return encoded(bigPicture(), "PNG").size(); }

signals:
    void requested(const QString &path);

private:
    void readRequest(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QString &path);

    QTcpServer m_server;
    QHash<QString, int> m_requests;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
