#include "Unzipper.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtDebug>

namespace {

// Runs unzip's listing mode on the archive; false when it fails. Exit code 1 is a warning.
bool listArchive(const QString &folder, const QString &archive, const QStringList &options, QString *out)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("unzip"), QStringList{QStringLiteral("-Z")} + options
                                               << QStringLiteral("./") + archive);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() > 1)
        return false;
    *out = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

} // namespace

void Unzipper::unpack(const QList<UnzipInfo> &jobs)
{
    for (const UnzipInfo &job : jobs)
        emit signalUnzipped(job.id, unpackOne(job));
    emit signalFinishedAll();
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
    QString names;
    QString listing;
    if (!listArchive(folder, archive, {QStringLiteral("-1")}, &names)
        || !listArchive(folder, archive, {QStringLiteral("-s")}, &listing)) {
        if (reason)
            *reason = QStringLiteral("not listable");
        return false;
    }
    for (const QString &name : names.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!isInsideName(name)) {
            if (reason)
                *reason = name;
            return false;
        }
    }
    // The short listing begins every entry with its ten-character mode; "l" is a link.
    static const QRegularExpression entry(QStringLiteral("^([-a-zA-Z?]{10})\\s"));
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch() && match.captured(1).startsWith(QLatin1Char('l'))) {
            if (reason)
                *reason = line.trimmed();
            return false;
        }
    }
    return true;
}

bool Unzipper::unpackOne(const UnzipInfo &job)
{
    const QString archive = job.archiveName();
    QString bad;
    if (!entriesStayInside(job.folder, archive, &bad)) {
        // Nothing is unpacked and the archive stays; the job counts as failed.
        qWarning().noquote() << "unzip refused" << QDir(job.folder).filePath(archive) << ':' << bad;
        return false;
    }
    QStringList arguments{QStringLiteral("-o")};
    if (job.flags & UnzipInfo::JunkPaths)
        arguments << QStringLiteral("-j");
    // "./" keeps an archive whose name begins with "-" from reading as an option.
    arguments << QStringLiteral("./") + archive;
    if (job.flags & UnzipInfo::ToTarget)
        arguments << QStringLiteral("-d") << job.target;

    QProcess process;
    process.setWorkingDirectory(job.folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("unzip"), arguments);
    // unzip's exit code 1 reports warnings only: every file was unpacked.
    const bool ok = process.waitForStarted(-1) && process.waitForFinished(-1)
        && process.exitStatus() == QProcess::NormalExit && process.exitCode() <= 1;
    if (!ok) {
        qWarning().noquote() << "unzip failed on" << QDir(job.folder).filePath(archive) << ':'
                             << QString::fromLocal8Bit(process.readAll()).trimmed();
        // The archive stays, so that the next start tries it again.
        return false;
    }
    if (job.flags & UnzipInfo::DeleteArchive)
        QFile::remove(QDir(job.folder).filePath(archive));
    return true;
}
