// The run view's arithmetic: stereo eye offsets and bar, the measuring panel's lines, the
// time text, the satellite attribution's lines and the window's smallest size.
#include "RunViewRules.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(RunViewRules, StereoEyeOffsetsAndBar)
{
    const RunViewRules::SEyeOffsets standard = RunViewRules::StereoEyeOffsets(20.0f, 12800.0);
    EXPECT_NEAR(standard.d, 0.24, 1e-12);
    EXPECT_NEAR(standard.v, 0.018, 1e-12);
    const RunViewRules::SEyeOffsets close = RunViewRules::StereoEyeOffsets(50.0f, 1280.0);
    EXPECT_NEAR(close.d, 4 * 0.5 * 0.1 * 0.3, 1e-12);
    EXPECT_NEAR(close.v, 0.5 * 0.3 * 0.1 * 0.3, 1e-12);
    EXPECT_FLOAT_EQ(RunViewRules::StereoBarRight(50.0f), 196.0f);
    EXPECT_FLOAT_EQ(RunViewRules::StereoBarRight(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(RunViewRules::StereoBarRight(20.0f), 78.4f);
}

TEST(RunViewRules, MeasuringPanelLines)
{
    const struct {
        double total, rhumb, last;
        bool miles, greatCircle, rhumbLine;
        std::vector<std::string> lines;
    } cases[] = {
        {5.0, 0, 0, false, false, false, {"Strecke: 5.000 km"}},
        {15.0, 0, 0, false, false, false, {"Strecke: 15.00 km"}},
        {5 * 1.609344, 0, 0, true, false, false, {"Strecke: 5.000 mi"}},
        {15 * 1.609344, 0, 0, true, false, false, {"Strecke: 15.00 mi"}},
        {5.0, 0, 0.25, false, true, false, {"Strecke: 5.000 km", "Teil: 250.0m"}},
        {5.0, 0, 2.5, false, true, false, {"Strecke: 5.000 km", "Teil: 2.500 km"}},
        {50.0, 0, 25.0, false, true, false, {"Strecke: 50.00 km", "Teil: 25.00 km"}},
        {5.0, 0, 0.5 * 1.609344, true, true, false, {"Strecke: 3.107 mi", "Teil: 0.500 mi"}},
        {5.0, 4.0, 1.0, false, true, true, {"Strecke: 5.000 km", "Teil: 1.000 km", "Loxo. 4.00 km"}},
        {5.0, 4.0, 1.0, false, false, true, {"Strecke: 5.000 km", "Loxo. 4.00 km"}},
    };
    for (const auto &c : cases) {
        const double lengths[3] = {c.total, c.rhumb, c.last};
        EXPECT_EQ(RunViewRules::MeasureLines(lengths, c.miles, c.greatCircle, c.rhumbLine, "mi", "Strecke:", "Teil:"),
                  c.lines)
            << c.total << " " << c.miles;
    }
}

TEST(RunViewRules, TimeText)
{
    EXPECT_EQ(RunViewRules::TimeText(9, 5, 7), "9:05:07");
    EXPECT_EQ(RunViewRules::TimeText(23, 59, 10), "23:59:10");
    EXPECT_EQ(RunViewRules::TimeText(0, 0, 0), "0:00:00");
}

TEST(RunViewRules, AttributionLines)
{
    const auto one = RunViewRules::AttributionLines({"Europa", "Afrika"}, false, 0.0f, 1.0f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text, "(c) 1987-2018 HERE, Europa, Afrika");
    EXPECT_FLOAT_EQ(one[0].x, 40.0f);
    EXPECT_FLOAT_EQ(one[0].y, 16.0f);
    // The whiteboard face moves the logo by 64 f; the street credit adds a second line.
    const auto two = RunViewRules::AttributionLines({}, true, 128.0f, 2.0f);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].text, "(c) 1987-2018 HERE");
    EXPECT_FLOAT_EQ(two[0].x, 208.0f);
    EXPECT_FLOAT_EQ(two[0].y, 24.0f);
    EXPECT_EQ(two[1].text, "(c) OpenStreetMap contributors");
    EXPECT_FLOAT_EQ(two[1].y, 52.0f);
}

// The bar under the credit backs the line that ends last, with a margin of 8 f; the width
// comes from the font the lines are drawn with (here 7 pixels a byte).
TEST(RunViewRules, AttributionTextEnd)
{
    const auto sevenPerByte = [](const char *text) { return 7 * int(std::strlen(text)); };
    const std::vector<std::string> manyAreas{"Deutschland", "Europa", "Afrika", "Asien", "Nordamerika"};
    const auto one = RunViewRules::AttributionLines(manyAreas, false, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(RunViewRules::AttributionTextEnd(one, 1.0f, sevenPerByte), 40.0f + 7.0f * 67.0f + 8.0f);
    // The credit line is the longer of two; moved with the logo and scaled.
    const auto two = RunViewRules::AttributionLines(manyAreas, true, 128.0f, 2.0f);
    EXPECT_FLOAT_EQ(RunViewRules::AttributionTextEnd(two, 2.0f, sevenPerByte), 208.0f + 7.0f * 67.0f + 16.0f);
    // Without areas the street credit is the longer line.
    const auto street = RunViewRules::AttributionLines({}, true, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(RunViewRules::AttributionTextEnd(street, 1.0f, sevenPerByte), 40.0f + 7.0f * 30.0f + 8.0f);
}

TEST(RunViewRules, NightTimeAndLight)
{
    const struct {
        double longitude;
        const char *text;
    } cases[] = {{0.0, "Ortszeit: 07:00"},    {90.0, "Ortszeit: 01:00"}, {-180.0, "Ortszeit: 19:00"},
                 {105.0, "Ortszeit: 24:00"},  {7.5, "Ortszeit: 06:30"}, {-97.5, "Ortszeit: 13:30"}};
    for (const auto &c : cases)
        EXPECT_EQ(RunViewRules::NightTimeText(c.longitude, "Ortszeit"), c.text) << c.longitude;
    EXPECT_NEAR(RunViewRules::NightLightTurn(0), 0.0f, 1e-4);
    EXPECT_NEAR(RunViewRules::NightLightTurn(25), -23.44f, 1e-4);
    EXPECT_NEAR(RunViewRules::NightLightTurn(50), -46.88f, 1e-4);
    EXPECT_NEAR(RunViewRules::NightLightTurn(100), 0.0f, 1e-4);
}

TEST(RunViewRules, MinimumWindowSizeFitsTheScreen)
{
    const struct {
        int availableWidth, availableHeight, width, height;
    } cases[] = {
        {1920, 1040, 1095, 600}, // a large screen: the full minimum
        {1366, 740, 1095, 600},  // a laptop
        {1024, 740, 1024, 600},  // a projector: no wider than the screen
        {800, 560, 800, 560},    // smaller still, in both directions
        {0, 0, 1095, 600},       // no screen known
    };
    for (const auto &c : cases) {
        const RunViewRules::SWindowSize size = RunViewRules::MinimumWindowSize(c.availableWidth, c.availableHeight);
        EXPECT_EQ(size.width, c.width) << c.availableWidth << "x" << c.availableHeight;
        EXPECT_EQ(size.height, c.height) << c.availableWidth << "x" << c.availableHeight;
    }
}

} // namespace
