#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

// What the generator knows of a map when it hands it over for writing.
struct SampleMapInfo
{
    QString atlasId;
    QString id;       // map id, e.g. "570310_010_01_01"
    QString title;
    QSize size;       // level 0
};

// One layer picture of a map, in every mipmap level, ready for its picture container.
struct LayerPicture
{
    QString code;      // base name of the layer's container: map id, "_E", stack number, "_K_"
                       // or "_T_" (content or labels) and the content's four letters
    QString title;     // German title of the layer
    QString mode;      // how compositing mixes it: "ADD", "TEXT" or "SCHUMM"
    QColor colour;     // the text colour of a "TEXT" layer
    int stackId = 0;   // 1 for the base, counting upwards
    // Level 0 first. Base layers Format_RGB888; "ADD" layers Format_RGBA8888 with straight
    // alpha; "TEXT" layers Format_RGBA8888 with alpha 255 wherever text is and 0 elsewhere,
    // the grey value 255 − coverage; "SCHUMM" layers Format_Grayscale8 (255 = no shade).
    QVector<QImage> levels;
};

// Where generated maps go. Each call hands over everything of one picture; the writer turns
// it into the atlas program's files. The generator calls it from several threads at once,
// for different maps, so implementations keep no unguarded shared state.
class SampleWriter
{
public:
    virtual ~SampleWriter() = default;

    // The map picture with all layers mixed, in every level (Format_RGB888).
    virtual bool writeMapPicture(const SampleMapInfo &map, const QVector<QImage> &levels,
                                 QString *error) = 0;
    virtual bool writeLayer(const SampleMapInfo &map, const LayerPicture &layer, QString *error) = 0;
    // The map's thumbnail (Format_RGBA8888).
    virtual bool writeThumbnail(const SampleMapInfo &map, const QImage &thumbnail, QString *error) = 0;
};
