#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"

#include <string>

class CQtWaitMessageDialog;
class CTestThread;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QRadioButton;
struct SProxyConf;

// The network settings window: no proxy, the system's proxy or a manual proxy with address,
// port, user and password. OK saves the choice through the holder; Testen asks the globe
// server's connection-test script over https with the proxy in the fields and tells the
// outcome in the program's error box.
class CQtProxyDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    // A test that hears nothing for this long ends with the network's time-out error.
    static constexpr int kTestTimeoutMs = 30000;

    CQtProxyDialog(QWidget *parent, SProxyConf *conf);
    ~CQtProxyDialog() override;

    // Window flags, connections (the save signal to `holder` when given) and field contents.
    void Init(QObject *holder = nullptr);
    void GetProxyConf(SProxyConf *conf) const;
    // Tests with `conf`, or with the bound configuration when null.
    void ConnectionCheck(const SProxyConf *conf = nullptr);
    void SetLanguage(ELanguage language) override;
    // The host (with port when not 443) the connection test asks.
    void SetServerHost(const std::string &host) { mServerHost = host; }
    bool TestRunning() const { return mTestRunning; }
    CQtWaitMessageDialog *WaitBox() const { return mWaitBox; }

    // The German text of a QNetworkReply error value.
    static std::string ErrorText(int error);

    int mTimeoutMs = kTestTimeoutMs;

    QWidget *headline = nullptr;
    QLabel *WindowTitle = nullptr;
    QGroupBox *groupBoxProxy = nullptr;
    QRadioButton *radioButtonNoProxy = nullptr;
    QRadioButton *radioButtonProxySystem = nullptr;
    QRadioButton *radioButtonProxyManual = nullptr;
    QLabel *lblAddress = nullptr;
    QLineEdit *lineEditProxyAdress = nullptr;
    QLabel *lblPort = nullptr;
    QLineEdit *lineEditProxyPort = nullptr;
    QFrame *line = nullptr;
    QLabel *lblUser = nullptr;
    QLineEdit *lineEditProxyUser = nullptr;
    QLabel *lblPass = nullptr;
    QLineEdit *lineEditProxyPass = nullptr;
    QPushButton *pushButtonTesten = nullptr;
    QPushButton *pushButtonOK = nullptr;
    QPushButton *pushButtonCancel = nullptr;

signals:
    void SignalSaveProxySettings();

public slots:
    void SlotClickedOk();
    void SlotClickedCancel();
    void SlotClickedNoProxy();
    void SlotClickedProxySystem();
    void SlotClickedProxyManual();
    void SlotClickedTesten();
    void SlotFinished(QNetworkReply *reply);

protected:
    void changeEvent(QEvent *event) override;

private:
    void BuildForm();
    void RetranslateUi();
    void EnableAddress(bool on);
    static void ApplyProxy(const SProxyConf &conf);

    SProxyConf *mProxyConf;
    std::string mServerHost;
    CQtWaitMessageDialog *mWaitBox = nullptr;
    CTestThread *mTestThread = nullptr;
    QNetworkAccessManager *mManager = nullptr;
    bool mTestRunning = false;
};
