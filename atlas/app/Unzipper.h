#pragma once

#include "UnzipInfo.h"

#include <QList>
#include <QProcess>
#include <QObject>
#include <QStringList>

// The unpacking worker: on its thread, checks each added archive's entries and runs unzip
// on it, at most four at a time; reports every ended job and, once armed, the end of all.
class Unzipper : public QObject
{
    Q_OBJECT

public:
    explicit Unzipper(QObject *parent = nullptr);
    ~Unzipper() override;

    // Queues a job; its unzip starts at once unless four run already.
    Q_INVOKABLE void addImpl(const UnzipInfo &job);
    // signalFinishedAll follows when every job added so far has ended, at once when none runs.
    Q_INVOKABLE void armImpl();
    // The tool run for the jobs; replaced to try one that does not start or dies.
    void setProgram(const QString &program) { m_program = program; }
    // What a job that did not end with unzip's own exit code reports.
    enum Failure {
        // An entry could land outside the extraction folder; nothing was unpacked.
        EntriesRefused = -1,
        NotStarted = -3,
        Crashed = -4,
    };

    // Runs unzip on one archive and the job's follow-ups; returns unzip's exit code or a
    // Failure. The program can be replaced to try a tool that does not start.
    static int unpackOne(const UnzipInfo &job, const QString &program = QStringLiteral("unzip"));
    static bool succeeded(int code);
    // unzip's arguments for the job, run in the job's folder.
    static QStringList arguments(const UnzipInfo &job);
    // Whether every entry of the archive stays inside the folder it is unpacked into: no
    // absolute name, no ".." component, no symbolic link (whose target could point out).
    // False also when the archive cannot be listed. `reason` names the first bad entry.
    static bool entriesStayInside(const QString &folder, const QString &archive, QString *reason = nullptr);
    // 0 when every entry stays inside, EntriesRefused when one does not, or the failure
    // code of a listing that did not succeed.
    static int checkEntries(const QString &folder, const QString &archive, QString *reason = nullptr);
    // Whether one entry name is relative and free of "..".
    static bool isInsideName(const QString &name);

signals:
    void signalUnzipped(const QString &name, bool ok, int code);
    void signalFinishedAll();

private:
    struct Running {
        UnzipInfo job;
        bool madeTarget;
        QProcess *process;
    };

    // The entry check and the target folder; 0 when the job may run, else its failure code.
    static int prepare(const UnzipInfo &job, bool *madeTarget);
    // The follow-ups of a good run, or the cleanup of a failed one; returns the code.
    static int finish(const UnzipInfo &job, bool madeTarget, int code, QProcess *process);
    static int exitCode(const QProcess &process);
    void startNext();
    // `failure` is a Failure for a process that never ran, 0 for one that finished.
    void processEnded(QProcess *process, int failure = 0);
    int indexOf(const QProcess *process) const;

    QString m_program = QStringLiteral("unzip");
    QList<Running> m_unfinished;
    QList<QProcess *> m_pending;
    int m_started = 0;
    bool m_armed = false;
};
