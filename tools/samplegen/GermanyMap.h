#pragma once

#include "SampleMap.h"
#include "LambertConformalConic.h"

// Germany in Central Europe: the 1:10m country borders, German places labelled by
// population class and the neighbours' capitals, in the Lambert conformal conic of
// `LambertConformalConic::germany()`. The neighbours' frame shows the same map of a wider
// part of Central Europe, smaller, with all countries that border on Germany.
class GermanyMap : public SampleMap
{
public:
    enum Frame { Cities, Neighbours };

    explicit GermanyMap(Frame frame = Cities) : mFrame(frame) {}

    QString id() const override;
    QString title() const override;
    bool hasStarterScene() const override { return true; }
    QSize size(bool small) const override;
    std::unique_ptr<MapProjection> mapProjection(const QSize &size) const override;
    int scaleKm() const override;
    bool render(const GeoData &data, const SampleInputs &inputs, const QSize &size,
                RenderedMap *map, QString *error) const override;

    // The projection of the cities map's picture at `size`.
    static LambertConformalConic projection(const QSize &size);

private:
    Frame mFrame;
};
