#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>

// One layer of a map as the generator draws it, at full size.
struct MapLayer
{
    enum Kind {
        Base,     // opaque colour picture (Format_RGB32), the bottom of every map
        Lines,    // colour with alpha (Format_ARGB32_Premultiplied), mixed by normal blending
        Text,     // text coverage (Format_Grayscale8, 255 = full text), mixed in `colour`
        Shading,  // hill shading (Format_Grayscale8, 255 = no shade, 0 = black), multiplied
    };

    Kind kind = Base;
    QString key;     // four letters naming the layer's content in its code, e.g. "staa"
    bool labels = false; // labels of the content named by `key` (the text of a content layer)
    QString title;   // German title as the layer page shows it
    QImage image;
    QColor colour;   // the text colour of a Text layer
};

// What drawing one map gives: its layers bottom-up, and the fill colour of each area
// (by the feature's name), which tells where a country was painted in which colour.
struct RenderedMap
{
    QVector<MapLayer> layers;
    QHash<QString, QColor> fills;
    QColor sea;
    // The colours of the map's lines and of labels drawn in colour (not as a text layer),
    // for its legend: "border", "coast", "graticule", "labels", where the map has them.
    QHash<QString, QColor> symbols;
};
