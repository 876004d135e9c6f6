#pragma once

#include <string>

class QAuthenticator;

// The user's proxy choice: 0 no proxy, 1 a manual proxy, 2 the proxy of the environment.
struct SProxyConf
{
    int mProxyMode = 0;
    std::string mProxy;
    int mProxyPort = 0;
    std::string mUser;
    std::string mPass;
};

// The choice last applied in this process; every network client answers a proxy's request
// for credentials from it.
extern SProxyConf GlobalProxyConf;

// Gives a proxy that asks for credentials the applied user and password, each time it asks.
// When the proxy rejects them the request ends with a proxy authentication error.
void GlobalAnswerProxyAuthentication(QAuthenticator *authenticator);
