#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (logout, shutdown, a kill) and SIGINT (Ctrl+C) into a signal of the event
// loop, so that either program ends through its normal shutdown instead of at once. The handler
// only writes the signal number into a socket pair, which is all a signal handler may
// safely do; the event loop reads it. The crash signals are left alone: their default
// action keeps core dumps and the sanitizers' reports.
//
// One object a process; a second one installs nothing and stays silent.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void signalTerminationRequested(int signal);

private:
    static void handle(int signal);
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
