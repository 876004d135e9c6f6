/*
 * Sends http, https, file and ftp URLs opened through QDesktopServices to this object's "open"
 * slot until the destructor unregisters them.
 */
#include "UrlCatcher.h"

#include <QDesktopServices>

namespace {
const char *const kSchemes[] = {"http", "https", "file", "ftp"};
}

UrlCatcher::UrlCatcher()
{
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}
