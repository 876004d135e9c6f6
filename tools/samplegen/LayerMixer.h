#pragma once

#include "RenderedMap.h"

#include <QImage>
#include <QVector>

// Mixes the layers of one mipmap level into the map picture, bottom to top, the way the
// atlas program composes its layers: shading darkens the base except under text, lines
// blend by their alpha, text is painted in its layer's colour by its coverage.
class LayerMixer
{
public:
    // `layers` describes the kinds and colours; `images` holds each layer's picture of the
    // level, in the same order. Returns a Format_RGB32 picture.
    static QImage mix(const QVector<MapLayer> &layers, const QVector<QImage> &images);
};
