#pragma once

#include "SampleMap.h"

// The world from space, equirectangular: by day the satellite texture of the globe data
// shaded with its elevation tiles (the physical map), by night its city lights (a dated
// variant of the physical map for the time slider). Both carry borders, capitals and the
// largest cities.
class WorldImageryMap : public SampleMap
{
public:
    enum Kind { Day, Night };

    explicit WorldImageryMap(Kind kind) : mKind(kind) {}

    QString id() const override;
    QString title() const override;
    QSize size(bool small) const override;
    std::unique_ptr<MapProjection> mapProjection(const QSize &size) const override;
    int scaleKm() const override;
    bool render(const GeoData &data, const SampleInputs &inputs, const QSize &size,
                RenderedMap *map, QString *error) const override;

private:
    Kind mKind;
};
