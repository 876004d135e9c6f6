/*
 * Guards a network reply with a timer that closes it when the time is up.
 */
#include "ReplyTimeout.h"

#include <QNetworkReply>
#include <QTimerEvent>

ReplyTimeout::ReplyTimeout(QNetworkReply *reply, int milliseconds)
    : QObject(reply)
{
    if (reply && reply->isRunning())
        m_timer.start(milliseconds, this);
}

ReplyTimeout *ReplyTimeout::set(QNetworkReply *reply, int milliseconds)
{
    return new ReplyTimeout(reply, milliseconds);
}

void ReplyTimeout::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId())
        return;
    auto *reply = static_cast<QNetworkReply *>(parent());
    if (reply && reply->isRunning())
        reply->close();
    // A QBasicTimer repeats until it is stopped, so without this the event would come again.
    m_timer.stop();
}
