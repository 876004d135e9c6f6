/*
 * Takes a map's drawn layers through scaling, mixing, encoding and storing. The pyramids of all
 * layers are built first, since mixing a level needs that level of each layer; the mixed picture
 * and thumbnail are written next, then the layers one by one. Pictures are dropped as soon as
 * their last use is over.
 */
#include "MapProduction.h"

#include "LayerMixer.h"
#include "LayerPyramid.h"

QString MapProduction::layerCode(const QString &mapId, int stackId, const MapLayer &layer)
{
    // The stack number is padded to two digits: map "M1", stack 3 and key "x" give "M1_E03_T_x"
    // for labels and "M1_E03_K_x" otherwise.
    return QStringLiteral("%1_E%2%3%4")
        .arg(mapId)
        .arg(stackId, 2, 10, QLatin1Char('0'))
        .arg(layer.labels ? QStringLiteral("_T_") : QStringLiteral("_K_"), layer.key);
}

QString MapProduction::modeName(MapLayer::Kind kind)
{
    switch (kind) {
    case MapLayer::Text:
        return QStringLiteral("TEXT");
    case MapLayer::Shading:
        return QStringLiteral("SCHUMM");
    case MapLayer::Base:
    case MapLayer::Lines:
        break;
    }
    return QStringLiteral("ADD");
}

QImage MapProduction::encode(const MapLayer &layer, const QImage &level)
{
    switch (layer.kind) {
    case MapLayer::Base:
        return level.convertToFormat(QImage::Format_RGB888);
    case MapLayer::Lines:
        return level.convertToFormat(QImage::Format_RGBA8888);
    case MapLayer::Shading:
        return level;
    case MapLayer::Text: {
        // Opaque wherever text covers the pixel; the grey value carries the coverage, so the
        // layer's colour can be chosen when it is mixed.
        QImage text(level.size(), QImage::Format_RGBA8888);
        for (int y = 0; y < level.height(); ++y) {
            const uchar *coverage = level.constScanLine(y);
            uchar *out = text.scanLine(y);
            for (int x = 0; x < level.width(); ++x) {
                // Coverage 64 becomes grey 191 with alpha 255, while coverage 0 becomes white with
                // alpha 0.
                const uchar value = static_cast<uchar>(255 - coverage[x]);
                out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = value;
                out[4 * x + 3] = coverage[x] ? 255 : 0;
            }
        }
        return text;
    }
    }
    return level;
}

QImage MapProduction::thumbnail(const QVector<QImage> &mapLevels)
{
    // The smallest level that is still larger than the thumbnail scales down cleanly.
    QImage source = mapLevels.first();
    // Relies on the levels running from large to small, so the last match is the smallest. For
    // 2048 × 1024 the 512 × 256 level is too low, so 1024 × 512 is scaled to 400 × 200. If no
    // level is large enough, the first one is used.
    for (const QImage &level : mapLevels)
        if (level.width() >= kThumbnailWidth && level.height() >= kThumbnailHeight)
            source = level;
    return source.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGBA8888);
}

bool MapProduction::write(const SampleMapInfo &info, RenderedMap *map, SampleWriter *writer, QString *error)
{
    QVector<QVector<QImage>> pyramids;
    for (MapLayer &layer : map->layers) {
        pyramids.append(LayerPyramid::build(layer.image));
        // The pyramid's level 0 shares this picture's data, so dropping the reference here lets
        // clearing the pyramid free it later. The map cannot be written a second time afterwards.
        layer.image = QImage();
    }

    QVector<QImage> mixed;
    for (int level = 0; level < LayerPyramid::kLevels; ++level) {
        QVector<QImage> images;
        // Keeps the order of map->layers, because the mixer pairs layers and pictures by index.
        for (const QVector<QImage> &pyramid : pyramids)
            images.append(pyramid.at(level));
        mixed.append(LayerMixer::mix(map->layers, images).convertToFormat(QImage::Format_RGB888));
    }
    if (!writer->writeMapPicture(info, mixed, error) || !writer->writeThumbnail(info, thumbnail(mixed), error))
        return false;
    mixed.clear();

    for (int i = 0; i < map->layers.size(); ++i) {
        const MapLayer &layer = map->layers.at(i);
        LayerPicture picture;
        // Stack numbers count from 1, starting at the bottom layer.
        picture.stackId = i + 1;
        picture.code = layerCode(info.id, picture.stackId, layer);
        picture.title = layer.title;
        picture.mode = modeName(layer.kind);
        picture.colour = layer.colour;
        for (const QImage &level : pyramids.at(i))
            picture.levels.append(encode(layer, level));
        // The encoded levels are complete, so the drawn ones are released before the writer
        // starts.
        pyramids[i].clear();
        if (!writer->writeLayer(info, picture, error))
            return false;
    }
    return true;
}
