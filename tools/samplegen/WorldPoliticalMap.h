#pragma once

#include "SampleMap.h"

// The political world map: Natural Earth countries in pastel colours so that neighbours
// differ, borders and coasts, a 30° graticule, country names, capitals and the largest
// cities; equirectangular.
class WorldPoliticalMap : public SampleMap
{
public:
    QString id() const override;
    QString title() const override;
    QSize size(bool small) const override;
    std::unique_ptr<MapProjection> mapProjection(const QSize &size) const override;
    int scaleKm() const override;
    bool render(const GeoData &data, const SampleInputs &inputs, const QSize &size,
                RenderedMap *map, QString *error) const override;

    static QColor sea();
};
