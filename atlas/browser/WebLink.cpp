/*
 * Hands a link to the desktop only after its scheme and host have passed one check, which both
 * ways of opening go through.
 */
#include "WebLink.h"

#include "ApplicationServices.h"

#include <QDesktopServices>
#include <QUrl>

bool WebLink::isWebPage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebLink::open(const QUrl &url)
{
    if (!isWebPage(url)) {
        // User info and query are cut from the logged link, as they can carry credentials.
        ApplicationServices::wLog(Log::Warn, QStringLiteral("link not opened, no web page: ")
                                      + url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool WebLink::open(const QString &link)
{
    // Strict parsing turns a malformed link into an invalid QUrl, which isWebPage then rejects.
    return open(QUrl(link.trimmed(), QUrl::StrictMode));
}
