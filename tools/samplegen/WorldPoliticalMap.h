#pragma once

#include "MapRegion.h"
#include "SampleMap.h"

#include <optional>

// The political world map: Natural Earth countries in pastel colours so that neighbours
// differ, borders and coasts, a 30° graticule, country names, capitals and the largest
// cities; equirectangular. Given a region, the same map of one part of the earth (a
// continent) with a 10° graticule.
class WorldPoliticalMap : public SampleMap
{
public:
    WorldPoliticalMap() = default;
    explicit WorldPoliticalMap(const MapRegion &region) : mRegion(region) {}

    QString id() const override;
    QString title() const override;
    QSize size(bool small) const override;
    std::unique_ptr<MapProjection> mapProjection(const QSize &size) const override;
    int scaleKm() const override;
    bool render(const GeoData &data, const SampleInputs &inputs, const QSize &size,
                RenderedMap *map, QString *error) const override;

    static QColor sea();

private:
    std::optional<MapRegion> mRegion;
};
