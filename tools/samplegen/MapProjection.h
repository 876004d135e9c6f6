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
    QSize size() const { return mSize; }

protected:
    explicit MapProjection(const QSize &size) : mSize(size) {}

private:
    QSize mSize;
};
