/*
 * Encodes a given picture as a JPEG of fixed name in the server folder, refusing a null picture
 * before the disk is touched and reporting failures through the error text.
 */
#include "GlobeServerImagery.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

QString GlobeServerImagery::mapId()
{
    return QStringLiteral("570310_012_01_01");
}

QString GlobeServerImagery::fileName()
{
    return QStringLiteral("physical.jpg");
}

bool GlobeServerImagery::write(const QString &serverFolder, const QImage &picture, QString *error)
{
    const QString path = QDir(serverFolder).filePath(fileName());
    if (picture.isNull()) {
        *error = QStringLiteral("no picture of %1 for %2").arg(mapId(), path);
        return false;
    }
    QSaveFile file(path);
    if (!QDir().mkpath(serverFolder) || !file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(90);
    // The target is replaced at commit, so a failed encoding leaves an earlier picture in place.
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)) || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
