#pragma once

#include <QObject>

#include <functional>

class NetworkError;
class ProxyAuthentication;
class QDialog;
class VLNetworkInfo;

// The network hub of the atlas program for the whole run: the proxy settings with the
// proxy log-in, the German error messages, the connection dialog and the network-settings
// dialog.
class VLNetworkManager : public QObject
{
    Q_OBJECT

public:
    // Makes the network-settings dialog. That dialog belongs to the platform, which lies
    // above this library, so the application installs the factory instead of this library
    // linking upwards. The dialog may offer a slot retranslateUi().
    using NetworkWidgetFactory = std::function<QDialog *()>;
    static void setNetworkWidgetFactory(NetworkWidgetFactory factory);

    explicit VLNetworkManager(QObject *parent = nullptr);
    ~VLNetworkManager() override;

    // Each made on first use and then kept. Never null, except networkWidget() while no
    // factory is installed.
    ProxyAuthentication *proxyAuthentication();
    NetworkError *networkError();
    VLNetworkInfo *networkInfo();
    QDialog *networkWidget();

    void retranslateUi();
    void deinitialize();

public slots:
    // Runs the network-settings dialog modally.
    void slotNetworkSetting();

private:
    ProxyAuthentication *m_proxyAuthentication = nullptr;
    NetworkError *m_networkError = nullptr;
    VLNetworkInfo *m_networkInfo = nullptr;
    QDialog *m_networkWidget = nullptr;
};
