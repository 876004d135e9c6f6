#pragma once

#include <QDialog>

class Button;

namespace Ui {
class VLNetworkInfo;
}

// Asks the user to check the internet connection; "zu den Netzwerkeinstellungen" opens
// the network settings through the receiver's slotNetworkSetting().
class VLNetworkInfo : public QDialog
{
    Q_OBJECT

public:
    VLNetworkInfo(QWidget *parent, QObject *settingsReceiver);
    ~VLNetworkInfo() override;

    void setMsgText(const QString &text);
    QString msgText() const;
    void retranslateUi();
    void initUi();

    Ui::VLNetworkInfo *form() const { return ui; }
    Button *btnToNetwork() const;
    Button *btnOkay() const;
    Button *btnCancel() const;

private:
    Ui::VLNetworkInfo *ui;
};
