#pragma once

#include "RenderedMap.h"
#include "SampleWriter.h"

// Turns the drawn layers of one map into what the writer stores: every layer in four
// mipmap levels in its stored form, the map picture with all layers mixed in every level,
// and the thumbnail.
class MapProduction
{
public:
    static constexpr int kThumbnailWidth = 400;
    static constexpr int kThumbnailHeight = 360;

    static QString layerCode(const QString &mapId, int stackId, const MapLayer &layer);
    static QString modeName(MapLayer::Kind kind);
    // The stored form of one level of a layer (see `LayerPicture::levels`).
    static QImage encode(const MapLayer &layer, const QImage &level);
    // The map picture fitted into the thumbnail box, aspect kept.
    static QImage thumbnail(const QVector<QImage> &mapLevels);

    // Builds all pictures of `map` and hands them to `writer`. The map's layer images are
    // released on the way to keep memory low.
    static bool write(const SampleMapInfo &info, RenderedMap *map, SampleWriter *writer, QString *error);
};
