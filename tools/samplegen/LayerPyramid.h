#pragma once

#include <QImage>
#include <QVector>

// The mipmap levels of a map picture: level 0 is the picture, each further level halves
// the one before (2 × 2 pixels averaged into one), as the map view expects of its tile
// containers. Works on 32-bit pictures (premultiplied alpha averages correctly) and on
// 8-bit grey ones.
class LayerPyramid
{
public:
    static constexpr int kLevels = 4;

    static QVector<QImage> build(const QImage &level0, int levels = kLevels);
    static QImage halve(const QImage &image);
};
