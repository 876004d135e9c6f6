/*
 * Holds the program's network dialogs and proxy handling, each made at the first call of its
 * getter and then reused. The proxy object is made in the constructor already. The connection
 * dialog gets this manager as its receiver, so its settings button leads through
 * slotNetworkSetting() to the dialog that the installed factory makes.
 */
#include "VLNetworkManager.h"

#include "ContentServer.h"
#include "NetworkError.h"
#include "ProxyAuthentication.h"
#include "VLNetworkInfo.h"

#include <QDialog>

namespace {

VLNetworkManager::NetworkWidgetFactory &networkWidgetFactory()
{
    // One factory for all managers, constructed at first use and empty until one is set.
    static VLNetworkManager::NetworkWidgetFactory factory;
    return factory;
}

} // namespace

void VLNetworkManager::setNetworkWidgetFactory(NetworkWidgetFactory factory)
{
    networkWidgetFactory() = std::move(factory);
}

VLNetworkManager::VLNetworkManager(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("VLNetworkManager"));
    // Reads and applies the stored proxy choice at once, and trusts the content server's
    // own authority before any request is sent.
    proxyAuthentication();
    ContentServer::trustCaFile();
}

VLNetworkManager::~VLNetworkManager()
{
    // The manager owns these objects, including the dialog the factory made; deleting one never
    // created does nothing.
    delete m_networkWidget;
    delete m_networkInfo;
    delete m_networkError;
    delete m_proxyAuthentication;
}

ProxyAuthentication *VLNetworkManager::proxyAuthentication()
{
    if (!m_proxyAuthentication)
        m_proxyAuthentication = new ProxyAuthentication(nullptr);
    return m_proxyAuthentication;
}

NetworkError *VLNetworkManager::networkError()
{
    if (!m_networkError)
        m_networkError = new NetworkError;
    return m_networkError;
}

VLNetworkInfo *VLNetworkManager::networkInfo()
{
    if (!m_networkInfo)
        m_networkInfo = new VLNetworkInfo(nullptr, this);
    return m_networkInfo;
}

QDialog *VLNetworkManager::networkWidget()
{
    // Without a factory, or when it returns null, the result is null and the next call tries
    // again.
    if (!m_networkWidget && networkWidgetFactory()) {
        m_networkWidget = networkWidgetFactory()();
        // The type bits are cleared first because Dialog (0x3) combined with Sheet (0x5) would
        // give 0x7, which is Qt::Drawer.
        if (m_networkWidget) {
            // A sheet over its parent; the other flags stay as the dialog set them.
            m_networkWidget->setWindowFlags((m_networkWidget->windowFlags() & ~Qt::WindowType_Mask) | Qt::Sheet);
        }
    }
    return m_networkWidget;
}

void VLNetworkManager::slotNetworkSetting()
{
    if (QDialog *dialog = networkWidget())
        dialog->exec();
}

void VLNetworkManager::retranslateUi()
{
    if (m_proxyAuthentication)
        m_proxyAuthentication->retranslateUi();
    if (m_networkInfo)
        m_networkInfo->retranslateUi();
    // QDialog has no retranslateUi(), so it is called by name and must be a slot or invokable in
    // the factory's dialog.
    if (m_networkWidget)
        QMetaObject::invokeMethod(m_networkWidget, "retranslateUi");
}

void VLNetworkManager::deinitialize()
{
    proxyAuthentication()->saveProxyInfo();
}
