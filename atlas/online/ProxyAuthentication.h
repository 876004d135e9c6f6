#pragma once

#include <QObject>
#include <QString>

class LineEdit2;
struct ProxyInfo;
class QAuthenticator;
class QDialog;
class QNetworkAccessManager;
class QNetworkProxy;
class Settings;

namespace Ui {
class ProxyAuthentication;
}

// The user's proxy choice (settings group "proxy"): read and applied as Qt's application
// proxy when created, written back by saveProxyInfo(), and the answer to every proxy
// log-in request of the program's network access managers, through a small log-in dialog
// whose answers it remembers.
class ProxyAuthentication : public QObject
{
    Q_OBJECT

public:
    explicit ProxyAuthentication(QObject *parent = nullptr);
    ~ProxyAuthentication() override;

    // Lets this object answer the manager's requests for proxy credentials, the manager
    // waiting for the answer: a manager on another thread blocks until this object's
    // thread has answered; one on this object's thread is answered directly (a blocking
    // connection within one thread would never return).
    void connectManager(QNetworkAccessManager *manager);

    void restoreProxyInfo();
    void saveProxyInfo();
    // Never null.
    ProxyInfo *proxyInfo();
    // Applies the record as the application-wide proxy; null changes nothing.
    void setProxyInfo(ProxyInfo *info);

    // The key under which passwords are enciphered: the setting "cipherkey" of the group.
    QByteArray cipherKey() const;
    QString encipher(const QString &plain) const;
    QString decipher(const QString &hex) const;

    // The log-in dialog, built on the first call.
    QDialog *dialog();
    // Builds the dialog if needed and empties both fields.
    void cleanLines();
    bool dialogBuilt() const { return m_dialog != nullptr; }

    static QNetworkProxy currentProxy();

    void retranslateUi();
    void initUi();

signals:
    void signalProxyAuthAccepted();
    void signalProxyAuthRejected();
    // The log-in dialog closed; the answer of the last request is taken.
    void signalDialogClosed();

public slots:
    void slotProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

private:
    // The answer the last dialog gave, for requests that waited while it was open.
    struct Answer
    {
        QString proxy;
        bool accepted = false;
        QString user;
        QString password; // enciphered
    };

    void buildDialog();
    Answer askUser(const QNetworkProxy &proxy, bool prefill);
    void slotDialogFinished(int result);
    Answer waitForOpenDialog();

    Settings *m_settings = nullptr;
    ProxyInfo *m_info = nullptr;
    QDialog *m_dialog = nullptr;
    Ui::ProxyAuthentication *m_form = nullptr;
    LineEdit2 *m_u1 = nullptr;
    LineEdit2 *m_u2 = nullptr;
    bool m_asking = false;
    QString m_askingProxy;
    Answer m_lastAnswer;
};
