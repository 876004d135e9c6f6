// The globe's physical base texture: tints by height, a light-blue sea, land where the
// country shapes are, north up and -180 degrees at the left edge.
#include "GlobeBaseTextures.h"
#include "SampleInputs.h"
#include "TopoJsonReader.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

TEST(GlobeBaseTextures, TintsRiseFromGreenToWhite)
{
    struct Case {
        int metres;
        QColor colour;
    };
    for (const Case &c : {Case{-50, QColor(96, 160, 96)}, Case{0, QColor(96, 160, 96)},
                         Case{500, QColor(222, 222, 140)}, Case{6000, QColor(236, 236, 236)}})
        EXPECT_EQ(GlobeBaseTextures::tint(c.metres), c.colour) << c.metres;
    // Between two steps the tint is blended.
    const QColor middle = GlobeBaseTextures::tint(100);
    EXPECT_GT(middle.red(), 96);
    EXPECT_LT(middle.red(), 150);
}

TEST(GlobeBaseTextures, PhysicalMapOverTheCountryShapes)
{
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
    if (!QFileInfo::exists(inputs.countries50m()))
        GTEST_SKIP() << "the country shapes are not installed (scripts/bootstrap)";
    TopoJsonReader shapes;
    ASSERT_TRUE(shapes.read(inputs.countries50m())) << shapes.errorString().toStdString();
    // Flat ground everywhere: the lowest tint on land.
    QImage flat(360, 180, QImage::Format_Grayscale8);
    flat.fill(97);
    const QImage map = GlobeBaseTextures::physical(shapes.topology(), flat, QSize(720, 360));
    ASSERT_EQ(map.size(), QSize(720, 360));
    auto at = [&](double lon, double lat) {
        return map.pixelColor(int((lon + 180.0) * 2), int((90.0 - lat) * 2));
    };
    EXPECT_EQ(at(-30, 0), GlobeBaseTextures::sea());        // the Atlantic
    EXPECT_EQ(at(-160, 20), GlobeBaseTextures::sea());      // the Pacific
    EXPECT_EQ(at(24, -3), GlobeBaseTextures::tint(0));      // the Congo basin
    EXPECT_EQ(at(134, -25), GlobeBaseTextures::tint(0));    // Australia
    EXPECT_EQ(at(-60, -10), GlobeBaseTextures::tint(0));    // Brazil
}

} // namespace
