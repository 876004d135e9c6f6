#pragma once

#include <QObject>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;

// The proxy settings of the program and the answer to a proxy's request for credentials.
// Until the proxy settings are kept, a request is answered with nothing, so it fails with
// a proxy-authentication error.
class ProxyAuthentication : public QObject
{
    Q_OBJECT

public:
    explicit ProxyAuthentication(QObject *parent = nullptr);

    // Lets this object answer the manager's requests for proxy credentials, the manager
    // waiting for the answer: a manager on another thread blocks until this object's
    // thread has answered; one on this object's thread is answered directly (a blocking
    // connection within one thread would never return).
    void connectManager(QNetworkAccessManager *manager);

public slots:
    void slotProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);
};
