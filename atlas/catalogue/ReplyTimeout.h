#pragma once

#include <QBasicTimer>
#include <QObject>

class QNetworkReply;

// The time-out of one request: a child of the reply it guards, so it goes with it. When
// the time is up and the reply still runs, the reply is closed and finishes with
// `OperationCanceledError`, taking the ordinary answer path.
class ReplyTimeout : public QObject
{
    Q_OBJECT

public:
    ReplyTimeout(QNetworkReply *reply, int milliseconds);
    static ReplyTimeout *set(QNetworkReply *reply, int milliseconds);

    void stop() { m_timer.stop(); }
    // Nothing: a time-out runs from its creation only.
    void start() {}
    bool isActive() const { return m_timer.isActive(); }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer m_timer;
};
