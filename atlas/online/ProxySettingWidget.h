#pragma once

#include <QWidget>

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
    void retranslateUi();
    // Applies the colour table's look to the form again.
    void initUi();

    Ui::ProxySettingWidget *form() const { return ui; }

private:
    Ui::ProxySettingWidget *ui;
};
