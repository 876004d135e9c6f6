// The map-data service's files of the sample's draped map: its segment list and segments,
// run through the globe engine as they arrive from the server, stored per map and drawn
// again from disk.
#include "CG3D_Engine.h"
#include "CG3D_VelmoraMap.h"
#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "CMapSegment.h"
#include "CSegmentList.h"
#include "GlobeDrapes.h"
#include "GlobeServerMapData.h"
#include "GlTestContext.h"
#include "GlobeServerPlaces.h"
#include "RavaveViewFlags.h"
#include "SmallSampleTest.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>
#include <deque>
#include <memory>
#include <sstream>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using GlobeServerMapDataGl = SmallSampleFixture<GlTestContext>;

TEST_F(GlobeServerMapDataGl, TheDrapedMapArrivesInSegmentsAndIsDrawnFromDisk)
{
    // The draped map under the name the map-XML answers give it.
    const QString id = GlobeServerMapData::mapName(GlobeDrapes::mapIds().first());
    EXPECT_EQ(id, QStringLiteral("570310_020_1"));
    const QString folder = GlobeServerMapData::mapFolder(GlobeServerPlaces::folder(root()), id);
    EXPECT_TRUE(folder.endsWith(QStringLiteral("server/mapdata/570310/") + id));
    const QByteArray text = ReadAll(folder + "/" + id + ".txt");
    ASSERT_FALSE(text.isEmpty());
    std::istringstream in(text.toStdString());
    CSegmentList list;
    list.Read(in);
    ASSERT_GT(list.mFiles.size(), 1u) << "a 1024-pixel drape is cut into pieces";
    EXPECT_EQ(list.mDate, GlobeServerMapData::kListDate);
    ASSERT_EQ(list.mRegions.size(), 1u);
    ASSERT_TRUE(list.mHasFlyTo);
    const SLatLonBox region = list.mRegions[0];
    EXPECT_NEAR(list.mFlyLongitude, (region.mEast + region.mWest) / 2, 1e-5);
    EXPECT_NEAR(list.mFlyLatitude, (region.mNorth + region.mSouth) / 2, 1e-5);

    // The legend picture beside them: one row of symbol and text per legend line.
    const QImage legend(folder + "/legende.jpg");
    ASSERT_FALSE(legend.isNull());
    EXPECT_EQ(legend.width(), 360);
    EXPECT_GT(legend.height(), 16 + 30 * 3);
    EXPECT_EQ((legend.height() - 16) % 30, 0);
    EXPECT_FALSE(QFile::exists(GlobeServerMapData::mapFolder(GlobeServerPlaces::folder(root()), "570310_012_1a")))
        << "only draped maps";

    // Each segment: at most 512 x 512 and inside the region.
    for (const std::string &name : list.mFiles) {
        SCOPED_TRACE(name);
        CMapSegment segment;
        CGraflibJpeg graphics;
        CGraflibTga alpha;
        CGraflibTga profile;
        const QByteArray path = QFile::encodeName(folder + "/" + QString::fromStdString(name));
        ASSERT_TRUE(segment.ReadMapSegment(path.constData(), 0, &graphics, &alpha, &profile));
        EXPECT_LE(graphics.mWidth, GlobeServerMapData::kMaxSide);
        EXPECT_LE(graphics.mHeight, GlobeServerMapData::kMaxSide);
        EXPECT_EQ(alpha.mWidth, graphics.mWidth);
        EXPECT_GE(segment.mBox.mWest * kDegreesPerRadian, region.mWest - 1e-6);
        EXPECT_LE(segment.mBox.mEast * kDegreesPerRadian, region.mEast + 1e-6);
        EXPECT_GE(segment.mBox.mSouth * kDegreesPerRadian, region.mSouth - 1e-6);
        EXPECT_LE(segment.mBox.mNorth * kDegreesPerRadian, region.mNorth + 1e-6);
        graphics.DeleteData();
        alpha.DeleteData();
        profile.DeleteData();
    }

    // As the engine receives them: the list, then every segment; the same list again keeps
    // the package and draws the whole map from disk.
    QTemporaryDir maps;
    auto engine = std::make_unique<CG3D_Engine>();
    engine->mPaths.mVelmoraMapsDir = maps.path().toStdString();
    engine->SetFlag(EG3D_FLAG_FLYTOMAP, true);
    std::deque<std::string> files;
    ASSERT_TRUE(engine->ParseSeglist(id.toStdString(), text.constData(), unsigned(text.size()), &files));
    EXPECT_NEAR(engine->mFly.mTargetLong, list.mFlyLongitude, 1e-6);
    EXPECT_NEAR(engine->mFly.mTargetLati, list.mFlyLatitude, 1e-6);
    for (const std::string &name : files) {
        const QByteArray segment = ReadAll(folder + "/" + QString::fromStdString(name));
        EXPECT_TRUE(engine->ParseMapSegment(segment.constData(), unsigned(segment.size()), name)) << name;
    }
    EXPECT_FALSE(engine->ParseSeglist(id.toStdString(), text.constData(), unsigned(text.size()), &files));
    engine->SetActDocument(0);
    std::deque<std::string> missing;
    engine->TestSeglist(std::deque<std::string>(list.mFiles.begin(), list.mFiles.end()), &missing);
    EXPECT_TRUE(missing.empty());
    CG3D_VelmoraMap &slot = *engine->mVelmoraMap[0];
    ASSERT_EQ(slot.mPatches.size(), list.mFiles.size());
    slot.GetLatLonBox();
    // The union of the patches is the region (the union keeps north as the lower value).
    EXPECT_NEAR(std::min(slot.mBox.mNorth, slot.mBox.mSouth) * kDegreesPerRadian, region.mSouth, 1e-4);
    EXPECT_NEAR(std::max(slot.mBox.mNorth, slot.mBox.mSouth) * kDegreesPerRadian, region.mNorth, 1e-4);
    EXPECT_NEAR(slot.mBox.mWest * kDegreesPerRadian, region.mWest, 1e-4);
    EXPECT_NEAR(slot.mBox.mEast * kDegreesPerRadian, region.mEast, 1e-4);
    engine.reset();
}

} // namespace
