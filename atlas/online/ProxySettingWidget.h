#pragma once

#include <QPointer>
#include <QWidget>

class ProxyAuthentication;
class ProxyTest;
class QButtonGroup;
class VLNetworkManager;
struct ProxyInfo;

namespace Ui {
class ProxySettingWidget;
}

// The proxy settings form: no proxy or a manually configured HTTP proxy with host, port,
// user name and password. The options page embeds it and fills it from the stored proxy
// settings (group "proxy") whenever the user opens its network page.
class ProxySettingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProxySettingWidget(QWidget *parent = nullptr);
    ~ProxySettingWidget() override;

    // Fills the form from the stored proxy settings and disables `btnOkay`. The password
    // is kept enciphered in the settings and is not shown here.
    void loadFromSettings();
    // Fills the form from a record, the password deciphered for its field; null changes
    // nothing.
    void setFromSettings(ProxyInfo *info);
    // Writes the form into the hub's record and applies it at once; the settings file
    // gets it at shutdown.
    void saveToSettings();
    void retranslateUi();
    // Applies the colour table's look to the form again.
    void initUi();

    // The program's network hub, whose proxy settings the form shows and changes and whose
    // error reporter tells a failed test; not owned. Without one the form saves nothing.
    void setNetworkManager(VLNetworkManager *hub);

    Ui::ProxySettingWidget *form() const { return ui; }
    // The tester, made on the first test and kept with the form.
    ProxyTest *proxyTest();

signals:
    // 5 when the form asks its window to close.
    void signalClickedItem(int id);

public slots:
    // The form's push buttons by number: 0 test, 1 OK, 2 cancel.
    void slotClickedItem(int id);

private:
    // The hub's proxy settings; null until a hub is handed in.
    ProxyAuthentication *proxyAuthentication() const;
    // False, after telling the user, when the manual choice has no host.
    bool hostGiven();
    static void information(const QString &text);

    Ui::ProxySettingWidget *ui;
    QButtonGroup *m_buttons = nullptr;
    ProxyTest *m_proxyTest = nullptr;
    QPointer<VLNetworkManager> m_hub;
};
