#include "ProxyAuthentication.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

ProxyAuthentication::ProxyAuthentication(QObject *parent)
    : QObject(parent)
{
}

void ProxyAuthentication::connectManager(QNetworkAccessManager *manager)
{
    const Qt::ConnectionType type =
        manager->thread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection;
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &ProxyAuthentication::slotProxyAuthenticationRequired, type);
}

void ProxyAuthentication::slotProxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *)
{
    // No stored credentials and no log-in dialog yet: the authenticator stays empty.
}
