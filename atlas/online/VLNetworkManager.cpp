#include "VLNetworkManager.h"

#include "ProxyAuthentication.h"

VLNetworkManager::VLNetworkManager(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("VLNetworkManager"));
    proxyAuthentication();
}

ProxyAuthentication *VLNetworkManager::proxyAuthentication()
{
    if (!m_proxyAuthentication)
        m_proxyAuthentication = new ProxyAuthentication(this);
    return m_proxyAuthentication;
}

void VLNetworkManager::retranslateUi()
{
    // The proxy dialogs, the network information and the settings form have texts to
    // retranslate once they exist.
}

void VLNetworkManager::deinitialize()
{
    // The proxy settings are saved here once they are kept.
}
