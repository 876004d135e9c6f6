#pragma once

#include <QString>

// The stored proxy choice. The fields bear the names of their keys in the settings group
// "proxy". Both passwords are kept enciphered (hex text of CCrypt); they are deciphered
// only at the moment they are applied, shown or handed to a proxy.
struct ProxyInfo
{
    enum Mode { SystemProxy = 0, NoProxy = 1, DefinedProxy = 2 };

    int use = NoProxy;
    // Index in the form's type list; 0 is HTTP, the only type offered.
    int type = 0;
    QString hostName;
    int port = 8080;
    QString userName;
    QString password;
    // The pair remembered for the system proxy ...
    QString user;
    QString pass;
    // ... and the proxy ("host:port") it was given for: the pair is handed silently only
    // to that proxy, never to another one that happens to ask.
    QString passProxy;
};
