// The satellite imagery's area file and logo in the globe resources.
#include "CXmlHereMaps.h"
#include "CXmlParser2.h"
#include "GlobeAttribution.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes the attribution resources into a temporary folder and reads them back the way a consumer
// would: the area file through the XML parser into CXmlHereMaps, the logo through QImage. The
// labels are asked for once over Berlin and once over the Pacific, so a place with several labels
// and a place with a single one are both covered.
TEST(GlobeAttribution, BerlinGetsTheThreeSampleLabels)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(GlobeAttribution::write(QDir(dir.path()), &error)) << error.toStdString();

    SXmlKnot *tree = CXmlParser2::Parse(QDir(dir.path()).filePath(GlobeAttribution::areaFile()).toLocal8Bit().constData());
    ASSERT_NE(tree, nullptr);
    CXmlHereMaps maps;
    maps.ParseXml(tree);
    // The queries below run after the tree is gone, so maps must not depend on its knots once
    // ParseXml has returned.
    CXmlParser2::DeleteKnot(tree);
    std::vector<std::string> berlin;
    maps.FindSchemes(12, 13.40, 52.52, berlin, "normal");
    ASSERT_EQ(berlin.size(), 3u);
    EXPECT_NE(berlin[0].find("Blue Marble"), std::string::npos);
    EXPECT_NE(berlin[1].find("Natural Earth"), std::string::npos);
    EXPECT_NE(berlin[2].find("GeoNames"), std::string::npos);
    std::vector<std::string> pacific;
    maps.FindSchemes(12, -150.0, 0.0, pacific, "normal");
    EXPECT_EQ(pacific.size(), 1u);

    const QImage logo(QDir(dir.path()).filePath(GlobeAttribution::logoFile()));
    EXPECT_EQ(logo.size(), QSize(1024, 256));
    EXPECT_TRUE(logo.hasAlphaChannel());
    // A point near the lower right corner of the 1024 x 256 picture must be fully transparent,
    // while one in its left part must carry ink.
    EXPECT_EQ(qAlpha(logo.pixel(1020, 250)), 0);
    EXPECT_GT(qAlpha(logo.pixel(128, 128)), 0);
}

} // namespace
