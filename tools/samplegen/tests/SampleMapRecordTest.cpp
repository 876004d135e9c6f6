// The maps of a small sample run, bound through the atlas program's own map record: sizes
// from the picture containers, reference sizes and scales from the description files.
#include "GermanyMap.h"
#include "Map.h"
#include "MapCatalogue.h"
#include "MapDescriptionFile.h"
#include "MapInfoExt.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "VLMapManager.h"

#include "SmallSampleTest.h"
#include <QLineF>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The sample maps as catalogue entries with the paths the product gives their files.
class SampleCatalogue : public MapCatalogue
{
public:
    explicit SampleCatalogue(const SampleLayout &layout)
    {
        for (const auto &map : SampleAtlas::maps()) {
            auto entry = std::make_unique<MapInfoExt>();
            entry->digiId = entry->id = map->id();
            entry->idxFile = layout.mapFile(map->id(), 24);
            entry->iniFile = layout.mapFile(map->id(), 25);
            entry->layerPath = layout.mapFile(map->id(), 26);
            entry->legendePath = layout.mapFile(map->id(), 27);
            mEntries[map->id()] = std::move(entry);
        }
        MapCatalogue::install(this);
    }
    ~SampleCatalogue() override { MapCatalogue::install(nullptr); }

    MapInfoExt *mapInfoExt(const QString &id) override
    {
        auto found = mEntries.find(id.section(QLatin1Char('#'), 0, 0));
        return found == mEntries.end() ? nullptr : found->second.get();
    }
    QString thumbnailFolder() const override { return QString(); }

private:
    std::map<QString, std::unique_ptr<MapInfoExt>> mEntries;
};

class SampleMapRecord : public SmallSampleTest
{
};

TEST_F(SampleMapRecord, EveryMapHasSizeReferenceAndScale)
{
    const SampleLayout layout(root());
    SampleCatalogue catalogue(layout);
    for (const auto &sample : SampleAtlas::maps()) {
        const QSize size = sample->size(true);
        const Map map(sample->id());
        EXPECT_EQ(map.mapId(), sample->id());
        EXPECT_TRUE(map.mapExists());
        EXPECT_EQ(map.dimension(), size);
        EXPECT_EQ(map.refDimension(), size / 2);
        EXPECT_TRUE(map.hasMassstab());
        EXPECT_EQ(map.scale().first, float(sample->scaleKm()));
        EXPECT_GT(map.scale().second, 0);
    }
}

// The latitude where the central meridian crosses the middle row of the picture.
double centreLatitude(const LambertConformalConic &projection, double lon, double middleRow)
{
    double south = 40;
    double north = 60;
    for (int i = 0; i < 60; ++i) {
        const double middle = (south + north) / 2;
        (projection.toPixel(lon, middle).y() > middleRow ? south : north) = middle;
    }
    return (south + north) / 2;
}

TEST_F(SampleMapRecord, GermanyScaleMatchesItsProjectionAtTheCentre)
{
    const SampleLayout layout(root());
    SampleCatalogue catalogue(layout);
    GermanyMap germany;
    const QSize size = germany.size(true);
    const LambertConformalConic projection = GermanyMap::projection(size);

    // The picture's middle column is the conic's central meridian; measure a kilometre
    // east and west along the parallel through the centre.
    const double lon = LambertConformalConic::germany().centralMeridian;
    ASSERT_NEAR(projection.toPixel(lon, 51).x(), size.width() / 2.0, 0.5);
    const double lat = centreLatitude(projection, lon, size.height() / 2.0);
    const double oneKmInDegrees = 1.0 / (6371.0 * std::cos(lat * M_PI / 180.0)) * 180.0 / M_PI;
    const double pixelsPer2Km =
        QLineF(projection.toPixel(lon - oneKmInDegrees, lat), projection.toPixel(lon + oneKmInDegrees, lat)).length();
    const double expected = 2000.0 / pixelsPer2Km;

    const Map map(germany.id());
    EXPECT_NEAR(map.onePixelToMeter(), expected, expected * 0.01);
}

} // namespace

TEST_F(SampleMapRecord, EveryMapNamesItsVersion)
{
    const SampleLayout layout(root());
    for (const auto &sample : SampleAtlas::maps())
        EXPECT_EQ(VLMapManager::versionLine(layout.mapFile(sample->id(), 25)),
                  QStringLiteral("VERSION\t") + MapDescriptionFile::version())
            << sample->id().toStdString();
}
