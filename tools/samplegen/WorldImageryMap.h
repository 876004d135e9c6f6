#pragma once

#include "MapRegion.h"
#include "SampleMap.h"

#include <optional>

// The world from space, equirectangular: by day the satellite texture of the globe data
// shaded with its elevation tiles (the physical map), by night its city lights (a dated
// variant of the physical map for the time slider). Both carry borders, capitals and the
// largest cities. The series "Tag und Nacht im Jahreslauf" shows day and night blended at
// 12:00 UTC on the solstices and equinoxes: four same-tiled maps with the ids of one
// base and "_01" to "_04", one date each. Given a region, the day or night picture of one
// part of the earth, cut from the same textures.
class WorldImageryMap : public SampleMap
{
public:
    enum Kind { Day, Night, Seasons };
    static constexpr int kSeasons = 4;

    explicit WorldImageryMap(Kind kind, int season = 0) : mKind(kind), mSeason(season) {}
    WorldImageryMap(Kind kind, const MapRegion &region) : mKind(kind), mSeason(0), mRegion(region) {}

    // The id shared by the series of dated maps.
    static QString seasonsBaseId() { return QStringLiteral("570310_014_01"); }
    // The date of each map of the series ("21. März" ...) and its day of the year.
    static QString seasonLabel(int season);
    static int seasonDayOfYear(int season);

    QString id() const override;
    QString title() const override;
    QSize size(bool small) const override;
    std::unique_ptr<MapProjection> mapProjection(const QSize &size) const override;
    int scaleKm() const override;
    bool render(const GeoData &data, const SampleInputs &inputs, const QSize &size,
                RenderedMap *map, QString *error) const override;

private:
    QRectF window() const;

    Kind mKind;
    int mSeason;
    std::optional<MapRegion> mRegion;
};
