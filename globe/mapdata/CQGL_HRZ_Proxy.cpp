/*
 * Installs an HTTP proxy taken from the environment for the whole process, and separately traces
 * what the system reports. The application proxy is one global setting that CQGL_HRZ_ProxySettings
 * writes too, so whichever is applied last holds.
 */
#include "CQGL_HRZ_Proxy.h"

#include "TraceHooks.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QUrl>

#include <sstream>

namespace {

const char *typeName(QNetworkProxy::ProxyType type)
{
    switch (type) {
    case QNetworkProxy::DefaultProxy: return "DefaultProxy";
    case QNetworkProxy::Socks5Proxy: return "Socks5Proxy";
    case QNetworkProxy::NoProxy: return "NoProxy";
    case QNetworkProxy::HttpProxy: return "HttpProxy";
    case QNetworkProxy::HttpCachingProxy: return "HttpCachingProxy";
    case QNetworkProxy::FtpCachingProxy: return "FtpCachingProxy";
    }
    // A type outside the cases gives an empty text, not null, which the stream in ListProxies
    // could not take.
    return "";
}

} // namespace

void CQGL_HRZ_Proxy::SetSystemProxy()
{
    QString value = qEnvironmentVariable("HTTP_PROXY");
    if (value.isEmpty())
        value = qEnvironmentVariable("http_proxy");
    if (value.isEmpty())
        return;

    QString host;
    quint16 port = 0;
    // The test comes first because a bare "proxy:3128" read as a URL would take "proxy" for the
    // scheme.
    if (value.contains(QLatin1String("://"))) {
        const QUrl url(value, QUrl::TolerantMode);
        host = url.host();
        const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
        port = static_cast<quint16>(url.port(defaultPort));
    } else {
        // "proxy:3128" gives port 3128; "proxy" alone or "proxy:99999" gives port 0, since a
        // missing part reads as empty text and toUShort refuses numbers above 65535.
        const QStringList parts = value.split(QLatin1Char(':'));
        host = parts.value(0);
        bool ok = false;
        const ushort number = parts.value(1).toUShort(&ok);
        port = ok ? number : 0;
    }
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, port));
}

void CQGL_HRZ_Proxy::ListProxies()
{
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery());
    for (const QNetworkProxy &proxy : proxies) {
        // Never the password.
        std::stringstream line;
        line << "Proxy host=" << proxy.hostName().toStdString() << " user="
             << proxy.user().toStdString() << " port=" << proxy.port() << " type="
             << typeName(proxy.type());
        GlobalDebug(line, 1);
    }
}
