#pragma once

#include "SampleMap.h"
#include "LambertConformalConic.h"

// Germany in Central Europe: the 1:10m country borders, German places labelled by
// population class and the neighbours' capitals, in the Lambert conformal conic of
// `LambertConformalConic::germany()`.
class GermanyMap : public SampleMap
{
public:
    QString id() const override;
    QString title() const override;
    bool hasStarterScene() const override { return true; }
    QSize size(bool small) const override;
    std::unique_ptr<MapProjection> mapProjection(const QSize &size) const override;
    int scaleKm() const override;
    bool render(const GeoData &data, const SampleInputs &inputs, const QSize &size,
                RenderedMap *map, QString *error) const override;

    // The projection of the map picture at `size`.
    static LambertConformalConic projection(const QSize &size);
};
