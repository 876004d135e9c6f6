#pragma once

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class VLNetworkManager;

// Checks the applied proxy choice by fetching the content server's test page through it with
// an access manager of its own, new for each test (no connection and no accepted log-in is
// kept), and tells the user how it went.
class ProxyTest : public QObject
{
    Q_OBJECT

public:
    ProxyTest();
    ~ProxyTest() override;

    // The program's network hub, whose error reporter tells the user a failed test; not
    // owned. Without one a failed test passes silently.
    void setNetworkManager(VLNetworkManager *hub);

    // Starts a test; the wait cursor stays until its reply has come.
    void testConnection();
    // The page fetched: https on the content server's host, "/cgi-bin/contest.pl".
    static QUrl testUrl();
    // Milliseconds between a good reply and its message.
    static int messageDelay() { return 250; }

public slots:
    void slotFinished(QNetworkReply *reply);
    void slotProxyTestFinished();

private:
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QPointer<VLNetworkManager> m_hub;
    bool m_success = false;
    bool m_cursorSet = false;
};
