/*
 * Fetches a fixed page of the content server and reports whether the proxy let it through.
 * testConnection() only starts the request and returns; slotFinished() passes an error to the
 * hub's reporter or looks for the marker in the reply, and a timer then leads to
 * slotProxyTestFinished(). m_success carries the verdict across that delay.
 */
#include "ProxyTest.h"

#include "ApplicationServices.h"
#include "ContentServer.h"
#include "MessageWidget.h"
#include "NetworkError.h"
#include "VLNetworkManager.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

ProxyTest::ProxyTest()
{
    setObjectName(QStringLiteral("ProxyTest"));
}

ProxyTest::~ProxyTest()
{
    // Override cursors are stacked for the whole application, so one still set by a running test
    // must be taken back here.
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
    delete m_manager;
}

void ProxyTest::setNetworkManager(VLNetworkManager *hub)
{
    m_hub = hub;
}

QUrl ProxyTest::testUrl()
{
    const QUrl base(ContentServer::baseUrl());
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(base.host());
    url.setPort(base.port());
    url.setPath(QStringLiteral("/cgi-bin/contest.pl"));
    return url;
}

void ProxyTest::testConnection()
{
    // A second test before the first reply must not push another cursor, since slotFinished()
    // restores just one.
    if (!m_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    delete m_manager;
    m_manager = new QNetworkAccessManager;
    connect(m_manager, &QNetworkAccessManager::finished, this, &ProxyTest::slotFinished);
    // Connected before get(), as the proxy may ask for a log-in on the very first request.
    if (ApplicationServices *services = ApplicationServices::instance())
        services->connectProxyAuthentication(m_manager);
    m_success = false;
    m_reply = m_manager->get(QNetworkRequest(testUrl()));
}

void ProxyTest::slotFinished(QNetworkReply *reply)
{
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    if (!reply)
        return;
    // The manager is still emitting its signal for this reply, so it must not be deleted directly.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        if (NetworkError *reporter = m_hub ? m_hub->networkError() : nullptr) {
            reporter->setErrorCode(NetworkError::replyCode(reply->error(), reply->errorString()),
                                   tr("Der Proxy-Test ist fehlgeschlagen. Bitte überprüfen Sie Ihre Angaben.\n"));
            reporter->handleNetworkError(QString());
        }
        return;
    }
    // Further bytes after the marker do not matter; fewer mean no answer of the test page.
    m_success = reply->readAll().startsWith("ITWORKS!");
    QTimer::singleShot(messageDelay(), this, &ProxyTest::slotProxyTestFinished);
}

void ProxyTest::slotProxyTestFinished()
{
    if (!m_success)
        return;
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->information(services->parentWidget(), tr("Information"), tr("Der Proxy-Test war erfolgreich."),
                         QMessageBox::Ok);
}
