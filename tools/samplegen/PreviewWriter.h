#pragma once

#include "SampleWriter.h"

// Writes every picture as a PNG file below "<root>/preview", one folder per map, so the
// generated maps can be looked at before the atlas program's own picture writers exist.
// The atlas program reads none of these files.
class PreviewWriter : public SampleWriter
{
public:
    explicit PreviewWriter(const QString &root);

    bool writeMapPicture(const SampleMapInfo &map, const QVector<QImage> &levels, QString *error) override;
    bool writeLayer(const SampleMapInfo &map, const LayerPicture &layer, QString *error) override;
    bool writeThumbnail(const SampleMapInfo &map, const QImage &thumbnail, QString *error) override;

private:
    bool writeLevels(const QString &folder, const QString &name, const QVector<QImage> &levels, QString *error);
    static bool writePng(const QString &path, const QImage &image, QString *error);

    QString mRoot;
};
