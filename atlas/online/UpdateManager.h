#pragma once

#include <QObject>

// Looks for program and content updates on the content server and offers them. The
// application makes one on first use, without a parent.
class UpdateManager : public QObject
{
    Q_OBJECT

public:
    explicit UpdateManager(QObject *parent = nullptr);

    // Stops the worker that reads the server's update answers; the running product calls
    // it before it switches or shuts down. No answer is read yet, so no worker runs.
    void deinitialize();

    // Starts a look for updates; `interactive` when the user asked for it. The look itself
    // is the update service's own work; here it is only announced.
    void checkForUpdates(bool interactive);

signals:
    void signalCheckForUpdates(bool interactive);
};
