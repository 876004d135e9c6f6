#include "SampleAtlas.h"

#include "GermanyMap.h"
#include "WorldImageryMap.h"
#include "WorldPoliticalMap.h"

std::vector<std::unique_ptr<SampleMap>> SampleAtlas::maps()
{
    std::vector<std::unique_ptr<SampleMap>> list;
    list.push_back(std::make_unique<WorldPoliticalMap>());
    list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Day));
    list.push_back(std::make_unique<GermanyMap>());
    list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Night));
    for (int season = 0; season < WorldImageryMap::kSeasons; ++season)
        list.push_back(std::make_unique<WorldImageryMap>(WorldImageryMap::Seasons, season));
    return list;
}
