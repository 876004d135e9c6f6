#pragma once

#include <QDialog>

class ProxySettingWidget;

namespace Ui {
class VLNetworkWidget;
}

// The network-settings dialog ("Netzwerkeinstellungen") that the network hub opens: a
// frameless, stay-on-top window with a title bar around the proxy form, showing the
// form's three buttons. It is moved by dragging its body, stays open after a test and
// closes when the form asks for it.
class VLNetworkWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLNetworkWidget(QWidget *parent = nullptr);
    ~VLNetworkWidget() override;

    // The embedded proxy form.
    ProxySettingWidget *basis() const;
    Ui::VLNetworkWidget *form() const { return ui; }

    void initUi();

public slots:
    // 5 closes the dialog (confirmed or cancelled); every other id leaves it open.
    void slotClickedItem(int id);
    void retranslateUi();

private:
    Ui::VLNetworkWidget *ui;
};
