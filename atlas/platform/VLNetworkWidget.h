#pragma once

#include <QDialog>

class Button;
class ProxySettingWidget;
class TitleBar;

// The network-settings dialog ("Netzwerkeinstellungen") that the network hub opens: a
// frameless window with a title bar around the proxy form, showing the form's three
// buttons; it closes when the form asks for it.
class VLNetworkWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLNetworkWidget(QWidget *parent = nullptr);

    ProxySettingWidget *form() const { return m_form; }

public slots:
    void slotClickedItem(int id);
    void retranslateUi();

private:
    Button *formButton(const char *name) const;

    TitleBar *m_header = nullptr;
    ProxySettingWidget *m_form = nullptr;
};
