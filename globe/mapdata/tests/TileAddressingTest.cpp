/*
 * Pins down the static tile arithmetic of COsmApi with fixed numbers: degrees to tile numbers and
 * back to radians, the sort order of tile keys, the offset fields around a centre tile and the
 * visible list built from them. The list, its level and the two planes are shared class state: a
 * Calc or Set call fills them and the getters read them afterwards. The fixture therefore resets
 * that state around each test. The remaining tests cover content types, elevation file names and
 * the values a new COsmApi object starts with.
 */
#include "COsmApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

class TileAddressing : public ::testing::Test
{
protected:
    void SetUp() override { COsmApi::ResetClassStateForTest(); }
    void TearDown() override { COsmApi::ResetClassStateForTest(); }
};

TEST_F(TileAddressing, TileNumbersAreNeitherClampedNorWrapped)
{
    // The column is (lon + 180) / 360 * 2^level, rounded down: 8.5 at level 12 gives 188.5 / 360 *
    // 4096 = 2144.7, so 2144. Longitude 180 at level 3 gives 8, one past the last column 7;
    // callers have to wrap or drop such numbers themselves.
    const struct {
        double lon, lat;
        int level, x, y;
    } cases[] = {
        {13.4050, 52.5200, 12, 2200, 1343},
        {180.0, 0.0, 3, 8, 4},
        {-180.0, 85.0511, 0, 0, 0},
        {0.0, 0.0, 1, 1, 1},
        {8.5, 47.3, 12, 2144, 1435},
    };
    for (const auto &c : cases) {
        // Values that no case expects, so an output left unwritten fails.
        int x = -99, y = -99;
        const double lon = c.lon, lat = c.lat;
        COsmApi::LongLatiToTileNumber(lon, lat, c.level, x, y);
        EXPECT_EQ(x, c.x) << c.lon << " " << c.lat;
        EXPECT_EQ(y, c.y) << c.lon << " " << c.lat;
        EXPECT_EQ(lon, c.lon);
        EXPECT_EQ(lat, c.lat);
    }
    int x = 0, y = 0;
    // 89 degrees lies north of the square map's edge at about 85.0511, so the row comes out
    // negative, near -2, instead of being held at 0.
    COsmApi::LongLatiToTileNumber(0.0, 89.0, 3, x, y);
    EXPECT_LT(y, 0);
}

TEST_F(TileAddressing, TileCornersAndBoxesInRadians)
{
    double lon = 1, lat = 1;
    // At level 3 the grid is 8 by 8, so the corner of tile 4/4 is the middle of the map, longitude
    // and latitude 0. The variables start at 1 so that an untouched result is noticed.
    COsmApi::TileNumberToLongLati(3, 4, 4, lon, lat);
    EXPECT_NEAR(lon, 0.0, 1e-15);
    EXPECT_NEAR(lat, 0.0, 1e-15);
    // Fractional tile numbers address points inside a tile: 4.5 / 8 * 360 - 180 = 22.5 degrees,
    // which is pi / 8.
    COsmApi::TileNumberToLongLatiPrecision(3, 4.5, 4.0, lon, lat);
    EXPECT_DOUBLE_EQ(lon, M_PI / 8);
    EXPECT_NEAR(lat, 0.0, 1e-15);

    // Round trip through the tile numbers lands in the tile.
    int x = 0, y = 0;
    COsmApi::LongLatiToTileNumber(13.405, 52.52, 12, x, y);
    COsmApi::TileNumberToLongLati(12, x, y, lon, lat);
    // The returned corner is the north-west one, so the point may only lie east and south of it.
    EXPECT_LE(lon * 180 / M_PI, 13.405);
    EXPECT_GE(lat * 180 / M_PI, 52.52);

    // Tile 0/0 of level 1 is the north-west quarter of the world: west edge -pi, east edge and
    // south edge 0.
    const SLatLonBox box = COsmApi::GetLatLonBox(SOsmTile(0, 1, 0, 0, 0));
    EXPECT_NEAR(box.mNorth, 1.4844222297453324, 1e-12);
    EXPECT_NEAR(box.mNorth * 180 / M_PI, 85.0511, 1e-4);
    EXPECT_NEAR(box.mSouth, 0.0, 1e-15);
    EXPECT_NEAR(box.mEast, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(box.mWest, -M_PI);
    EXPECT_EQ(box.mMinAlt, 0.0);
    EXPECT_EQ(box.mMaxAlt, 0.0);
    EXPECT_EQ(box.mRotation, 0.0);
}

TEST_F(TileAddressing, KeysOrderByFlagsLevelRowColumnNotSource)
{
    std::set<SOsmTile> tiles;
    // Both keys differ in the source alone, so the set treats them as equal and keeps the one
    // inserted first, source 0.
    tiles.insert(SOsmTile(0, 5, 3, 2, 1));
    tiles.insert(SOsmTile(4, 5, 3, 2, 1));
    EXPECT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles.begin()->mSource, 0);

    // The flags outrank the other fields and compare as unsigned: as a signed number this value
    // would be negative and sort before 1.
    EXPECT_TRUE(SOsmTile(0, 9, 9, 9, 1) < SOsmTile(0, 0, 0, 0, int32_t(0x80000000u)));
    EXPECT_FALSE(SOsmTile(0, 0, 0, 0, int32_t(0x80000000u)) < SOsmTile(0, 9, 9, 9, 1));
    EXPECT_TRUE(SOsmTile(0, 4, 99, 99, 1) < SOsmTile(0, 5, 0, 0, 1));
    // The row counts before the column: column 99 in row 1 sorts ahead of column 0 in row 2.
    EXPECT_TRUE(SOsmTile(0, 5, 99, 1, 1) < SOsmTile(0, 5, 0, 2, 1));
    EXPECT_TRUE(SOsmTile(0, 5, 1, 2, 1) < SOsmTile(0, 5, 2, 2, 1));

    EXPECT_EQ(SOsmTile(0, 12, 2145, 1434, 1).ToString(), "S=0 L=12 X=2145 Y=1434");
    EXPECT_EQ(SOsmTile(8, 3, -1, 0, 0).ToString(), "S=8 L=3 X=-1 Y=0");
}

TEST_F(TileAddressing, OffsetFieldsAreTheRectangleNearestFirst)
{
    // A field holds (2w + 1) * (2h + 1) offsets: 12 and 6 give 25 * 13 = 325, 12 and 8 give 25 *
    // 17 = 425.
    const struct {
        int w, h;
        size_t count;
    } cases[] = {{12, 6, 325}, {12, 8, 425}, {0, 0, 1}, {2, 1, 15}};
    for (const auto &c : cases) {
        CKoorField field;
        field.CalcKoorField(c.w, c.h);
        const auto &offsets = field.Offsets();
        ASSERT_EQ(offsets.size(), c.count);
        EXPECT_EQ(offsets[0].dx, 0);
        EXPECT_EQ(offsets[0].dy, 0);
        float previous = 0.0f;
        std::multiset<std::pair<int, int>> pairs;
        for (const auto &o : offsets) {
            const float distance = float(std::sqrt(double(o.dx * o.dx + o.dy * o.dy)));
            // Equal distances are allowed, so the order among offsets equally far from the centre
            // is left open.
            EXPECT_GE(distance, previous);
            previous = distance;
            pairs.insert({o.dx, o.dy});
        }
        // Multisets keep repeats, so a doubled offset cannot hide behind a missing one.
        std::multiset<std::pair<int, int>> rectangle;
        for (int dy = -c.h; dy <= c.h; ++dy)
            for (int dx = -c.w; dx <= c.w; ++dx)
                rectangle.insert({dx, dy});
        EXPECT_EQ(pairs, rectangle);
    }
}

TEST_F(TileAddressing, FieldFollowsTiltAndLatitude)
{
    // Latitude 60 on either side of the equator or a tilt of 22.5 selects field 2, with both
    // limits included. Below them the choice changes from 0 to 1 between 39.9 and 40.7 degrees.
    // Fields 0 and 1 both have 325 offsets, so the size alone would not tell them apart.
    const struct {
        double latitude, tilt;
        int field;
        size_t count;
    } cases[] = {
        {0.0, 23.0, 2, 425}, {40.7, 22.0, 1, 325}, {60.0, 0.0, 2, 425},  {59.9, 0.0, 1, 325},
        {-59.9, 0.0, 1, 325}, {39.9, 0.0, 0, 325}, {-85.0, 0.0, 2, 425}, {10.0, 22.5, 2, 425},
    };
    for (const auto &c : cases) {
        const int field = COsmApi::ChooseKoorField(c.latitude, c.tilt);
        EXPECT_EQ(field, c.field) << c.latitude << " " << c.tilt;
        EXPECT_EQ(COsmApi::GetKoorField(field).Offsets().size(), c.count);
    }
}

TEST_F(TileAddressing, LowLevelsKeepTheListButRecordTheLevel)
{
    COsmApi::CalcVisibleOsmTiles(5, 8.5, 47.3, 0.0);
    // A copy, because the getter hands out the shared list that the next call could change.
    const auto before = COsmApi::GetVisibleOsmTiles();
    ASSERT_FALSE(before.empty());
    COsmApi::CalcVisibleOsmTiles(2, 100.0, -20.0, 0.0);
    EXPECT_EQ(COsmApi::GetVisibleLevel(), 2);
    EXPECT_EQ(COsmApi::GetVisibleOsmTiles().size(), before.size());
    EXPECT_EQ(COsmApi::GetVisibleOsmTiles().front().ToString(), before.front().ToString());
}

TEST_F(TileAddressing, LevelThreeListsTheWholeWorld)
{
    COsmApi::CalcVisibleOsmTiles(3, 8.5, 47.3, 0.0);
    const auto &tiles = COsmApi::GetVisibleOsmTiles();
    ASSERT_EQ(tiles.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        // The list runs column by column: entry 10 is X=1 Y=2.
        EXPECT_EQ(tiles[i].mX, i / 8);
        EXPECT_EQ(tiles[i].mY, i % 8);
        EXPECT_EQ(tiles[i].mSource, EOSM_NONE);
        EXPECT_EQ(tiles[i].mLevel, 3);
        EXPECT_EQ(tiles[i].mFlags, 0);
    }
}

TEST_F(TileAddressing, VisibleTilesStartAtTheCentreAndStayOnTheGrid)
{
    COsmApi::CalcVisibleOsmTiles(12, 8.5, 47.3, 0.0);
    // A reference to the shared list: the later calls in this test refill it, and the checks below
    // see the new contents.
    const auto &tiles = COsmApi::GetVisibleOsmTiles();
    ASSERT_EQ(tiles.size(), 325u);
    EXPECT_EQ(tiles.front().ToString(), "S=8 L=12 X=2144 Y=1435");
    EXPECT_EQ(COsmApi::GetVisibleLevel(), 12);

    // Near the pole rows above the first are left out.
    COsmApi::CalcVisibleOsmTiles(10, 8.5, 85.0, 0.0);
    ASSERT_FALSE(tiles.empty());
    // Latitude 85 falls into row 1 at level 10. The field reaches 8 rows up, to row -7, so rows -7
    // to -1 drop out and fewer than 425 tiles remain.
    EXPECT_EQ(tiles.front().mY, 1);
    EXPECT_LT(tiles.size(), 425u);
    EXPECT_TRUE(std::none_of(tiles.begin(), tiles.end(), [](const SOsmTile &t) { return t.mY < 0; }));

    // Across the date line columns wrap once into the grid.
    COsmApi::CalcVisibleOsmTiles(4, -179.9, 0.0, 0.0);
    // The centre is column 0 and the field spans columns -12 to 12. Adding 16 turns -12 into 4, so
    // columns 4 to 12 are listed twice; the count of 325 shows that repeats are kept.
    for (const SOsmTile &t : tiles) {
        EXPECT_GE(t.mX, 0);
        EXPECT_LT(t.mX, 16);
        EXPECT_GE(t.mY, 0);
        EXPECT_LT(t.mY, 16);
    }
    EXPECT_EQ(tiles.front().mX, 0);
    EXPECT_EQ(tiles.size(), 325u); // rows 2 to 14 all lie on the grid
}

TEST_F(TileAddressing, NearAndFarPlanesShrinkWithTheLevel)
{
    COsmApi::SetPerspMinMax(0);
    EXPECT_FLOAT_EQ(COsmApi::GetNearPlane(), 8.0f);
    EXPECT_FLOAT_EQ(COsmApi::GetFarPlane(), 80000.0f);
    COsmApi::SetPerspMinMax(12);
    // Each level halves both planes. Dividing by 2^12 = 4096 is exact in a float, so these compare
    // without a tolerance.
    EXPECT_EQ(COsmApi::GetNearPlane(), 8.0f / 4096.0f);
    EXPECT_EQ(COsmApi::GetFarPlane(), 80000.0f / 4096.0f);
}

TEST_F(TileAddressing, ContentTypes)
{
    // Text from a semicolon on is ignored, but the rest must match exactly: upper case or a
    // trailing blank gives the unknown type.
    const std::map<std::string, EContentType> cases = {
        {"image/jpeg; charset=x", ECONTENT_JPEG},
        {"IMAGE/JPEG", ECONTENT_UNKNOWN},
        {"image/jpeg", ECONTENT_JPEG},
        {"image/jpg", ECONTENT_JPEG},
        {"image/png", ECONTENT_PNG},
        {"image/tif", ECONTENT_TIFF},
        {"image/tiff", ECONTENT_TIFF},
        {"application/3dravave", ECONTENT_TIFF},
        {"text/plain", ECONTENT_TEXT},
        {"text/plain;charset=utf-8", ECONTENT_TEXT},
        {"", ECONTENT_UNKNOWN},
        {"image/png ", ECONTENT_UNKNOWN},
    };
    for (const auto &c : cases)
        EXPECT_EQ(COsmApi::GetContentType(c.first), c.second) << '"' << c.first << '"';
}

TEST_F(TileAddressing, ElevationFileNames)
{
    // Names carry the south-west corner of a one-degree cell, so degrees round down and not
    // towards zero: -0.5 becomes S01 or W001, and -120.2 becomes W121.
    const struct {
        double lon, lat;
        const char *name;
    } cases[] = {
        {8.5, 47.3, "ASTGTM2_N47E008_dem.tif"},   {-0.5, -0.5, "ASTGTM2_S01W001_dem.tif"},
        {0.0, 0.0, "ASTGTM2_N00E000_dem.tif"},    {-120.2, 35.9, "ASTGTM2_N35W121_dem.tif"},
        {179.9, -89.9, "ASTGTM2_S90E179_dem.tif"}, {-180.0, 5.0, "ASTGTM2_N05W180_dem.tif"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(COsmApi::GetAsterGDEMFilenameFromLongLati(c.lon, c.lat), c.name);
}

TEST_F(TileAddressing, ManagerStartValues)
{
    const COsmApi api;
    EXPECT_EQ(api.mTileLevel, 0);
    EXPECT_EQ(api.mOsmServer, EOSM_NONE);
    EXPECT_EQ(api.mTransparency, 0);
    EXPECT_EQ(api.mWireFrame, 0);
    EXPECT_EQ(api.mLayerBits, 0u);
    EXPECT_EQ(api.mLoadMode, 1);
    EXPECT_EQ(api.mProfileScale, 1.0f);
    EXPECT_EQ(api.mProfileSwitch, 1.0f);
}

} // namespace
