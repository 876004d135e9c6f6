// The day picture's strip without data south of 55° S takes the ocean of its latitude;
// dark ocean with data and everything further north are left alone.
#include "OceanGapFill.h"
#include "SampleInputs.h"

#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QRgb kOcean = qRgb(10, 60, 120);
const QRgb kIce = qRgb(240, 246, 250);
const QRgb kGap = qRgb(1, 0, 18);
const QRgb kDeepOcean = qRgb(0, 0, 40);

TEST(OceanGapFill, GapPixels)
{
    EXPECT_TRUE(OceanGapFill::isGap(kGap));
    EXPECT_TRUE(OceanGapFill::isGap(qRgb(0, 0, 0)));
    EXPECT_FALSE(OceanGapFill::isGap(kDeepOcean));
    EXPECT_FALSE(OceanGapFill::isGap(kOcean));
    EXPECT_FALSE(OceanGapFill::isGap(qRgb(20, 0, 10)));
}

TEST(OceanGapFill, StripsTakeTheOceanOfTheirLatitude)
{
    // Two columns: column 0 holds the row's ocean with data, column 1 the gap.
    QImage picture(2, 36, QImage::Format_RGB32);
    picture.fill(kOcean);
    const QRgb lighter = qRgb(30, 90, 160);
    picture.setPixel(0, 30, lighter);
    picture.setPixel(1, 30, kGap);
    picture.setPixel(0, 31, kIce); // a row without ocean takes the row above's
    picture.setPixel(1, 31, kGap);
    picture.setPixel(0, 20, kOcean); // north of 55° S black stays: row 20 spans 10° to 15° S
    picture.setPixel(1, 20, kGap);
    picture.setPixel(0, 32, kDeepOcean); // dark ocean with data stays
    OceanGapFill::fill(&picture);
    EXPECT_EQ(picture.pixel(1, 30), lighter);
    EXPECT_EQ(picture.pixel(1, 31), lighter);
    EXPECT_EQ(picture.pixel(0, 31), kIce);
    EXPECT_EQ(picture.pixel(1, 20), kGap);
    EXPECT_EQ(picture.pixel(0, 32), kDeepOcean);
}

// The installed day picture has the strip: along 60° S, from 75° W to 100° E, its ocean is
// almost black. After the fill it is clearly bluer, like the ocean of its latitude.
TEST(OceanGapFill, TheDayPictureLosesItsDarkBandAlongAntarctica)
{
    const QString path =
        SampleInputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString()).dayTexture();
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "no day picture at " << path.toStdString();
    QImage picture = QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    const auto column = [&](double longitude) { return int((longitude + 180) / 360 * picture.width()); };
    const int row = int((90.0 + 60.0) / 180 * picture.height());
    auto meanBlue = [&] {
        double sum = 0;
        int count = 0;
        for (int x = column(-75); x < column(100); ++x, ++count)
            sum += qBlue(picture.pixel(x, row));
        return sum / count;
    };
    const double before = meanBlue();
    OceanGapFill::fill(&picture);
    const double after = meanBlue();
    EXPECT_LT(before, 40) << "the picture has no dark band any more";
    EXPECT_GT(after, before + 15) << "before " << before << " after " << after;
}

} // namespace
