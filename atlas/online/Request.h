#pragma once

#include <QNetworkRequest>
#include <QString>

// Builds the program's requests to the content server. Kinds: 3 the extras and content
// of an atlas, 5 a version answer ("0" for the product list, else an atlas id), 7 the
// product list. Every request names the program in its headers.
class Request
{
public:
    static QNetworkRequest get(int kind, const QString &param, const QString &url = QString());
    // The browser identification text, in one process-wide buffer filled on first use;
    // get() does not send it.
    static const char *userAgent();
};
