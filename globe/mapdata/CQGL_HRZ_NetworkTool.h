#pragma once

#include <QByteArray>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Builds the URL and headers of one request to the globe's servers or the tile services and
// hands it to the owner's manager. It never waits for or looks at the answer: the owner
// recognises the returned reply when its manager reports it finished. Redirects are not
// followed and there is no time-out, so a request ends only as the server ends it.
class CQGL_HRZ_NetworkTool
{
public:
    explicit CQGL_HRZ_NetworkTool(QNetworkAccessManager *manager = nullptr);

    // GET on the tool's host; https when mHttps is set.
    QNetworkReply *Get(const char *path);
    // GET on the tool's host with the scheme the caller chooses.
    QNetworkReply *GetHttps(const char *path, bool https);
    // GET on another host, always plain http (the tool's port when it has one).
    QNetworkReply *GetAlt(const char *host, const char *path);
    // POST on the tool's host: never a port and never https.
    QNetworkReply *Post(const char *path, const QByteArray &body);
    // POST on another host: never a port and never https.
    QNetworkReply *PostAlt(const char *host, const char *path, const QByteArray &body);

    bool mNoPort = true;
    bool mHttps = false;
    QNetworkAccessManager *mManager = nullptr;
    QString mHost;
    QString mPort;

private:
    QString HostAndPort(const QString &host) const;
    static QNetworkRequest MakeRequest(const QString &url, bool keepAlive);
};
