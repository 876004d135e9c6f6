// Tiles of the sample data made from the installed globe data.
#include "CTileMaker.h"

#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class TileMaker : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sMaker = new CTileMaker;
        sLoaded = sMaker->Load(QStringLiteral("/usr/share/marble/data"), &sError);
    }
    static void TearDownTestSuite() { delete sMaker; }
    void SetUp() override { ASSERT_TRUE(sLoaded) << sError.toStdString(); }

    static QByteArray Make(int source, int level, int x, int y, QByteArray *type = nullptr)
    {
        QByteArray body;
        QByteArray contentType;
        EXPECT_TRUE(sMaker->Make(source, level, x, y, &body, &contentType)) << source;
        if (type)
            *type = contentType;
        return body;
    }

    static inline CTileMaker *sMaker = nullptr;
    static inline bool sLoaded = false;
    static inline QString sError;
};

TEST_F(TileMaker, ImageryIsJfifJpegOfTheTileSize)
{
    for (int source : {0, 1}) {
        QByteArray type;
        const QByteArray jpeg = Make(source, 8, 137, 83, &type);
        EXPECT_EQ(type, "image/jpeg");
        EXPECT_TRUE(jpeg.startsWith(QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12))) << source;
        const QImage image = QImage::fromData(jpeg, "JPEG");
        EXPECT_EQ(image.size(), QSize(256, 256));
    }
    // Berlin's tile is land, a tile of the open Atlantic water: the water is bluer.
    const QImage land = QImage::fromData(Make(0, 8, 137, 83), "JPEG");
    const QImage sea = QImage::fromData(Make(0, 8, 100, 90), "JPEG");
    const QRgb l = land.pixel(128, 128);
    const QRgb s = sea.pixel(128, 128);
    EXPECT_GT(qBlue(s) - qRed(s), qBlue(l) - qRed(l));
}

// Source 1 shows the physical map once it is given: a map red west of Greenwich and green
// east of it puts red into a tile of the Atlantic and green into Berlin's tile.
TEST(TileMakerPhysicalMap, SourceOneResamplesTheGivenMap)
{
    QImage map(360, 180, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            map.setPixel(x, y, x < 180 ? qRgb(220, 0, 0) : qRgb(0, 220, 0));
    CTileMaker maker;
    maker.SetPhysicalMap(map);
    QByteArray body;
    QByteArray type;
    ASSERT_TRUE(maker.Make(1, 8, 137, 83, &body, &type));
    EXPECT_EQ(type, "image/jpeg");
    EXPECT_TRUE(body.startsWith(QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12)));
    const QRgb east = QImage::fromData(body, "JPEG").pixel(128, 128);
    EXPECT_GT(qGreen(east), 180);
    EXPECT_LT(qRed(east), 60);
    ASSERT_TRUE(maker.Make(1, 8, 100, 90, &body, &type));
    const QRgb west = QImage::fromData(body, "JPEG").pixel(128, 128);
    EXPECT_GT(qRed(west), 180);
    EXPECT_LT(qGreen(west), 60);
    // Without a day texture, source 0 has nothing to show.
    EXPECT_FALSE(maker.Make(0, 8, 137, 83, &body, &type));
}

TEST_F(TileMaker, HeightsAre256LittleEndianMetres)
{
    QByteArray type;
    const QByteArray alps = Make(2, 7, 67, 45, &type);  // the Alps near 46.5 N, 9 E
    EXPECT_EQ(type, "application/3dravave");
    ASSERT_EQ(alps.size(), 512);
    int highest = -100000;
    for (int i = 0; i < 256; ++i)
        highest = std::max<int>(highest, qFromLittleEndian<qint16>(alps.constData() + 2 * i));
    EXPECT_GT(highest, 1500);
    const QByteArray ocean = Make(2, 7, 40, 50);
    int oceanHighest = -100000;
    for (int i = 0; i < 256; ++i)
        oceanHighest = std::max<int>(oceanHighest, qFromLittleEndian<qint16>(ocean.constData() + 2 * i));
    EXPECT_LE(oceanHighest, 0);
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(TileMakerBorders, BordersAreDrawnOnlyWhereTheyRun)
{
    CTileMaker maker;
    // One border along 52.5 N from 13 to 14 E (through Berlin's tile at level 8) and one
    // along the meridian 13.5 E.
    maker.SetBorders({{QPointF(13.0, 52.5), QPointF(14.0, 52.5)}, {QPointF(13.5, 52.0), QPointF(13.5, 53.0)}});
    QByteArray body;
    QByteArray type;
    ASSERT_TRUE(maker.Make(5, 8, 137, 83, &body, &type));
    EXPECT_EQ(type, "image/png");
    const QImage berlin = QImage::fromData(body, "PNG");
    EXPECT_GT(opaquePixels(berlin), 256);
    ASSERT_TRUE(maker.Make(5, 8, 100, 90, &body, &type));
    EXPECT_EQ(opaquePixels(QImage::fromData(body, "PNG")), 0);
    // The road layer stays empty even where borders run.
    ASSERT_TRUE(maker.Make(3, 8, 137, 83, &body, &type));
    EXPECT_EQ(opaquePixels(QImage::fromData(body, "PNG")), 0);
}

TEST_F(TileMaker, LineLayersAreTransparentAndEveryTileRepeats)
{
    for (int source : {3, 4, 5, 6}) {
        QByteArray type;
        const QImage image = QImage::fromData(Make(source, 5, 17, 10, &type), "PNG");
        EXPECT_EQ(type, "image/png");
        ASSERT_EQ(image.size(), QSize(256, 256));
        EXPECT_EQ(qAlpha(image.pixel(100, 100)), 0);
    }
    CTileMaker second;
    QString error;
    ASSERT_TRUE(second.Load(QStringLiteral("/usr/share/marble/data"), &error));
    for (int source = 0; source <= 6; ++source) {
        QByteArray body;
        QByteArray type;
        ASSERT_TRUE(second.Make(source, 6, 33, 21, &body, &type));
        EXPECT_EQ(body, Make(source, 6, 33, 21)) << source;
    }
    QByteArray body;
    QByteArray type;
    EXPECT_FALSE(sMaker->Make(7, 1, 0, 0, &body, &type));
    EXPECT_FALSE(sMaker->Make(1, 2, 4, 0, &body, &type));
    EXPECT_FALSE(sMaker->Make(1, 2, 0, -1, &body, &type));
}

} // namespace
