#include "WebPages.h"

#include "GlobalErrorLog.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

bool IsWebScheme(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// An http or https site with a host and nothing that a page address appended to it could
// not stand behind (user name, query, fragment); invalid otherwise.
QUrl SiteBase(const std::string &base)
{
    const QUrl url(QString::fromStdString(base), QUrl::StrictMode);
    if (!url.isValid() || !IsWebScheme(url) || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        url.hasQuery() || url.hasFragment())
        return QUrl();
    return url;
}

} // namespace

bool OpenWebPageUrl(const QUrl &url, const char *what)
{
    if (!url.isValid() || !IsWebScheme(url) || url.host().isEmpty()) {
        GlobalError("***** " + std::string(what) + " refused (not http or https): " +
                    url.toString().toStdString());
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QUrl WebPageOnHost(const std::string &hostAndPort, const char *path)
{
    // A host name, an IPv4 address or a bracketed IPv6 address, with an optional port.
    static const QRegularExpression kHost(QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]{1,5})?$"));
    const QString host = QString::fromStdString(hostAndPort);
    if (!kHost.match(host).hasMatch())
        return QUrl();
    QUrl url(QStringLiteral("https://") + host + QLatin1String(path), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

QUrl WebPageUnderBase(const std::string &base, const char *path)
{
    QUrl url = SiteBase(base);
    if (!url.isValid())
        return QUrl();
    QString prefix = url.path();
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(prefix + QLatin1String(path));
    return url;
}

QUrl WebAddressUnderBase(const std::string &base, const std::string &encodedTail)
{
    const QUrl site = SiteBase(base);
    if (!site.isValid())
        return QUrl();
    QByteArray address = site.toEncoded();
    while (address.endsWith('/'))
        address.chop(1);
    const QUrl url = QUrl::fromEncoded(address + QByteArray::fromStdString(encodedTail), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}
