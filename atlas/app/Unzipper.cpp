#include "Unzipper.h"

#include "DirPrimitives.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtDebug>

namespace {

// Runs unzip's listing mode on the archive; returns its exit code (1 is a warning) or a
// Unzipper::Failure when it did not run to its end.
int listArchive(const QString &folder, const QString &archive, const QStringList &options, QString *out)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("unzip"), QStringList{QStringLiteral("-Z")} + options
                                               << QStringLiteral("./") + archive);
    if (!process.waitForStarted(-1))
        return Unzipper::NotStarted;
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return Unzipper::Crashed;
    *out = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitCode();
}

} // namespace

Unzipper::Unzipper(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<UnzipInfo>("UnzipInfo");
}

Unzipper::~Unzipper()
{
    // A process still running is killed with its job; its end reaches nobody.
    for (const Running &running : qAsConst(m_unfinished)) {
        if (running.process)
            running.process->disconnect(this);
        delete running.process;
    }
}

void Unzipper::addImpl(const UnzipInfo &job)
{
    Running running{job, false, nullptr};
    const int code = prepare(job, &running.madeTarget);
    if (code != 0) {
        emit signalUnzipped(job.name, false, code);
        return;
    }
    running.process = new QProcess;
    running.process->setWorkingDirectory(job.folder);
    running.process->setProcessChannelMode(QProcess::MergedChannels);
    running.process->setProgram(m_program);
    running.process->setArguments(arguments(job));
    QProcess *process = running.process;
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process] { processEnded(process); });
    m_unfinished.append(running);
    m_pending.append(process);
    startNext();
}

void Unzipper::armImpl()
{
    if (m_unfinished.isEmpty()) {
        m_armed = false;
        m_started = 0;
        emit signalFinishedAll();
        return;
    }
    m_armed = true;
}

void Unzipper::startNext()
{
    // At most four unzip processes run at once.
    while (!m_pending.isEmpty() && m_started < 4) {
        QProcess *process = m_pending.takeFirst();
        ++m_started;
        process->start(QIODevice::ReadWrite);
        if (!process->waitForStarted(40000)) {
            // A tool that does not start never sends finished; its job ends here.
            --m_started;
            processEnded(process, NotStarted);
        }
    }
}

void Unzipper::processEnded(QProcess *process, int failure)
{
    const int index = indexOf(process);
    if (index < 0)
        return;
    const Running running = m_unfinished.takeAt(index);
    int code = failure;
    if (code == 0) {
        --m_started;
        code = exitCode(*process);
    }
    code = finish(running.job, running.madeTarget, code, process);
    emit signalUnzipped(running.job.name, succeeded(code), code);
    process->deleteLater();
    if (m_armed && m_unfinished.isEmpty()) {
        m_armed = false;
        m_started = 0;
        emit signalFinishedAll();
    }
    startNext();
}

int Unzipper::indexOf(const QProcess *process) const
{
    for (int i = 0; i < m_unfinished.size(); ++i) {
        if (m_unfinished.at(i).process == process)
            return i;
    }
    return -1;
}

int Unzipper::exitCode(const QProcess &process)
{
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : Crashed;
}

bool Unzipper::succeeded(int code)
{
    // unzip's exit code 1 reports warnings only: every file was unpacked.
    return code == 0 || code == 1;
}

bool Unzipper::isInsideName(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    // A drive letter makes a name absolute on the other platform.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}

bool Unzipper::entriesStayInside(const QString &folder, const QString &archive, QString *reason)
{
    return checkEntries(folder, archive, reason) == 0;
}

int Unzipper::checkEntries(const QString &folder, const QString &archive, QString *reason)
{
    QString names;
    QString listing;
    int code = listArchive(folder, archive, {QStringLiteral("-1")}, &names);
    if (succeeded(code))
        code = listArchive(folder, archive, {QStringLiteral("-s")}, &listing);
    if (!succeeded(code)) {
        // An archive that cannot be listed is not unpacked either; its code tells why.
        if (reason)
            *reason = QStringLiteral("not listable");
        return code;
    }
    for (const QString &name : names.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!isInsideName(name)) {
            if (reason)
                *reason = name;
            return EntriesRefused;
        }
    }
    // The short listing begins every entry with its ten-character mode; "l" is a link.
    static const QRegularExpression entry(QStringLiteral("^([-a-zA-Z?]{10})\\s"));
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch() && match.captured(1).startsWith(QLatin1Char('l'))) {
            if (reason)
                *reason = line.trimmed();
            return EntriesRefused;
        }
    }
    return 0;
}

QStringList Unzipper::arguments(const UnzipInfo &job)
{
    QStringList arguments{QStringLiteral("-o")};
    if (job.flags & UnzipInfo::JunkPaths)
        arguments << QStringLiteral("-j");
    if (job.flags & UnzipInfo::ToTarget)
        arguments << QStringLiteral("-d") + job.targetFolder();
    // "./" keeps an archive whose name begins with "-" from reading as an option.
    arguments << QStringLiteral("./") + job.archiveName();
    return arguments;
}

int Unzipper::prepare(const UnzipInfo &job, bool *madeTarget)
{
    const QString archive = job.archiveName();
    QString bad;
    const int checked = checkEntries(job.folder, archive, &bad);
    if (checked != 0) {
        // Nothing is unpacked, not even the target made, and the archive stays.
        qWarning().noquote() << "unzip refused" << QDir(job.folder).filePath(archive) << ':' << bad;
        return checked;
    }
    const QString target = job.targetFolder();
    *madeTarget = !QFileInfo::exists(target);
    QDir().mkpath(target);
    return 0;
}

int Unzipper::finish(const UnzipInfo &job, bool madeTarget, int code, QProcess *process)
{
    const QString archive = job.archiveName();
    const QString target = job.targetFolder();
    if (!succeeded(code)) {
        qWarning().noquote() << "unzip failed on" << QDir(job.folder).filePath(archive) << "with" << code << ':'
                             << QString::fromLocal8Bit(process->readAll()).trimmed();
        // The archive stays, so that the next start tries it again; an empty target
        // folder made for this run goes.
        if (madeTarget)
            QDir().rmdir(target);
        return code;
    }
    if (job.flags & UnzipInfo::DeleteArchive)
        QFile::remove(QDir(job.folder).filePath(archive));
    if ((job.flags & UnzipInfo::CopyResult) && !job.copyDestination.isEmpty()) {
        // A failed copy leaves the unpacked folder where it is.
        if (DirPrimitives::copyPath(target, job.copyDestination, true))
            QDir(target).removeRecursively();
    }
    return code;
}

int Unzipper::unpackOne(const UnzipInfo &job, const QString &program)
{
    bool madeTarget = false;
    const int checked = prepare(job, &madeTarget);
    if (checked != 0)
        return checked;
    QProcess process;
    process.setWorkingDirectory(job.folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments(job));
    int code = NotStarted;
    if (process.waitForStarted(-1)) {
        process.waitForFinished(-1);
        code = exitCode(process);
    }
    return finish(job, madeTarget, code, &process);
}
