#pragma once

#include <QString>

// Where the publisher's content server is and whom to trust for it: the settings
// "baseurl" and "cafile" of the group "contentserver".
class ContentServer
{
public:
    // The address of the program's XML requests (HTTPS, ending in "/vlw/xml/desktop/").
    static QString baseUrl();
    // A PEM file of further certificate authorities; empty for none.
    static QString caFile();
    // Adds the certificates of caFile() to the authorities every new connection trusts;
    // the number added. TLS errors are never ignored, so this is the only way to trust a
    // server of one's own (the loopback stand-in).
    static int trustCaFile();

    static QString defaultBaseUrl() { return QStringLiteral("https://inhalte.velmora.example/vlw/xml/desktop/"); }
};
