#pragma once

#include "BasisThreading2.h"

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkRequest;
class QSslError;

// The base of the workers that fetch and read XML on a thread of their own: the worker
// object lives on the thread of its second base and sends its requests through its own
// access manager there. An owner queues requests and arms the run, or hands over local
// data; `finishedAllRequests` reports the subclass's result code once per run and reaches
// the owner on its thread as a queued call. Each request is cut off after its time-out.
class Parser2 : public QObject, public BasisThreading2
{
    Q_OBJECT

public:
    explicit Parser2(QObject *parent = nullptr);
    // Every subclass calls `deinitialize()` first in its own destructor: an answer that
    // finishes on the worker thread meanwhile would otherwise call `work` on an object
    // whose subclass part is already gone.
    ~Parser2() override;

    // Queued onto the worker thread; the arguments are copied.
    void addRequest(const QNetworkRequest &request);
    // Ends the run at once when nothing is pending, otherwise after the last answer.
    void arm();
    // Parses the bytes as local data and ends the run.
    void addData(const QByteArray &bytes);
    // Ends the run at once when no local data is held.
    void armData();

    // The manager requests are sent through; its proxy log-in requests also reach this
    // worker, after the program's proxy settings have answered them.
    void setNam(QNetworkAccessManager *manager);

    int resultCode() const { return m_resultCode; }
    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }

    // How long one request may take before it is cut off; 60 s unless a test lowers it.
    // Set before the requests it is to apply to.
    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeoutMs() const { return m_timeoutMs; }

    // The run flag: set by a parse when it starts; an owner clears it to stop the parse
    // at its next check.
    bool isRunning() const { return m_run.load(); }
    void setRunning(bool run) { m_run.store(run); }

signals:
    void finishedAllRequests(int resultCode);

public slots:
    void finished();
    void error(QNetworkReply::NetworkError code);
    void sslErrors(const QList<QSslError> &errors);
    void slotProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

protected:
    // Examines one finished server answer.
    virtual void work(QNetworkReply *reply) = 0;
    // Parses a block of XML bytes against an expected hash; `local` for bytes of a local
    // file. Nothing at this level.
    virtual void parse(QByteArray *data, QByteArray *hash, bool local, bool server);

    void setResultCode(int code) { m_resultCode = code; }
    // Records the reply's error code (and, for a failed reply, its text) and sets
    // `failureCode` as the result; true when the reply failed.
    bool recordNetworkError(QNetworkReply *reply, int failureCode);
    void setNetworkError(int code, const QString &text)
    {
        m_errorCode = code;
        m_errorText = text;
    }

private:
    Q_INVOKABLE void addRequestImpl(const QNetworkRequest &request);
    Q_INVOKABLE void armImpl();
    Q_INVOKABLE void addDataImpl(const QByteArray &bytes);
    Q_INVOKABLE void armDataImpl();
    void endRun();

    // Written on the worker thread, read by the owner after the queued report.
    int m_resultCode = 0;
    int m_errorCode = 0;
    QString m_errorText;
    bool m_armed = false;
    QList<QNetworkReply *> m_pendingReplies;
    QPointer<QNetworkAccessManager> m_nam;
    QMetaMethod m_addRequest;
    QMetaMethod m_arm;
    QMetaMethod m_addData;
    QMetaMethod m_armData;
    QByteArray m_localData;
    std::atomic<bool> m_run{false};
    int m_timeoutMs = 60000;
    // Counts the calls handed to the worker's thread. Qt's event queue already orders the
    // caller's writes (the owner's tables, the derived reader's members) before the call
    // runs; this makes that order visible to a thread checker, which cannot see Qt's locks.
    std::atomic<int> m_handedOver{0};
    void handOver() { m_handedOver.fetch_add(1, std::memory_order_release); }
    void takeOver() const { m_handedOver.load(std::memory_order_acquire); }
};
