#pragma once

#include "BasisThreading2.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

class QNetworkReply;

// The base of the workers that read XML on a thread of their own: the worker object
// lives on the thread of its second base. Local data handed over with `addData` is parsed
// there; `finishedAllRequests` then reports the result code and reaches the owner on its
// thread as a queued call.
class Parser2 : public QObject, public BasisThreading2
{
    Q_OBJECT

public:
    explicit Parser2(QObject *parent = nullptr);
    ~Parser2() override;

    // Queues the bytes for a parse on the worker thread.
    void addData(const QByteArray &bytes);

    int resultCode() const { return m_resultCode; }
    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }

    // The run flag: set by a parse when it starts; an owner clears it to stop the parse
    // at its next check.
    bool isRunning() const { return m_run.load(); }
    void setRunning(bool run) { m_run.store(run); }

signals:
    void finishedAllRequests(int resultCode);

protected:
    // Examines one finished server answer.
    virtual void work(QNetworkReply *reply) = 0;
    // Parses a block of XML bytes against an expected hash; `local` for bytes of a local
    // file. Nothing at this level.
    virtual void parse(QByteArray *data, QByteArray *hash, bool local, bool server);

    void setResultCode(int code) { m_resultCode = code; }
    void setNetworkError(int code, const QString &text)
    {
        m_errorCode = code;
        m_errorText = text;
    }

private:
    Q_INVOKABLE void addDataImpl(const QByteArray &bytes);

    // Written on the worker thread, read by the owner after the queued report.
    int m_resultCode = 0;
    int m_errorCode = 0;
    QString m_errorText;
    std::atomic<bool> m_run{false};
    QByteArray m_localData;
};
