/*
 * Turns picture levels into numbered PNG files. The public methods choose folder and base name;
 * writeLevels() makes the folder and hands each image to writePng(), while a thumbnail goes there
 * directly. The first failure ends the work with a message in *error, which stays untouched on
 * success.
 */
#include "PreviewWriter.h"

#include <QDir>
#include <QImageWriter>

PreviewWriter::PreviewWriter(const QString &root)
    : mRoot(QDir(root).filePath(QStringLiteral("preview")))
{
}

bool PreviewWriter::writePng(const QString &path, const QImage &image, QString *error)
{
    // The format is named here, so the suffix of the path plays no part. For PNG the quality only
    // sets the compression effort; the pixels stay exact.
    QImageWriter writer(path, "png");
    // Fast compression: the previews are large and read only by people.
    writer.setQuality(70);
    if (!writer.write(image)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

// Level 2 of "K_x" becomes "K_x-m2.png". Files written before a failure stay, and an empty list
// still creates the folder and returns true.
bool PreviewWriter::writeLevels(const QString &folder, const QString &name, const QVector<QImage> &levels,
                                QString *error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    for (int level = 0; level < levels.size(); ++level)
        if (!writePng(QDir(folder).filePath(QStringLiteral("%1-m%2.png").arg(name).arg(level)),
                      levels.at(level), error))
            return false;
    return true;
}

bool PreviewWriter::writeMapPicture(const SampleMapInfo &map, const QVector<QImage> &levels, QString *error)
{
    return writeLevels(QDir(mRoot).filePath(map.id), QStringLiteral("K_") + map.id, levels, error);
}

bool PreviewWriter::writeLayer(const SampleMapInfo &map, const LayerPicture &layer, QString *error)
{
    return writeLevels(QDir(mRoot).filePath(map.id), layer.code, layer.levels, error);
}

bool PreviewWriter::writeThumbnail(const SampleMapInfo &map, const QImage &thumbnail, QString *error)
{
    const QString folder = QDir(mRoot).filePath(QStringLiteral("Thumbnails"));
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    return writePng(QDir(folder).filePath(QStringLiteral("T_%1.png").arg(map.id)), thumbnail, error);
}
