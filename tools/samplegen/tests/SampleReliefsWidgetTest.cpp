// The relief files of a small sample run, read back by the relief view's own reader.
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "ReliefMapSegment.h"
#include "SampleInputs.h"
#include "SampleLayout.h"
#include "SampleReliefs.h"
#include "VLMapManager.h"

#include "SmallSampleTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Checks the generator's relief files from two sides: the fixture tests read the files under
// root(), while the plain tests call the writer themselves into temporary folders. ReadRelief runs
// a file through CMapSegment, so sizes and heights are judged after the reader's own processing,
// not as stored. The order of SampleReliefs::mapIds() links the tests: index 0 is Germany, 1 the
// day and 2 the night picture of the world. Tests that use ReadRelief assert a result of 0 before
// they look at the segment.
constexpr int kReliefFile = 22;

// One relief file read into a segment; the pixels are freed with the reader.
struct ReadRelief
{
    explicit ReadRelief(const QString &path) { result = segment.ReadMapSegment(path.toStdString()); }
    ~ReadRelief()
    {
        delete[] segment.mTexture->mData;
        delete[] segment.mProfile->mData;
    }
    // Samples are two bytes wide and lie row by row, so in a profile 128 wide, x 12 and y 5 start
    // at byte (5 * 128 + 12) * 2 = 1304. The memcpy reads them whatever the alignment of the byte
    // buffer. There is no range check: x and y must lie inside the profile.
    int16_t sample(int x, int y) const
    {
        int16_t v;
        std::memcpy(&v, segment.mProfile->mData + (std::size_t(y) * segment.mProfile->mWidth + x) * 2, 2);
        return v;
    }
    // The highest sample of the rows from `first` to before `last`.
    int highest(int first, int last) const
    {
        // The lowest int16_t, so the first sample replaces it even below sea level; an empty range
        // of rows returns it unchanged.
        int top = -32768;
        for (int y = first; y < last; ++y)
            for (int x = 0; x < segment.mProfile->mWidth; ++x)
                top = std::max(top, int(sample(x, y)));
        return top;
    }

    NMap3D::CMapSegment segment;
    // Non-zero, because 0 is what the tests take as success.
    int result = 1;
};

class SampleReliefs_ : public SmallSampleTest
{
protected:
    QString reliefPath(const QString &mapId) const { return SampleLayout(root()).mapFile(mapId, kReliefFile); }
};

TEST_F(SampleReliefs_, GermanyReadsBackWithTheAlpsInTheSouth)
{
    const QStringList ids = SampleReliefs::mapIds();
    ReadRelief germany(reliefPath(ids.at(0)));
    ASSERT_EQ(germany.result, 0);
    const SLatLonBox &box = germany.segment.mLatLonBox;
    // The box is held in radians, hence the conversion from degrees.
    EXPECT_NEAR(box.mNorth, 55.5 * M_PI / 180, 1e-12);
    EXPECT_NEAR(box.mSouth, 47.0 * M_PI / 180, 1e-12);
    EXPECT_NEAR(box.mEast, 15.5 * M_PI / 180, 1e-12);
    EXPECT_NEAR(box.mWest, 5.5 * M_PI / 180, 1e-12);
    EXPECT_EQ(germany.segment.mNSmooth, 3);
    EXPECT_TRUE(germany.segment.mSeaLevel[0]);
    EXPECT_EQ(germany.segment.mGrafType, 1);
    EXPECT_EQ(germany.segment.mProfType, 3);
    EXPECT_EQ(germany.segment.mTexture->mWidth, 128);
    const int h = germany.segment.mProfile->mHeight;
    const int w = germany.segment.mProfile->mWidth;
    EXPECT_EQ(w, 128);
    // The Alps in the southern tenth stand higher than anything in the northern half.
    const int south = germany.highest(h - h / 10, h);
    // The division rounds down: of 136 rows, the southern tenth would be rows 123 to 135.
    EXPECT_GT(south, 1500);
    EXPECT_GT(south, 2 * germany.highest(0, h / 2));
    // The North Sea at 54.5 N, 6.5 E.
    const int x = int((6.5 - 5.5) / 10 * w);
    // Rows run from north to south, so y grows with the distance from the northern edge, 8.5
    // degrees being the height of the box. With a width of 128, x is int(12.8) = 12; a height of
    // 100 would give y = int(11.76) = 11.
    const int y = int((55.5 - 54.5) / 8.5 * h);
    EXPECT_EQ(germany.sample(x, y), 0);
}

TEST_F(SampleReliefs_, TheWorldPairSharesItsProfile)
{
    const QStringList ids = SampleReliefs::mapIds();
    ReadRelief day(reliefPath(ids.at(1)));
    ReadRelief night(reliefPath(ids.at(2)));
    ASSERT_EQ(day.result, 0);
    ASSERT_EQ(night.result, 0);
    EXPECT_NEAR(day.segment.mLatLonBox.mWest, -M_PI, 1e-12);
    EXPECT_NEAR(day.segment.mLatLonBox.mNorth, M_PI / 2, 1e-12);
    EXPECT_NE(day.segment.mProfType, 3);
    const std::size_t bytes = std::size_t(day.segment.mProfile->DataSize());
    // Has to stop the test on a mismatch, since memcmp would otherwise read past the end of the
    // shorter profile.
    ASSERT_EQ(bytes, std::size_t(night.segment.mProfile->DataSize()));
    EXPECT_EQ(std::memcmp(day.segment.mProfile->mData, night.segment.mProfile->mData, bytes), 0);
    const std::size_t pictureBytes = std::size_t(day.segment.mTexture->DataSize());
    ASSERT_EQ(pictureBytes, std::size_t(night.segment.mTexture->DataSize()));
    // Equal sizes but different bytes: the pair shares its heights, yet each map must have its own
    // picture.
    EXPECT_NE(std::memcmp(day.segment.mTexture->mData, night.segment.mTexture->mData, pictureBytes), 0);
    // Somewhere on the earth the land rises above 3,000 m.
    EXPECT_GT(day.highest(0, day.segment.mProfile->mHeight), 3000);
}

TEST_F(SampleReliefs_, TheCatalogueMarksTheMapsWithReliefs)
{
    ProduktFileStructure files;
    VLMapManager manager;
    ASSERT_TRUE(loadCatalogue(&files, &manager));
    for (const QString &id : SampleReliefs::mapIds()) {
        // The flag and the file are checked together, because a marked map without its file, or a
        // file without the mark, would both be wrong.
        const MapInfoExt *entry = manager.mapInfoExt(id);
        ASSERT_NE(entry, nullptr) << id.toStdString();
        EXPECT_TRUE(entry->flag(MapHas3D)) << id.toStdString();
        EXPECT_TRUE(QFile::exists(files.mapFilePath(id, kReliefFile))) << id.toStdString();
    }
    // The counter-check: without it, a catalogue that set the flag on each map would pass.
    EXPECT_FALSE(manager.mapInfoExt(QStringLiteral("570310_010_01_01"))->flag(MapHas3D));
}

TEST(SampleReliefsWriter, TwoRunsGiveTheSameBytes)
{
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
    QTemporaryDir first, second;
    QString error;
    // The third argument selects the small files; FullSizeFiles passes false.
    ASSERT_TRUE(SampleReliefs::write(SampleLayout(first.path()), inputs, true, &error)) << error.toStdString();
    ASSERT_TRUE(SampleReliefs::write(SampleLayout(second.path()), inputs, true, &error)) << error.toStdString();
    for (const QString &id : SampleReliefs::mapIds()) {
        QFile a(SampleLayout(first.path()).mapFile(id, kReliefFile));
        QFile b(SampleLayout(second.path()).mapFile(id, kReliefFile));
        // Both opens must be asserted: two files that failed to open would each read as empty and
        // compare equal.
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll()) << id.toStdString();
    }
    EXPECT_EQ(SampleReliefs::metres(97), 0);
    EXPECT_EQ(SampleReliefs::metres(40), 0);
    EXPECT_EQ(SampleReliefs::metres(255), 8837);
    // Shows that the height curve is not a straight line. The value 137 is 40 of the 158 steps
    // from 97 to 255; a line would give about 2237 m, whereas squaring the fraction gives 8837 *
    // (40 / 158)² = 566. Values below 97 stay at 0 instead of going negative.
    EXPECT_EQ(SampleReliefs::metres(137), 566);
}

} // namespace

namespace {

TEST(SampleReliefsWriter, FullSizeFiles)
{
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
    QTemporaryDir folder;
    QString error;
    ASSERT_TRUE(SampleReliefs::write(SampleLayout(folder.path()), inputs, false, &error)) << error.toStdString();
    const QStringList ids = SampleReliefs::mapIds();
    ReadRelief germany(SampleLayout(folder.path()).mapFile(ids.at(0), kReliefFile));
    ASSERT_EQ(germany.result, 0);
    EXPECT_EQ(germany.segment.mTexture->mWidth, 1024);
    // 320 x 272 in the file, halved once by the reader.
    EXPECT_EQ(germany.segment.mProfile->mWidth, 160);
    // The stored 320 x 272 samples cover 10 by 8.5 degrees, which is 32 per degree both ways, and
    // 16 after the halving.
    EXPECT_EQ(germany.segment.mProfile->mHeight, 136);
    ReadRelief world(SampleLayout(folder.path()).mapFile(ids.at(2), kReliefFile));
    ASSERT_EQ(world.result, 0);
    EXPECT_EQ(world.segment.mTexture->mWidth, 2048);
    EXPECT_EQ(world.segment.mProfile->mWidth, 512);
    // Twice as wide as high, like the 360 by 180 degrees of the world.
    EXPECT_EQ(world.segment.mProfile->mHeight, 256);
}

} // namespace
