/*
 * Lays out files and packs them into zip archives for tests. zipTestArchive writes its entries
 * under a temporary folder through writeTestFile, runs zip inside it, and hashes the archive that
 * readTestFile reads back. A failed step shows as false or an empty array.
 */
#include "TestArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

bool writeTestFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray zipTestArchive(const QString &archive, const QMap<QString, QByteArray> &entries)
{
    QTemporaryDir work;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!writeTestFile(work.filePath(it.key()), it.value()))
            return QByteArray();
    }
    QDir().mkpath(QFileInfo(archive).path());
    // zip adds to an archive that already exists, so a leftover one would keep its old entries and
    // change the hash.
    QFile::remove(archive);
    QProcess zip;
    // Entry names are relative to this folder. A relative `archive` would be created here too and
    // vanish with it.
    zip.setWorkingDirectory(work.path());
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-r"), archive} + entries.keys());
    if (!zip.waitForFinished(30000) || zip.exitCode() != 0)
        return QByteArray();
    return QCryptographicHash::hash(readTestFile(archive), QCryptographicHash::Sha1).toHex();
}
