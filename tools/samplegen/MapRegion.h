#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

// A part of the earth that a world map writer draws on its own, as a smaller map with
// its own id and title: a window of longitude (x, west edge) and latitude (y, south edge)
// in degrees, drawn in a plate carrée true to scale along the window's middle parallel.
struct MapRegion
{
    QString id;
    QString title;
    QRectF window;

    // Regional maps are small: their full size is this wide, their test size a quarter.
    static constexpr int kFullWidth = 2048;

    QSize size(bool small) const;
    // The width of a whole-earth picture of the same detail, which sets line widths and
    // font sizes like those of the world maps.
    double worldWidth(const QSize &size) const { return size.width() * 360.0 / window.width(); }
    // The window with a margin, for choosing the areas that reach into the picture.
    QRectF areaWindow() const { return window.adjusted(-10, -10, 10, 10); }
};
