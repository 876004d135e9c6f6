/*
 * Offers small helpers for files, size texts and URL schemes, which report failure by false or an
 * empty string. The only state is the current folder noted at construction and again by
 * loadConnector; the file helpers do not use it.
 */
#include "BaseModul.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

BaseModul::BaseModul()
    : m_currentPath(QDir::currentPath())
{
}

bool BaseModul::isFile(const QString &path) const
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool BaseModul::copyTo(const QString &source, const QString &target) const
{
    // A target without a folder part lies in the current folder.
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    // "a/b/c.txt" gives "a/b/"; only forward slashes separate folders here.
    const QString folder = slash < 0 ? QStringLiteral("./") : target.left(slash) + QLatin1Char('/');
    if (!QDir().mkpath(folder))
        return false;
    // Checked before the old target is removed, so a missing source does not cost the existing
    // file.
    if (!QFileInfo::exists(source))
        return false;
    // QFile::copy does not overwrite, so an existing target has to go first.
    if (!target.isEmpty() && QFileInfo::exists(target))
        QFile::remove(target);
    return QFile::copy(source, target);
}

bool BaseModul::removeFile(const QString &path) const
{
    if (path.isEmpty())
        return false;
    return QFile::exists(path) && QFile::remove(path);
}

bool BaseModul::isRemoteScheme(const QString &scheme) const
{
    // Compares case-sensitively and thus expects lower case, as QUrl::scheme() returns it.
    return scheme == QLatin1String("http") || scheme == QLatin1String("ftp")
        || scheme == QLatin1String("https");
}

QString BaseModul::bytesToSize(qint64 bytes)
{
    constexpr qint64 kilo = 1024;
    constexpr qint64 mega = kilo * 1024;
    constexpr qint64 giga = mega * 1024;
    if (bytes < 0)
        return QString();
    if (bytes < kilo)
        return QObject::tr("%1 B").arg(bytes);
    // 1536 bytes give "2 KB", without decimals, while 1572864 bytes give "1.50 MB".
    if (bytes < mega)
        return QObject::tr("%1 KB").arg(QString::number(double(bytes) / kilo, 'f', 0));
    if (bytes < giga)
        return QObject::tr("%1 MB").arg(QString::number(double(bytes) / mega, 'f', 2));
    return QObject::tr("%1 GB").arg(QString::number(double(bytes) / giga, 'f', 2));
}

QString BaseModul::fopenutf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QByteArray bytes = file.readAll();
    // The text ends at the first zero byte, like a C string.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

void BaseModul::loadConnector()
{
    m_currentPath = QDir::currentPath();
}
