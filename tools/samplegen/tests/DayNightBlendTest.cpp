// The day-night pictures of the dated sample series: the sun's declination on the four
// dates, where it is day and night at noon UTC, and the blend of the two textures.
#include "DayNightBlend.h"
#include "WorldImageryMap.h"

#include <gtest/gtest.h>

TEST(DayNightBlend, DeclinationOnTheFourDates)
{
    // Seasons 0 to 3 are the March equinox, June solstice, September equinox and December
    // solstice. Near an equinox the declination moves about 0.4 degrees a day, so 1.2 allows for
    // roughly three days.
    const struct {
        int season;
        double declination;
    } cases[] = { { 0, 0.0 }, { 1, 23.44 }, { 2, 0.0 }, { 3, -23.44 } };
    for (const auto &c : cases)
        EXPECT_NEAR(DayNightBlend::declination(WorldImageryMap::seasonDayOfYear(c.season)), c.declination, 1.2)
            << WorldImageryMap::seasonLabel(c.season).toStdString();
}

TEST(DayNightBlend, WhereItIsDayAtNoonUtc)
{
    const double june = DayNightBlend::declination(WorldImageryMap::seasonDayOfYear(1));
    const struct {
        const char *place;
        double latitude, longitude, declination;
        double weight;
    } cases[] = {
        { "SubsolarPoint", 0, 0, 0, 1 },        { "Antipode", 0, 180, 0, 0 },
        { "TerminatorAtEquinox", 0, 90, 0, 0.5 }, { "NorthPoleInJune", 89, 180, june, 1 },
        { "SouthPoleInJune", -89, 0, june, 0 },   { "BerlinAtNoon", 52.5, 13.4, june, 1 },
    };
    // At noon UTC the sun stands over longitude 0. An elevation of 0 lies halfway through the
    // twilight band and gives 0.5. At 89 degrees north in June the sun stays about 22 degrees up
    // even on the midnight side, so the weight is 1.
    for (const auto &c : cases)
        EXPECT_NEAR(DayNightBlend::dayWeight(DayNightBlend::solarElevation(c.latitude, c.longitude, c.declination)),
                    c.weight, 1e-6)
            << c.place;
    // The twilight band runs from -6 to +6 degrees of elevation.
    EXPECT_EQ(DayNightBlend::dayWeight(-6.0), 0.0);
    EXPECT_EQ(DayNightBlend::dayWeight(6.0), 1.0);
    // A hard switch from night to day at the horizon would fail these two checks.
    EXPECT_GT(DayNightBlend::dayWeight(-2.0), 0.0);
    EXPECT_LT(DayNightBlend::dayWeight(2.0), 1.0);
}

TEST(DayNightBlend, BlendTakesDayAndNightPixels)
{
    // At 360 × 180 a pixel is one degree: column 180 is longitude 0, row 90 the equator, and
    // column 2 lies near longitude -178.
    QImage day(360, 180, QImage::Format_RGB32);
    day.fill(qRgb(200, 180, 100));
    QImage night(360, 180, QImage::Format_RGB32);
    night.fill(qRgb(10, 10, 40));
    const QImage march = DayNightBlend::blend(day, night, WorldImageryMap::seasonDayOfYear(0));
    ASSERT_EQ(march.size(), day.size());
    EXPECT_EQ(march.pixel(180, 90), qRgb(200, 180, 100)); // longitude 0
    EXPECT_EQ(march.pixel(2, 90), qRgb(10, 10, 40));      // near longitude -180
    const QImage december = DayNightBlend::blend(day, night, WorldImageryMap::seasonDayOfYear(3));
    // Row 2 is about 88 degrees north, where the December sun stays far below the twilight band
    // even at longitude 0. Row 177 is the opposite case in the south.
    EXPECT_EQ(december.pixel(180, 2), qRgb(10, 10, 40));   // north pole in winter
    EXPECT_EQ(december.pixel(180, 177), qRgb(200, 180, 100));
    // Textures of different sizes are refused with a null image instead of being scaled to match.
    EXPECT_TRUE(DayNightBlend::blend(day, QImage(10, 10, QImage::Format_RGB32), 80).isNull());
}

TEST(DayNightBlend, SeriesIdsShareOneBase)
{
    for (int season = 0; season < WorldImageryMap::kSeasons; ++season) {
        const QString id = WorldImageryMap(WorldImageryMap::Seasons, season).id();
        // The suffix takes three characters, such as "_04" for season 3, which leaves 13 for the
        // shared base.
        EXPECT_EQ(id.size(), 16);
        EXPECT_EQ(id, WorldImageryMap::seasonsBaseId() + QStringLiteral("_0%1").arg(season + 1));
    }
    EXPECT_EQ(WorldImageryMap::seasonLabel(0), QStringLiteral("21. März"));
    EXPECT_EQ(WorldImageryMap::seasonLabel(3), QStringLiteral("21. Dezember"));
}
