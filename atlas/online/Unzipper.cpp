#include "Unzipper.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtDebug>

void Unzipper::unpack(const QList<UnzipInfo> &jobs)
{
    for (const UnzipInfo &job : jobs)
        emit signalUnzipped(job.id, unpackOne(job));
    emit signalFinishedAll();
}

bool Unzipper::unpackOne(const UnzipInfo &job)
{
    const QString archive = job.archiveName();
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
