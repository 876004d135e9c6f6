#pragma once

#include <QPointF>
#include <QSize>

// Turns geographic coordinates (degrees) into pixel positions of a map picture of a given
// size; y grows downwards.
class MapProjection
{
public:
    virtual ~MapProjection() = default;
    virtual QPointF toPixel(double lon, double lat) const = 0;
    // The inverse: longitude (x) and latitude (y) in degrees of a pixel position.
    virtual QPointF toGeographic(const QPointF &pixel) const = 0;
    // Metres on the ground (a sphere of radius 6371 km) per pixel at a pixel position,
    // measured along the parallel through it.
    double metresPerPixelAt(const QPointF &pixel) const;
    QSize size() const { return mSize; }

protected:
    explicit MapProjection(const QSize &size) : mSize(size) {}

private:
    QSize mSize;
};
