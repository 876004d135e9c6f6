/*
 * Defines the map regions and puts the atlas together. Each region function returns an id, a
 * German title and a frame; maps() passes them to the political and imagery map classes, and
 * creates the world and Germany maps without a region. The ids repeat the number of atlasId() as
 * plain text, so a change there must be made here too.
 */
#include "SampleAtlas.h"

#include "GermanyMap.h"
#include "WorldImageryMap.h"
#include "WorldPoliticalMap.h"

namespace {

// QRectF takes width and height, not the far corner: Europe runs from -25 to 45 in longitude and
// from 34 to 72 in latitude. The day and night maps of a continent share one frame, so they cover
// the same area.
const QRectF kEurope(-25, 34, 70, 38);
const QRectF kNorthAmerica(-170, 7, 120, 68);

} // namespace

MapRegion SampleAtlas::europe()
{
    return {QStringLiteral("570310_030_01_01"), QStringLiteral("Europa – Staaten"), kEurope};
}

MapRegion SampleAtlas::physicalEurope()
{
    return {QStringLiteral("570310_032_01_01"), QStringLiteral("Europa – physisch"), kEurope};
}

MapRegion SampleAtlas::africa()
{
    return {QStringLiteral("570310_040_01_01"), QStringLiteral("Afrika – Staaten"), QRectF(-20, -37, 75, 75)};
}

MapRegion SampleAtlas::asia()
{
    return {QStringLiteral("570310_042_01_01"), QStringLiteral("Asien – Staaten"), QRectF(25, -12, 125, 74)};
}

MapRegion SampleAtlas::northAmerica()
{
    return {QStringLiteral("570310_044_01_01"), QStringLiteral("Nordamerika – Staaten"), kNorthAmerica};
}

MapRegion SampleAtlas::southAmerica()
{
    return {QStringLiteral("570310_046_01_01"), QStringLiteral("Südamerika – Staaten"), QRectF(-95, -57, 65, 72)};
}

MapRegion SampleAtlas::europeAtNight()
{
    return {QStringLiteral("570310_050_01_01"), QStringLiteral("Europa bei Nacht"), kEurope};
}

MapRegion SampleAtlas::northAmericaAtNight()
{
    return {QStringLiteral("570310_052_01_01"), QStringLiteral("Nordamerika bei Nacht"), kNorthAmerica};
}

// Each call builds new map objects, which the caller owns. The list keeps the order of these
// calls, so a new map has to be inserted at its place within its category, not simply at the end.
std::vector<std::unique_ptr<SampleMap>> SampleAtlas::maps()
{
    std::vector<std::unique_ptr<SampleMap>> list;
    list.push_back(std::make_unique<WorldPoliticalMap>());
    list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Day));
    list.push_back(std::make_unique<GermanyMap>());
    list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Night));
    // Adds one map per season, with indexes from 0 to kSeasons - 1.
    for (int season = 0; season < WorldImageryMap::kSeasons; ++season)
        list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Seasons, season));
    list.push_back(std::make_unique<GermanyMap>(GermanyMap::Neighbours));
    list.push_back(std::make_unique<WorldPoliticalMap>(europe()));
    list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Day, physicalEurope()));
    for (const MapRegion &continent : {africa(), asia(), northAmerica(), southAmerica()})
        list.push_back(std::make_unique<WorldPoliticalMap>(continent));
    list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Night, europeAtNight()));
    list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Night, northAmericaAtNight()));
    return list;
}
