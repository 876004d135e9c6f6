#pragma once

#include <QString>
#include <QThread>
#include <QUrl>

#include <QAuthenticator>
class QNetworkAccessManager;
#include <QNetworkProxy>
class QNetworkReply;

// What the network settings window's connection test carries: the address it asks and the
// user and password it gives a proxy that asks for them. The request itself is sent by the
// window from the GUI thread, because Qt's network access may only be used from the thread
// that owns it; run() therefore has nothing to do.
class CTestThread : public QThread
{
    Q_OBJECT

public:
    explicit CTestThread(QObject *parent = nullptr) : QThread(parent) {}

    bool mConnected = false;
    QString mUser;
    QString mPass;
    QNetworkAccessManager *mManager = nullptr;
    QNetworkReply *mReply = nullptr;
    QUrl mUrl;
    // Credential answers given during the running test; a proxy that asks again has
    // rejected them, and answering once more would only start the same exchange anew.
    int mAnswers = 0;

public slots:
    // Answers the proxy's first credential request of a test with the thread's user and
    // password; a repeated request is left unanswered, so the test ends with the proxy's
    // authentication error instead of asking forever.
    void SlotProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

protected:
    void run() override {}
};
