/*
 * Runs requests and local parsing on a worker thread and reports the end of a run by signal. The
 * public calls only pass their arguments on; the Impl methods do the work on the object's thread,
 * where the list of pending replies is kept without a lock. A request stays pending until
 * finished() has passed its reply to work(), and an armed run ends when the list becomes empty.
 * Requests therefore have to be added before arm().
 */
#include "Parser2.h"

#include "ReplyTimeout.h"

#include <QAuthenticator>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QSslError>
#include <QThread>

namespace {

QMetaMethod method(const QObject *object, const char *signature)
{
    const QMetaObject *meta = object->metaObject();
    return meta->method(meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()));
}

} // namespace

Parser2::Parser2(QObject *parent)
    : QObject(parent)
{
    // A queued call copies its arguments by their registered type.
    qRegisterMetaType<QNetworkRequest>();
    m_addRequest = method(this, "addRequestImpl(QNetworkRequest)");
    m_arm = method(this, "armImpl()");
    m_addData = method(this, "addDataImpl(QByteArray)");
    m_armData = method(this, "armDataImpl()");
    // An object with a parent cannot be moved to another thread, so parent has to be null.
    moveToThread(workerThread());
    BasisThreading2::setNam(this);
    workerThread()->start();
}

Parser2::~Parser2()
{
    // The thread ends before the object it runs goes; the replies go with their manager.
    deinitialize();
}

void Parser2::addRequest(const QNetworkRequest &request)
{
    handOver();
    // AutoConnection queues the call from another thread but runs it at once on the worker thread.
    m_addRequest.invoke(this, Qt::AutoConnection, Q_ARG(QNetworkRequest, request));
}

void Parser2::arm()
{
    handOver();
    m_arm.invoke(this, Qt::AutoConnection);
}

void Parser2::addData(const QByteArray &bytes)
{
    handOver();
    m_addData.invoke(this, Qt::AutoConnection, Q_ARG(QByteArray, bytes));
}

void Parser2::armData()
{
    handOver();
    m_armData.invoke(this, Qt::AutoConnection);
}

void Parser2::setNam(QNetworkAccessManager *manager)
{
    m_nam = manager;
    if (manager) {
        connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                &Parser2::slotProxyAuthenticationRequired);
    }
}

void Parser2::addRequestImpl(const QNetworkRequest &request)
{
    takeOver();
    // The guarded pointer is also null once the manager has been destroyed; no reply could then
    // end the run.
    if (!m_nam) {
        emit finishedAllRequests(m_resultCode);
        return;
    }
    QNetworkReply *reply = m_nam->get(request);
    connect(reply, &QNetworkReply::finished, this, &Parser2::finished);
    connect(reply, &QNetworkReply::errorOccurred, this, &Parser2::error);
    connect(reply, &QNetworkReply::sslErrors, this, &Parser2::sslErrors);
    m_pendingReplies << reply;
    // Each request keeps its own time-out, which goes with its reply.
    ReplyTimeout::set(reply, m_timeoutMs);
}

void Parser2::armImpl()
{
    takeOver();
    // With two replies pending, the run is only armed; the first answer leaves one, and the second
    // ends it.
    if (m_pendingReplies.isEmpty())
        endRun();
    else
        m_armed = true;
}

void Parser2::addDataImpl(const QByteArray &bytes)
{
    takeOver();
    m_localData = bytes;
    QByteArray hash;
    parse(&m_localData, &hash, true, false);
    endRun();
}

void Parser2::armDataImpl()
{
    takeOver();
    if (m_localData.isEmpty())
        endRun();
    else
        m_armed = true;
}

void Parser2::endRun()
{
    // Cleared before the signal, so a directly connected receiver can arm the next run without
    // losing it.
    m_armed = false;
    emit finishedAllRequests(m_resultCode);
}

void Parser2::finished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    if (auto *timeout = reply->findChild<ReplyTimeout *>(QString(), Qt::FindDirectChildrenOnly))
        timeout->stop();
    m_errorText.clear();
    // Requests that work() adds on this thread are pending before the check below, so they keep
    // the run going.
    work(reply);
    m_pendingReplies.removeAll(reply);
    if (m_armed && m_pendingReplies.isEmpty())
        endRun();
    // The reply is still emitting its signal here, so it is deleted later from the event loop.
    reply->deleteLater();
}

void Parser2::error(QNetworkReply::NetworkError)
{
    // Every failure is handled when the reply finishes.
}

void Parser2::sslErrors(const QList<QSslError> &)
{
    // Nothing is ignored: the reply finishes with the handshake error and the run ends
    // the ordinary way, with the subclass's network-error code.
}

void Parser2::slotProxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *)
{
    // The user was asked for credentials: that time does not count against any request.
    for (QNetworkReply *reply : qAsConst(m_pendingReplies)) {
        if (auto *timeout = reply->findChild<ReplyTimeout *>(QString(), Qt::FindDirectChildrenOnly))
            timeout->stop();
    }
}

// The error code is overwritten by a success too, while the result code stays, so an earlier
// failure is still reported at the end unless a subclass sets another code.
bool Parser2::recordNetworkError(QNetworkReply *reply, int failureCode)
{
    m_errorCode = reply->error();
    if (m_errorCode == QNetworkReply::NoError)
        return false;
    m_errorText = reply->errorString();
    m_resultCode = failureCode;
    return true;
}

void Parser2::parse(QByteArray *, QByteArray *, bool, bool)
{
}
