// Map thumbnails: the RGBA picture read from the product's thumbnail folder, its colours in
// the right channels, its transparent border cropped and the result fitted to 256 pixels.
#include "Map.h"
#include "MapInfoExt.h"
#include "TestCatalogue.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QString kThumbnailMapId = QStringLiteral("570210_012_03_01");

// 512 x 256 pixels, transparent around an opaque area from (16, 8) to (496, 248) whose
// quadrants are red, blue (top), green and white (bottom). The crop keeps the opaque
// area up to, not including, its last column and row: 480 x 240.
bool writeThumbnail(const QString &path)
{
    ZEPH_CGraflibAlpha picture;
    picture.mWidth = 512;
    picture.mHeight = 256;
    picture.mBits = 32;
    picture.mData = new unsigned char[512 * 256 * 4];
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            unsigned char *p = picture.mData + (y * 512 + x) * 4;
            const bool opaque = x >= 16 && x <= 496 && y >= 8 && y <= 248;
            const bool right = x >= 256;
            const bool bottom = y >= 128;
            // Red, green, blue in file order: red | blue over green | white.
            p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
            p[1] = bottom ? 255 : 0;
            p[2] = right ? 255 : 0;
            p[3] = opaque ? 255 : 0;
        }
    }
    QDir().mkpath(QFileInfo(path).path());
    return picture.Write(QFile::encodeName(path).constData());
}

bool near(QRgb pixel, int r, int g, int b)
{
    return std::abs(qRed(pixel) - r) < 24 && std::abs(qGreen(pixel) - g) < 24 && std::abs(qBlue(pixel) - b) < 24
        && qAlpha(pixel) == 255;
}

TEST(MapThumbnail, CroppedFittedAndInTheRightColours)
{
    TestCatalogue catalogue;
    catalogue.add(kThumbnailMapId);
    ASSERT_TRUE(writeThumbnail(Map::thumbnailFile(kThumbnailMapId)));
    EXPECT_EQ(Map::thumbnailFile(kThumbnailMapId),
              QDir::toNativeSeparators(catalogue.thumbnailFolder() + "/T_" + kThumbnailMapId + ".ialpha"));

    const Map map(kThumbnailMapId);
    EXPECT_TRUE(map.hasThumbnail());
    const QPixmap pixmap = map.thumbnail();
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(256, 128));

    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // The corners are opaque: the transparent border is gone.
    for (const QPoint &corner : {QPoint(0, 0), QPoint(255, 0), QPoint(0, 127), QPoint(255, 127)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 255) << corner.x() << "," << corner.y();
    EXPECT_TRUE(near(image.pixel(20, 20), 255, 0, 0)) << std::hex << image.pixel(20, 20);
    EXPECT_TRUE(near(image.pixel(236, 20), 0, 0, 255)) << std::hex << image.pixel(236, 20);
    EXPECT_TRUE(near(image.pixel(20, 108), 0, 255, 0)) << std::hex << image.pixel(20, 108);
    EXPECT_TRUE(near(image.pixel(236, 108), 255, 255, 255)) << std::hex << image.pixel(236, 108);
}

TEST(MapThumbnail, MissingOrDamagedFileGivesANullPixmap)
{
    TestCatalogue catalogue;
    catalogue.add(kThumbnailMapId);
    const Map unbound;
    EXPECT_EQ(unbound.mapId(), "default");
    EXPECT_FALSE(unbound.hasThumbnail());
    EXPECT_TRUE(unbound.thumbnail().isNull());

    const Map map(kThumbnailMapId);
    EXPECT_TRUE(map.thumbnail().isNull());
    ASSERT_TRUE(TestCatalogue::writeText(Map::thumbnailFile(kThumbnailMapId), "IALP but nothing else"));
    EXPECT_TRUE(map.hasThumbnail());
    EXPECT_TRUE(map.thumbnail().isNull());
}

TEST(MapThumbnail, NoRunningProductNoFile)
{
    EXPECT_EQ(Map::thumbnailFile(kThumbnailMapId), "");
    EXPECT_TRUE(Map().thumbnail().isNull());
}

} // namespace
