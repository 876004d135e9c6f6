#pragma once

#include "SampleLayout.h"
#include "SampleWriter.h"

// Writes the maps as the atlas program reads them: each picture a picture container of 256
// × 256 tiles in every level, the map picture at the map's container path and each layer as
// "<code>.idx" in the map's layer folder. Opaque pictures get JPEG tiles (colour or grey);
// pictures with alpha get WebP tiles. Thumbnails are RGBA pictures "T_<map id>.ialpha" in the
// product's thumbnail folder.
class PictureContainerWriter : public SampleWriter
{
public:
    explicit PictureContainerWriter(const QString &root);

    bool writeMapPicture(const SampleMapInfo &map, const QVector<QImage> &levels, QString *error) override;
    bool writeLayer(const SampleMapInfo &map, const LayerPicture &layer, QString *error) override;
    bool writeThumbnail(const SampleMapInfo &map, const QImage &thumbnail, QString *error) override;

    // Writes `levels` (Format_RGB888, Format_Grayscale8 or Format_RGBA8888, level 0 first)
    // as the container `indexFile` with its ".dat" beside it.
    static bool writeContainer(const QString &indexFile, const QVector<QImage> &levels, QString *error);
    // Writes `picture` as the RGBA picture file `path` (".ialpha"), creating its folder.
    static bool writeAlphaPicture(const QString &path, const QImage &picture, QString *error);

private:
    SampleLayout mLayout;
};
