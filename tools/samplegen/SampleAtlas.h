#pragma once

#include "MapRegion.h"
#include "SampleMap.h"

#include <memory>
#include <vector>

// The sample atlas product: its atlas id and its maps.
class SampleAtlas
{
public:
    static QString atlasId() { return QStringLiteral("570310"); }
    // The product's title in the product list and on its cover.
    static QString productTitle() { return QStringLiteral("Velmora Weltatlas"); }
    // Raised whenever the generated files change, so that old sample data gets rebuilt.
    static int contentVersion() { return 73; }

    // The world maps, Germany in two frames, Europe political and physical, the political
    // maps of the other continents and two regions at night, in page order within each
    // map-index category, the categories in the order of their first map.
    static std::vector<std::unique_ptr<SampleMap>> maps();

    // The regions cut from the world maps.
    static MapRegion europe();
    static MapRegion physicalEurope();
    static MapRegion africa();
    static MapRegion asia();
    static MapRegion northAmerica();
    static MapRegion southAmerica();
    static MapRegion europeAtNight();
    static MapRegion northAmericaAtNight();
};
