#pragma once

#include <QUrl>

#include <string>

// Web pages the globe program opens in the desktop's browser. Servers, settings and scene
// files name them; only http and https addresses are ever handed to the desktop, so a
// name can never open a local file or start a program.

// Opens an http or https page; anything else is refused with a line in the error log.
bool OpenWebPageUrl(const QUrl &url, const char *what);

// https://HOST/PATH for a configured host (a name or address with an optional port);
// invalid when the setting is empty or holds more than a host.
QUrl WebPageOnHost(const std::string &hostAndPort, const char *path);

// PATH under a configured http or https site address (BASE/PATH); invalid when the setting
// is empty or not such an address.
QUrl WebPageUnderBase(const std::string &base, const char *path);

// A site address (as WebPageUnderBase takes it) followed by `encodedTail`, a path with an
// optional query whose values the caller has percent-encoded already; kept byte for byte.
// Invalid when the site address is not usable.
QUrl WebAddressUnderBase(const std::string &base, const std::string &encodedTail);
