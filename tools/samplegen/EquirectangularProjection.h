#pragma once

#include "MapProjection.h"

// Plate carrée of the whole earth: longitude and latitude map linearly to x and y,
// -180..180 across the width and 90..-90 down the height.
class EquirectangularProjection : public MapProjection
{
public:
    explicit EquirectangularProjection(const QSize &size);
    QPointF toPixel(double lon, double lat) const override;
    QPointF toGeographic(const QPointF &pixel) const override;
};
