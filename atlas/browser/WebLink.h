#pragma once

#include <QString>

class QUrl;

// Opens a web page of the catalogue in the desktop's web browser. A catalogue link is
// outside input: only http and https pages with a host are opened, never a local file
// or a link that would start another program.
class WebLink
{
public:
    static bool isWebPage(const QUrl &url);
    // Opens the page; false, with a log line, when the link is no web page or the
    // desktop refused it.
    static bool open(const QUrl &url);
    static bool open(const QString &link);
};
