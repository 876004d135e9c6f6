#pragma once

#include <QObject>

class ProxyAuthentication;

// The network hub of the atlas program: the proxy settings and the network dialogs.
class VLNetworkManager : public QObject
{
    Q_OBJECT

public:
    explicit VLNetworkManager(QObject *parent = nullptr);

    // Never null.
    ProxyAuthentication *proxyAuthentication();

    void retranslateUi();
    void deinitialize();

private:
    ProxyAuthentication *m_proxyAuthentication = nullptr;
};
