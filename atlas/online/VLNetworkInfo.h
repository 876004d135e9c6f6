#pragma once

#include <QDialog>

class Button;
class QLabel;
class TitleBar;

// Asks the user to check the internet connection; "zu den Netzwerkeinstellungen" opens
// the network settings through the receiver's slotNetworkSetting().
class VLNetworkInfo : public QDialog
{
    Q_OBJECT

public:
    VLNetworkInfo(QWidget *parent, QObject *settingsReceiver);

    void setMsgText(const QString &text);
    QString msgText() const;
    void retranslateUi();
    void initUi();

    Button *btnToNetwork() const { return m_btnToNetwork; }
    Button *btnOkay() const { return m_btnOkay; }
    Button *btnCancel() const { return m_btnCancel; }

private:
    TitleBar *m_header = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_introLabel = nullptr;
    Button *m_btnToNetwork = nullptr;
    Button *m_btnOkay = nullptr;
    Button *m_btnCancel = nullptr;
};
