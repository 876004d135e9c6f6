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

void Unzipper::unpack(const QList<UnzipInfo> &jobs)
{
    for (const UnzipInfo &job : jobs) {
        const int code = unpackOne(job);
        emit signalUnzipped(job.name, succeeded(code), code);
    }
    emit signalFinishedAll();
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

int Unzipper::unpackOne(const UnzipInfo &job, const QString &program)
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
    const bool madeTarget = !QFileInfo::exists(target);
    QDir().mkpath(target);

    QProcess process;
    process.setWorkingDirectory(job.folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments(job));
    int code = NotStarted;
    if (process.waitForStarted(-1)) {
        process.waitForFinished(-1);
        code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : Crashed;
    }
    if (!succeeded(code)) {
        qWarning().noquote() << "unzip failed on" << QDir(job.folder).filePath(archive) << "with" << code << ':'
                             << QString::fromLocal8Bit(process.readAll()).trimmed();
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
