/*
 * Joins scheme, host, optional port and path as plain text into a URL, adds the common headers and
 * passes the request to the manager, whose reply goes straight back to the caller. A path must
 * bring its own leading slash, since none is added. The fields are read when a request is made, so
 * manager and host have to be set before the first one, and a later change affects only the
 * requests that follow.
 */
#include "CQGL_HRZ_NetworkTool.h"

#include "GlobalSystem.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace {

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text ? text : "");
}

} // namespace

CQGL_HRZ_NetworkTool::CQGL_HRZ_NetworkTool(QNetworkAccessManager *manager)
    : mManager(manager)
{
}

QString CQGL_HRZ_NetworkTool::HostAndPort(const QString &host) const
{
    // With mNoPort cleared, host "tiles" and mPort "8080" give "tiles:8080".
    return mNoPort ? host : host + QLatin1Char(':') + mPort;
}

QNetworkRequest CQGL_HRZ_NetworkTool::MakeRequest(const QString &url, bool keepAlive)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    // Posts depend on this: without a content type Qt falls back to
    // application/x-www-form-urlencoded.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/hrz"));
    request.setRawHeader("User-Agent", GlobalUserAgent());
    if (keepAlive) {
        request.setRawHeader("Keep-Alive", "timeout=5, max=100");
        request.setRawHeader("Connection", "Keep-Alive");
    }
    return request;
}

QNetworkReply *CQGL_HRZ_NetworkTool::Get(const char *path)
{
    return GetHttps(path, mHttps);
}

QNetworkReply *CQGL_HRZ_NetworkTool::GetHttps(const char *path, bool https)
{
    const QString scheme = https ? QStringLiteral("https://") : QStringLiteral("http://");
    return mManager->get(MakeRequest(scheme + HostAndPort(mHost) + fromUtf8(path), true));
}

QNetworkReply *CQGL_HRZ_NetworkTool::GetAlt(const char *host, const char *path)
{
    return mManager->get(
        MakeRequest(QStringLiteral("http://") + HostAndPort(fromUtf8(host)) + fromUtf8(path), false));
}

QNetworkReply *CQGL_HRZ_NetworkTool::Post(const char *path, const QByteArray &body)
{
    return mManager->post(MakeRequest(QStringLiteral("http://") + mHost + fromUtf8(path), false), body);
}

QNetworkReply *CQGL_HRZ_NetworkTool::PostAlt(const char *host, const char *path, const QByteArray &body)
{
    return mManager->post(
        MakeRequest(QStringLiteral("http://") + fromUtf8(host) + fromUtf8(path), false), body);
}
