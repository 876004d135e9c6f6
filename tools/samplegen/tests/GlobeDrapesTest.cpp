// The globe's files of the sample product: the draped Germany map as a map segment and as
// a map-cache document, read back with the globe's own readers.
#include "CFileCache.h"
#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "CMapSegment.h"
#include "GlobeDrapes.h"
#include "SmallSampleTest.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

using GlobeDrapesTest = SmallSampleTest;

TEST_F(GlobeDrapesTest, GermanyIsASegmentWithItsMask)
{
    const QString id = GlobeDrapes::mapIds().first();
    const QString path = GlobeDrapes::folder(root()) + "/velmoramaps/" + id + ".g3dmap";
    CMapSegment segment;
    CGraflibJpeg graphics;
    CGraflibTga alpha;
    CGraflibJpeg profile;
    ASSERT_TRUE(segment.ReadMapSegment(path.toLocal8Bit().constData(), 0, &graphics, &alpha, &profile));
    // The box of the whole map frame: Germany and a margin of its neighbours.
    EXPECT_LT(segment.mBox.mWest * kDegreesPerRadian, 5.9);
    EXPECT_GT(segment.mBox.mWest * kDegreesPerRadian, -5.0);
    EXPECT_GT(segment.mBox.mEast * kDegreesPerRadian, 15.0);
    EXPECT_LT(segment.mBox.mEast * kDegreesPerRadian, 25.0);
    EXPECT_LT(segment.mBox.mSouth * kDegreesPerRadian, 47.3);
    EXPECT_GT(segment.mBox.mSouth * kDegreesPerRadian, 40.0);
    EXPECT_GT(segment.mBox.mNorth * kDegreesPerRadian, 55.0);
    EXPECT_LT(segment.mBox.mNorth * kDegreesPerRadian, 60.0);
    EXPECT_EQ(graphics.mWidth, 1024);
    EXPECT_EQ(alpha.mWidth, graphics.mWidth);
    EXPECT_EQ(alpha.mHeight, graphics.mHeight);
    ASSERT_NE(alpha.mData, nullptr);
    // Transparent in the corners outside the conic map, opaque in the middle.
    const int w = alpha.mWidth, h = alpha.mHeight;
    EXPECT_EQ(alpha.mData[0] == 0 || alpha.mData[w - 1] == 0 || alpha.mData[(h - 1) * w] == 0, true);
    EXPECT_EQ(alpha.mData[(h / 2) * w + w / 2], 255);
    EXPECT_GT(segment.mBox.mMaxAlt, 1000.0);
    delete[] graphics.mData;
    graphics.mData = nullptr;
    delete[] alpha.mData;
    alpha.mData = nullptr;
}

TEST_F(GlobeDrapesTest, GermanyIsAMapDocumentWithItsRelief)
{
    const QString id = GlobeDrapes::mapIds().first();
    const QString path = GlobeDrapes::folder(root()) + "/mapdocuments/" + id + ".dmap";
    QTemporaryDir cacheFolder;
    CFileCache cache;
    cache.Init(cacheFolder.filePath("mapcache.idx").toLocal8Bit().constData());
    const int index = cache.AddFile(path.toLocal8Bit().constData());
    ASSERT_GE(index, 0);
    char *header = cache.GetBytes(index, 76);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(std::memcmp(header, "DMAP", 4), 0);
    int32_t sizes[3];
    std::memcpy(sizes, header + 64, sizeof sizes);
    delete[] header;

    CDataRect picture;
    ASSERT_TRUE(cache.GetJpegFileIndex(&picture, 76, sizes[0]));
    EXPECT_EQ(picture.mWidth, 1024);
    delete[] picture.mData;
    SFileReadInfo profileInfo;
    profileInfo.mFilePosition = unsigned(76 + sizes[0] + sizes[1]);
    profileInfo.mFileSize = sizes[2];
    CDataRect profile;
    ASSERT_TRUE(cache.GetProfileFileIndex(&profile, &profileInfo));
    EXPECT_EQ(profile.mBits, 16u);
    EXPECT_EQ(sizes[2], 12 + 2 * profile.mWidth * profile.mHeight);
    int16_t highest = -32768;
    for (int i = 0; i < profile.mWidth * profile.mHeight; ++i) {
        int16_t value;
        std::memcpy(&value, profile.mData + 2 * i, 2);
        highest = std::max(highest, value);
    }
    // The Alps lie in the south of the box.
    EXPECT_GT(highest, 1000);
    delete[] profile.mData;
}

} // namespace
