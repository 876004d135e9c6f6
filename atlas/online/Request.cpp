/*
 * Builds content server requests in one pass: common headers first, then the address, then the
 * licence headers that depend on the kind. The caller sends the result.
 */
#include "Request.h"

#include "BasisApplication.h"
#include "ContentServer.h"

#include <QUrl>

#include <cstring>
#include <mutex>

namespace {

QUrl encodedUrl(const QString &text)
{
    // Takes the text as already encoded, so "%20" stays as it is and does not become "%2520".
    return QUrl::fromEncoded(text.toLocal8Bit(), QUrl::TolerantMode);
}

} // namespace

QNetworkRequest Request::get(int kind, const QString &param, const QString &url)
{
    QNetworkRequest request;
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("X-Application-ID", "vlp_desktop");
    request.setRawHeader("X-Application-Version", BasisApplication::version().toLocal8Bit());
    // Only these kinds fall back to the base address, and a given url replaces it. Any other kind
    // without a url yields a request with an empty address.
    const bool known = kind == 3 || kind == 5 || kind == 7;
    if (known)
        request.setUrl(encodedUrl(ContentServer::baseUrl()));
    if (!url.isEmpty())
        request.setUrl(encodedUrl(url));
    switch (kind) {
    case 3:
        request.setRawHeader("X-License-Request", "liste");
        request.setRawHeader("X-License-Param", param.toLocal8Bit());
        break;
    case 5:
        request.setRawHeader("X-License-Request", "version");
        request.setRawHeader("X-License-Param", param.toLocal8Bit());
        break;
    // `param` is ignored; the fixed value is what sets this request apart from kind 3.
    case 7:
        request.setRawHeader("X-License-Request", "liste");
        request.setRawHeader("X-License-Param", "produkte");
        break;
    default:
        break;
    }
    return request;
}

const char *Request::userAgent()
{
    static char buffer[256];
    static std::once_flag filled;
    std::call_once(filled, [] {
        static const char text[] = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.10; rv:50.0) Gecko/20100101 Firefox/50.0";
        static_assert(sizeof(text) <= sizeof(buffer), "the identification fits its buffer");
        // sizeof counts the terminating zero, so the copy is a complete C string.
        std::memcpy(buffer, text, sizeof(text));
    });
    return buffer;
}
