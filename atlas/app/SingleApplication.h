#pragma once

#include <QApplication>
#include <QStringList>

class SingleApplicationPrivate;

// An application that runs once per user: a second start hands a scene file (".vl") to
// the first instance over a local socket and ends. SIGTERM and SIGINT quit the first
// instance through its event loop. The first instance announces each
// received file through signalShowUp.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    // A second start ends the process inside the constructor (exit code 0).
    SingleApplication(const QStringList &arguments, int &argc, char **argv);
    ~SingleApplication() override;

    // The value after the first entry equal to `key` (compared in lower case, without a
    // leading "-" or "--"); empty when there is none.
    static QString getArgument(const QStringList &arguments, const QString &key);

    // The per-user name of the shared segment and the socket server.
    static QString instanceKey();

    // The user's private runtime folder (owned by the user, closed to others) where the
    // segment's key file and the socket lie; empty when there is none.
    static QString privateFolder();

    // The socket file path the first instance listens on; empty in other instances.
    QString serverPath() const;

signals:
    void signalShowUp(const QString &path);

private slots:
    void slotConnectionEstablished();

private:
    void becomeFirstInstance();
    [[noreturn]] void handOverAndExit(QStringList arguments);

    SingleApplicationPrivate *d;
};
