/*
 * Tests the records behind the globe view: flag words, the segment grid, segment keys, user
 * folders and interface texts, mostly by running tables of inputs against expected results.
 * Segments are checked first as grid arithmetic and then as keys of sets and maps, where their
 * order decides what a lookup finds. The tests that call InitUserPath run in child processes,
 * because folders are created once per process and because these tests change HOME, the umask, the
 * working folder or the user id. The interface texts share one process-wide table and one current
 * language, so those tests use separate ids and set the language back.
 */
#include "CPaths.h"
#include "CSegment.h"
#include "CSegmentTool.h"
#include "CSegmentZ.h"
#include "CStr.h"
#include "GlobalStartState.h"
#include "RavaveViewFlags.h"
#include "SRavaveParams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

const char *const kAppName = "Velmora Ravave Online 4";

// SRavaveParams only points at its flag words, so the fixture owns the array and ties the two
// together. A copied fixture would still point at the words of the first one; the tests therefore
// copy only `words`.
struct FlagFixture {
    std::array<uint32_t, SRavaveParams::kFlagWords> words{};
    SRavaveParams params;
    FlagFixture() { params.mFlags = words.data(); }
};

TEST(ViewFlags, FlagNumbersAddressWordAndBit)
{
    FlagFixture f;
    // Flag n lies in word n / 32 at bit n % 32. The named flag is number 45, so 45 = 32 + 13 gives
    // word 1, bit 13.
    f.params.SetFlag(EG3D_FLAG_FLYTOMAP, true);
    EXPECT_EQ(f.words[1], 1u << 13);
    EXPECT_TRUE(f.params.GetFlag(45));

    // Flags of the second word leave the first alone.
    f.words[0] = 0xA5A5A5A5u;
    // Setting a set flag and clearing a clear one (51 is word 1, bit 19) must be harmless too.
    f.params.SetFlag(45, true);
    f.params.ClrFlag(51);
    EXPECT_EQ(f.words[0], 0xA5A5A5A5u);

    // The ends of the range: 0 and 31 are the outer bits of word 0, and 1023 is bit 31 of word 31,
    // the last one. The pattern already holds bits 0 and 31, so setting them must leave them set
    // and not toggle them.
    f.params.SetFlag(0, true);
    f.params.SetFlag(31, true);
    f.params.SetFlag(1023, true);
    EXPECT_EQ(f.words[0], 0xA5A5A5A5u | 1u | 0x80000000u);
    EXPECT_EQ(f.words[31], 0x80000000u);
}

TEST(ViewFlags, SwitchTwiceAndSetFalseEqualClear)
{
    // One flag of word 0, two of word 1 and one far off: 700 = 21 * 32 + 28. Whole arrays are
    // compared, so a change in another word shows as well.
    for (const int n : {2, 45, 49, 700}) {
        FlagFixture f;
        f.params.SetFlag(n, true);
        const auto before = f.words;
        f.params.SwitchFlag(n);
        EXPECT_FALSE(f.params.GetFlag(n)) << n;
        f.params.SwitchFlag(n);
        EXPECT_EQ(f.words, before) << n;

        // The second fixture starts from the same words, so that SetFlag(n, false) and ClrFlag(n)
        // are compared from equal states.
        FlagFixture g;
        g.words = before;
        f.params.SetFlag(n, false);
        g.params.ClrFlag(n);
        EXPECT_EQ(f.words, g.words) << n;
        EXPECT_FALSE(g.params.GetFlag(n));
    }
}

TEST(ViewFlags, NumbersOutsideTheArrayChangeNothing)
{
    // The guard words lie directly before and after the flag array, so a write one word outside it
    // changes one of them.
    struct Guarded {
        uint32_t before = 0xDEADBEEF;
        std::array<uint32_t, SRavaveParams::kFlagWords> words{};
        uint32_t after = 0xDEADBEEF;
    } g;
    SRavaveParams params;
    params.mFlags = g.words.data();
    // 1024 would be bit 0 of word 32, just behind the array, and -1 would be the word before it
    // or, if divided towards zero, word 0. The other two lie further out. Reading such a number
    // answers false.
    for (const int n : {-1, 1024, -33, 4096}) {
        params.SetFlag(n, true);
        params.SwitchFlag(n);
        params.ClrFlag(n);
        EXPECT_FALSE(params.GetFlag(n)) << n;
    }
    EXPECT_EQ(g.before, 0xDEADBEEFu);
    EXPECT_EQ(g.after, 0xDEADBEEFu);
    EXPECT_EQ(g.words, (std::array<uint32_t, SRavaveParams::kFlagWords>{}));
}

// From 9 to 46 there are 38 numbers; without 45 that leaves 37. With the smallest, the largest and
// the distinct count fixed, no other number can be absent.
TEST(ViewFlags, NameTableHoldsFlagsNineToFortySixButFortyFive)
{
    std::set<int> numbers;
    std::set<std::string> names;
    for (const SViewFlagName &entry : kViewFlagNames) {
        numbers.insert(entry.number);
        names.insert(entry.name);
    }
    EXPECT_EQ(numbers.size(), 37u);
    EXPECT_EQ(names.size(), 37u);
    EXPECT_EQ(*numbers.begin(), 9);
    EXPECT_EQ(*numbers.rbegin(), 46);
    EXPECT_EQ(numbers.count(45), 0u);
}

// Identity matrices map a point's x and y in -1..1 straight onto the viewport.
SRavaveParams IdentityView()
{
    SRavaveParams p;
    for (int i = 0; i < 4; ++i) {
        // Steps of five walk the diagonal of a 4 x 4 matrix stored as 16 values: 0, 5, 10, 15. The
        // other twelve must already be zero in a new SRavaveParams for this to be an identity.
        p.mModelview[i * 5] = 1.0;
        p.mProjection[i * 5] = 1.0;
    }
    // With this viewport -1 becomes 0, 0 becomes 50 and 1 becomes 100, so the points of the next
    // test can be read as pixels: 1.5 lands at 125 and -1.2 at -10, both outside.
    p.mViewport[0] = 0;
    p.mViewport[1] = 0;
    p.mViewport[2] = 100;
    p.mViewport[3] = 100;
    return p;
}

// The first two points give the orientation and the last one the position. Going right, from x 25
// to 75, is refused although the last point lies in the middle at 50, 50; going left or straight
// up is accepted. Points on the edge count as inside, a single point is judged by its position
// alone, and an empty list is refused.
TEST(ViewProjection, InScreenRectTestsOrientationAndLastPoint)
{
    using V = CVector3<double>;
    const struct {
        const char *what;
        std::vector<V> pts;
        bool expected;
    } cases[] = {
        {"second right of first", {V(-0.5, 0, 0), V(0.5, 0, 0), V(0, 0, 0)}, false},
        {"second above first", {V(0, 0, 0), V(0, 0.5, 0), V(0, 0, 0)}, true},
        {"last on the viewport edge", {V(0, 0, 0), V(-0.5, 0, 0), V(1, 1, 0)}, true},
        {"last on the lower edge", {V(0, 0, 0), V(-0.5, 0, 0), V(-1, -1, 0)}, true},
        {"last outside", {V(0, 0, 0), V(-0.5, 0, 0), V(1.5, 0, 0)}, false},
        {"last below", {V(0, 0, 0), V(-0.5, 0, 0), V(0, -1.2, 0)}, false},
        {"one point inside", {V(0.2, 0.2, 0)}, true},
        {"empty", {}, false},
    };
    const SRavaveParams view = IdentityView();
    for (const auto &c : cases) {
        EXPECT_EQ(view.InScreenRect(c.pts), c.expected) << c.what;
        // InScreenRect2 accepts every list here, the empty one and those ending outside included,
        // so the two calls cannot stand in for each other.
        EXPECT_TRUE(view.InScreenRect2(c.pts)) << c.what;
    }
}

TEST(SegmentGrid, LevelsHaveTheirColumnsAndHalfAsManyRows)
{
    // The steps between levels are not all doublings (20 to 50, 1600 to 4800, 9600 to 15360), so
    // the columns cannot be had by shifting the level.
    const int columns[] = {10, 20, 50, 100, 200, 400, 800, 1600, 4800, 9600, 15360, 30720, 61440, 122880, 245760};
    for (int level = 0; level < 15; ++level) {
        EXPECT_EQ(CSegmentTool::GetMaxSegmentX(level), columns[level]) << level;
        EXPECT_EQ(CSegmentTool::GetMaxSegmentY(level), columns[level] / 2) << level;
    }
    // Levels outside 0 to 14 have no grid and answer zero, not an error.
    for (const int level : {-1, 15, 100}) {
        EXPECT_EQ(CSegmentTool::GetMaxSegmentX(level), 0) << level;
        EXPECT_EQ(CSegmentTool::GetMaxSegmentY(level), 0) << level;
    }
}

// Columns count eastwards from -180 degrees and rows southwards from 90. At level 5 a segment is
// 360 / 400 = 0.9 degrees wide and high, so longitude 10 gives 190 / 0.9 = 211.1, column 211, and
// latitude 53.5 gives 36.5 / 0.9 = 40.6, row 40. The far edges belong to no segment: longitude 180
// at level 0 gives column 10, while the last one is 9.
TEST(SegmentGrid, PointsFallIntoTheirSegments)
{
    const struct {
        int level;
        double lon, lat;
        int column, row;
        bool valid;
    } cases[] = {
        {0, 180.0, 0.0, 10, 2, false},
        {0, 0.0, -90.0, 5, 5, false},
        {0, 0.0, 0.0, 5, 2, true},
        {1, 0.0, 0.0, 10, 5, true},
        {5, 10.0, 53.5, 211, 40, true},
        {14, 179.999, -89.999, 245759, 122879, true},
        {0, -181.0, 0.0, 0, 2, true}, // truncated towards zero: -0.03 becomes column 0
        {0, -200.0, 0.0, 0, 2, true},
        {0, -220.0, 0.0, -1, 2, false},
    };
    for (const auto &c : cases) {
        // GetSegment fills in position and level but must leave the type alone, which is why the
        // segment starts with type 3.
        CSegment s(0, 0, 0, 3);
        s.GetSegment(c.level, c.lon, c.lat);
        EXPECT_EQ(s.mX, c.column) << c.level << " " << c.lon << " " << c.lat;
        EXPECT_EQ(s.mY, c.row) << c.level << " " << c.lon << " " << c.lat;
        EXPECT_EQ(s.mLevel, c.level);
        EXPECT_EQ(s.mType, 3);
        EXPECT_EQ(s.TestSegment(), c.valid) << c.level << " " << c.lon << " " << c.lat;
    }
    // The north-west corner is the origin of the grid and so column 0, row 0 at every level.
    for (int level = 0; level < 15; ++level) {
        CSegment s;
        s.GetSegment(level, -180.0, 90.0);
        EXPECT_EQ(s.mX, 0);
        EXPECT_EQ(s.mY, 0);
        EXPECT_TRUE(s.TestSegment());
    }
    // Column and row 0 do not help where the level itself has no grid.
    CSegment offGrid(0, 0, 15, 0);
    EXPECT_FALSE(offGrid.TestSegment());
}

// At level 14 a column is only 360 / 245760, about 0.0015 degrees, wide, so a different rounding
// in one of the two forms can put a point near a border into the neighbouring segment.
TEST(SegmentGrid, SingleAndDoublePrecisionFormsAgree)
{
    const float points[][2] = {{10.0f, 53.5f}, {-73.98f, 40.75f}, {139.69f, 35.68f}, {-0.12f, 51.5f},
                               {151.2f, -33.86f}, {-58.38f, -34.6f}, {0.0f, 0.0f}, {-179.5f, 89.5f}};
    for (int level = 0; level < 15; ++level) {
        for (const auto &p : points) {
            CSegment s;
            s.GetSegment(level, p[0], p[1]);
            // -1 is no column or row of these points, so a result that was not written shows.
            int column = -1, row = -1;
            CSegmentTool::GetSegmentNr(level, p[0], p[1], &column, &row);
            EXPECT_EQ(column, s.mX) << level << " " << p[0];
            EXPECT_EQ(row, s.mY) << level << " " << p[1];
        }
    }
}

// The fractions are what truncation cuts off: at level 0 the point 0, 0 lies at column 5.0 and row
// 2.5, hence 0 and 0.5. The second one grows southwards, like the rows.
TEST(SegmentGrid, RadianFormGivesPositionInsideTheSegment)
{
    CSegment s;
    double fx = -1, fy = -1;
    s.GetSegmentRad(0, 0.0, 0.0, &fx, &fy);
    EXPECT_EQ(s.mX, 5);
    EXPECT_EQ(s.mY, 2);
    EXPECT_EQ(s.mLevel, 0);
    EXPECT_DOUBLE_EQ(fx, 0.0);
    EXPECT_DOUBLE_EQ(fy, 0.5);

    // The point of the degree test again: column 211.11 leaves 1/9 and row 40.556 leaves 0.5 +
    // 1/18.
    s.GetSegmentRad(5, 10.0 * M_PI / 180.0, 53.5 * M_PI / 180.0, &fx, &fy);
    EXPECT_EQ(s.mX, 211);
    EXPECT_EQ(s.mY, 40);
    EXPECT_NEAR(fx, 1.0 / 9.0, 1e-9);
    EXPECT_NEAR(fy, 0.5 + 1.0 / 18.0, 1e-9);
}

// std::set and std::map need this order to be consistent, so the rules are tried on every pair and
// triple of the keys. The arguments of CSegment are column, row, level and type; type 8 is the
// wildcard.
TEST(SegmentKeys, OrderIsAStrictWeakOrderByPositionThenType)
{
    // Wildcards next to two other types at one position, and neighbours in every field.
    const std::vector<CSegment> keys = {
        CSegment(7, 3, 5, 0), CSegment(7, 3, 5, 1), CSegment(7, 3, 5, 8), CSegment(7, 3, 5, 9),
        CSegment(6, 3, 5, 2), CSegment(8, 3, 5, 8), CSegment(7, 2, 5, 1), CSegment(7, 4, 5, 8),
        CSegment(7, 3, 4, 9), CSegment(7, 3, 6, 0), CSegment(0, 0, 0, 8), CSegment(99999, 99999, 3, 2),
    };
    // Neither smaller than the other is what a std::set takes for the same key.
    const auto equivalent = [](const CSegment &a, const CSegment &b) { return !(a < b) && !(b < a); };
    for (const CSegment &a : keys) {
        EXPECT_FALSE(a < a) << a.info();
        for (const CSegment &b : keys) {
            if (a < b) {
                EXPECT_FALSE(b < a) << a.info() << " / " << b.info();
            }
            for (const CSegment &c : keys) {
                if (a < b && b < c) {
                    EXPECT_TRUE(a < c) << a.info() << " < " << b.info() << " < " << c.info();
                }
                // This is the rule a matching wildcard in operator< would break: 0 would equal 8
                // and 8 would equal 9, while 0 is smaller than 9. The matching is therefore left
                // to FindSegmentMatch.
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c)) << a.info() << " ~ " << b.info() << " ~ " << c.info();
                }
            }
        }
    }
    // Each pair differs in one deciding field, some with later fields pointing the other way:
    // 99999, 99999 at level 3 still comes before 0, 0 at level 4.
    struct Case {
        CSegment smaller, larger;
    };
    const Case cases[] = {
        {CSegment(99999, 99999, 3, 2), CSegment(0, 0, 4, 2)}, // level first
        {CSegment(0, 0, 3, 8), CSegment(0, 0, 4, 1)},
        {CSegment(9, 1, 4, 2), CSegment(0, 2, 4, 2)}, // then row
        {CSegment(1, 2, 4, 9), CSegment(2, 2, 4, 0)}, // then column
        {CSegment(2, 2, 4, 1), CSegment(2, 2, 4, 8)}, // then type, the wildcard as any other
        {CSegment(2, 2, 4, 8), CSegment(2, 2, 4, 9)},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(c.smaller < c.larger) << c.smaller.info() << " / " << c.larger.info();
        EXPECT_FALSE(c.larger < c.smaller) << c.smaller.info() << " / " << c.larger.info();
    }
    // Keys of several types at one position are kept apart, the wildcard included.
    std::set<CSegment> set(keys.begin(), keys.begin() + 4);
    EXPECT_EQ(set.size(), 4u);
}

// A wildcard probe takes the first stored type at its position; any other type takes itself, or
// else a stored wildcard. The set and the map are both searched, since FindSegmentMatch serves
// both.
TEST(SegmentKeys, LookupsHonourTheWildcard)
{
    struct Case {
        const char *name;
        std::vector<CSegment> stored;
        CSegment probe;
        int foundType; // -1: nothing found
    };
    // Keys at the neighbouring positions in every field, so a look beyond the position shows.
    const std::vector<CSegment> around = {CSegment(6, 3, 5, 8), CSegment(8, 3, 5, 0), CSegment(7, 2, 5, 8),
                                          CSegment(7, 4, 5, 1), CSegment(7, 3, 4, 8), CSegment(7, 3, 6, 1)};
    // In the first case types 9 and 1 are stored and 1 is found, since the order of the keys
    // counts and not that of insertion. In the fourth, 8 sorts before 9, yet the exact type has to
    // win.
    const Case cases[] = {
        {"a wildcard finds the first type at its position", {CSegment(7, 3, 5, 9), CSegment(7, 3, 5, 1)},
         CSegment(7, 3, 5, 8), 1},
        {"a type finds itself among others", {CSegment(7, 3, 5, 0), CSegment(7, 3, 5, 9)}, CSegment(7, 3, 5, 9), 9},
        {"a type finds a stored wildcard", {CSegment(7, 3, 5, 8)}, CSegment(7, 3, 5, 4), 8},
        {"a type finds itself before a stored wildcard", {CSegment(7, 3, 5, 8), CSegment(7, 3, 5, 9)},
         CSegment(7, 3, 5, 9), 9},
        {"another type is not found", {CSegment(7, 3, 5, 0), CSegment(7, 3, 5, 9)}, CSegment(7, 3, 5, 2), -1},
        {"a wildcard finds nothing at an empty position", {}, CSegment(7, 3, 5, 8), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::set<CSegment> set(around.begin(), around.end());
        // The values tell the entries apart: -2 marks a neighbour, which no case expects, and a
        // stored key carries its own type.
        std::map<CSegment, int> map;
        for (const CSegment &key : around)
            map.emplace(key, -2);
        for (const CSegment &key : c.stored) {
            set.insert(key);
            map.emplace(key, key.mType);
        }
        const auto inSet = FindSegmentMatch(set, c.probe);
        const auto inMap = FindSegmentMatch(map, c.probe);
        EXPECT_EQ(HasSegmentMatch(set, c.probe), c.foundType >= 0);
        EXPECT_EQ(HasSegmentMatch(map, c.probe), c.foundType >= 0);
        if (c.foundType < 0) {
            EXPECT_EQ(inSet, set.end());
            EXPECT_EQ(inMap, map.end());
            continue;
        }
        // The iterators are dereferenced below, so the test has to stop here if either is the end.
        ASSERT_NE(inSet, set.end());
        ASSERT_NE(inMap, map.end());
        EXPECT_TRUE(inSet->SamePosition(c.probe));
        EXPECT_EQ(inSet->mType, c.foundType);
        EXPECT_EQ(inMap->second, c.foundType);
    }
}

// Level goes before priority, so 9.0 at level 1 leads 0.1 at level 2, and the smaller priority
// value comes first. The three left at 0.5 sort by row, then column. Type takes no part: the entry
// with type 5 equals the one with type 1 and is not inserted, so six inserts give five entries.
TEST(SegmentKeys, LoadOrderIsLevelPriorityRowColumn)
{
    std::set<CSegmentZ> queue;
    queue.insert(CSegmentZ(CSegment(1, 1, 2, 0), 0.5f));
    queue.insert(CSegmentZ(CSegment(1, 1, 1, 0), 9.0f));
    queue.insert(CSegmentZ(CSegment(0, 5, 2, 0), 0.1f));
    queue.insert(CSegmentZ(CSegment(4, 0, 2, 7), 0.5f));
    queue.insert(CSegmentZ(CSegment(3, 0, 2, 1), 0.5f));
    // Same position and priority, another type: the same entry.
    queue.insert(CSegmentZ(CSegment(3, 0, 2, 5), 0.5f));
    std::vector<std::string> order;
    for (const CSegmentZ &s : queue)
        order.push_back(s.info());
    EXPECT_EQ(order, (std::vector<std::string>{"xs=1 ys=1 L=1 Type=0", "xs=0 ys=5 L=2 Type=0",
                                               "xs=3 ys=0 L=2 Type=1", "xs=4 ys=0 L=2 Type=7",
                                               "xs=1 ys=1 L=2 Type=0"}));
}

// Text() ends with a line break and info() does not. Type 8 has a name of its own, while 0 and 9
// share the one for unknown types.
TEST(SegmentKeys, Texts)
{
    const CSegment s(7, 3, 5, 0);
    EXPECT_EQ(s.Text(), "Type:0 Xseg=7 Yseg=3 Level=5\n");
    EXPECT_EQ(s.info(), "xs=7 ys=3 L=5 Type=0");
    EXPECT_STREQ(CSegment::TypeString(8), "void");
    EXPECT_STREQ(CSegment::TypeString(0), "Unbekannt");
    EXPECT_STREQ(CSegment::TypeString(9), "Unbekannt");
    EXPECT_STREQ(CSegment(0, 0, 0, 8).TypeString(), "void");
}

// Runs `check` in a child process (the folder creation happens once per process) and
// expects it to return an empty text; a text is the reason of the failure.
template <typename Check>
void InChild(Check check)
{
    // The child ends by _Exit, so neither exit handlers nor static destructors of the test program
    // run a second time in it. What the check changes in the process, such as HOME or the umask,
    // ends with the child.
    EXPECT_EXIT(
        {
            const std::string failure = check();
            if (!failure.empty())
                fprintf(stderr, "CHILD FAILED: %s\n", failure.c_str());
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Only the nine permission bits are kept, so 0755 gives "755". A path that cannot be read gives
// "missing", which differs from every mode and so fails the comparison by itself.
std::string Mode(const std::string &path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return "missing";
    char text[8];
    snprintf(text, sizeof text, "%03o", unsigned(st.st_mode & 0777));
    return text;
}

// The order must be the same as in Expected, since the two lists are compared element by element.
std::vector<std::string> Members(const CPaths &p)
{
    return {p.mBaseDir, p.mSettingsDir, p.mCacheDir, p.mFilesDir, p.mVelmoraMapsDir, p.mScenes, p.mTemp, p.mOsmCacheDir};
}

std::vector<std::string> Expected(const std::string &base)
{
    return {base,
            base + "/settings",
            base + "/cache",
            base + "/files",
            base + "/velmoramaps",
            base + "/scenes",
            base + "/temp",
            base + "/cache/OsmCache"};
}

TEST(UserFolders, FirstInitialisationCreatesTheTreeUnderHome)
{
    QTemporaryDir home, other;
    const std::string t = home.path().toStdString(), t2 = other.path().toStdString();
    InChild([&]() -> std::string {
        // The umask takes part in the mode of a new folder; a fixed 022 makes the expected 755
        // independent of the caller's.
        umask(022);
        setenv("HOME", t.c_str(), 1);
        CPaths paths;
        if (!paths.InitUserPath(kAppName))
            return "InitUserPath false";
        if (Members(paths) != Expected(t + "/.Velmora Ravave Online 4"))
            return "wrong names " + paths.mBaseDir;
        for (const std::string &dir : Members(paths))
            if (Mode(dir) != "755")
                return dir + " has mode " + Mode(dir);
        // A later object only computes its names.
        setenv("HOME", t2.c_str(), 1);
        CPaths later;
        if (!later.InitUserPath(kAppName))
            return "second InitUserPath false";
        if (Members(later) != Expected(t2 + "/.Velmora Ravave Online 4"))
            return "wrong second names";
        // The base folder begins with a dot, so without QDir::Hidden it would be overlooked and
        // the check would pass in any case.
        if (!QDir(QString::fromStdString(t2)).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            return "second initialisation created folders";
        return {};
    });
}

TEST(UserFolders, FoldersAreNeverWorldWritable)
{
    QTemporaryDir home;
    const std::string t = home.path().toStdString();
    InChild([&]() -> std::string {
        // With an empty umask nothing is taken away from the mode the code asks for, so that mode
        // itself has to leave out writing for others.
        umask(0);
        setenv("HOME", t.c_str(), 1);
        CPaths paths;
        paths.InitUserPath(kAppName);
        for (const std::string &dir : Members(paths)) {
            struct stat st {};
            if (stat(dir.c_str(), &st) != 0)
                return dir + " missing";
            if (st.st_mode & S_IWOTH)
                return dir + " is world-writable";
        }
        return {};
    });
}

TEST(UserFolders, PortableInstallationUsesLocalCache)
{
    QTemporaryDir work;
    const std::string w = work.path().toStdString();
    InChild([&]() -> std::string {
        if (chdir(w.c_str()) != 0 || !QDir().mkdir("LocalCache"))
            return "no working folder";
        // The switch alone is set here, together with a LocalCache folder in the working folder.
        // The base then lies below that folder and has no leading dot, unlike the one under HOME.
        GlobalStickVersion = true;
        CPaths paths;
        if (!paths.InitUserPath(kAppName))
            return "InitUserPath false";
        if (Members(paths) != Expected("./LocalCache/Velmora Ravave Online 4"))
            return "wrong names " + paths.mBaseDir;
        if (!QDir("LocalCache/Velmora Ravave Online 4/cache/OsmCache").exists())
            return "tile-cache folder not created";
        return {};
    });
}

TEST(UserFolders, WithoutHomeTheUserDatabaseDecides)
{
    const QByteArray saved = qgetenv("HOME");
    unsetenv("HOME");
    const std::string base = CPaths::GetBaseDir(kAppName);
    // This test runs in the test process itself, so HOME is put back before the first ASSERT,
    // which could leave the function early.
    qputenv("HOME", saved);
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(base.substr(base.size() - std::strlen("/.Velmora Ravave Online 4")), "/.Velmora Ravave Online 4");
    EXPECT_EQ(base[0], '/');
}

TEST(UserFolders, WithoutAnyHomeNothingIsCreated)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to take on a user id without a user database entry";
    QTemporaryDir work;
    const std::string w = work.path().toStdString();
    InChild([&]() -> std::string {
        if (chdir(w.c_str()) != 0)
            return "no working folder";
        // The change into the folder has to come first: a QTemporaryDir is open to its owner only,
        // and after setuid the child is another user. With HOME unset and no database entry there
        // is no source for a base folder, so InitUserPath must answer false.
        unsetenv("HOME");
        // A user id that no user database entry names.
        if (setuid(54321) != 0)
            return "setuid failed";
        if (!CPaths::GetBaseDir(kAppName).empty())
            return "base folder without a home";
        CPaths paths;
        if (paths.InitUserPath(kAppName))
            return "InitUserPath true";
        if (!QDir(".").isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            return "a folder was made";
        return {};
    });
}

TEST(UserFolders, ClearingTheTileCacheKeepsTheFolder)
{
    QTemporaryDir dir;
    CPaths paths;
    // Only the cache member is filled, since ClearOsmCache is to work on that folder alone.
    // "other" shows that it removes files of any name, not just the index and data files.
    paths.mOsmCacheDir = dir.path().toStdString();
    for (const char *name : {"osmcache.idx", "osmcache.dat", "other"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    paths.ClearOsmCache();
    EXPECT_TRUE(QDir(dir.path()).exists());
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// The content is complete when the caller gets the path, because the QFile is closed as it goes
// out of scope.
std::string WriteTexts(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return f.fileName().toStdString();
}

// The table is process-wide and only grows, so each case uses ids of its own.
TEST(InterfaceTexts, LinesBecomeGermanAndEnglishTexts)
{
    QTemporaryDir dir;
    // A line is an id, the German and the English text, separated by tabs. An id that comes again
    // is appended to, so 5 becomes "ErsteZeile". A line without a tab is skipped, an id that is no
    // number counts as 0, a line may end after the German text, a carriage return is cut off and a
    // fourth column is ignored.
    const std::string path = WriteTexts(dir, "strings.tabsv",
                                        "17\tAbbrechen\tCancel\n"
                                        "5\tErste\tFirst\n"
                                        "5\tZeile\tLine\n"
                                        "no tab in this line\n"
                                        "abc\tx\n"
                                        "23\tNur Deutsch\n"
                                        "24\tMit CR\tWith CR\r\n"
                                        "25\tA\tB\tignored\n");
    ASSERT_TRUE(CStr::Init(path.c_str()));
    const struct {
        unsigned id;
        const char *german;
        const char *english;
    } cases[] = {
        {17, "Abbrechen", "Cancel"}, {5, "ErsteZeile", "FirstLine"}, {0, "x", ""},
        {23, "Nur Deutsch", ""},     {24, "Mit CR", "With CR"},     {25, "A", "B"},
        {999999, "?", "?"},
    };
    for (const auto &c : cases) {
        CStr::SetLanguage(ELANGUAGE_GERMAN);
        EXPECT_STREQ(CStr::t(c.id), c.german) << c.id;
        CStr::SetLanguage(ELANGUAGE_ENGLISH);
        EXPECT_STREQ(CStr::t(c.id), c.english) << c.id;
    }
    // The language is process-wide, and the next test reads a German text without choosing a
    // language.
    CStr::SetLanguage(ELANGUAGE_GERMAN);
}

// True needs at least one entry from this very file; a file without a tab gives none, although the
// table already holds texts of earlier calls. The last file shows that a final line needs no line
// break.
TEST(InterfaceTexts, InitAnswersWhetherAnEntryWasRead)
{
    QTemporaryDir dir;
    EXPECT_FALSE(CStr::Init(dir.filePath("missing.tabsv").toUtf8().constData()));
    EXPECT_FALSE(CStr::Init(WriteTexts(dir, "empty.tabsv", "").c_str()));
    EXPECT_FALSE(CStr::Init(WriteTexts(dir, "notabs.tabsv", "one\ntwo\n").c_str()));
    EXPECT_TRUE(CStr::Init(WriteTexts(dir, "one.tabsv", "31001\tEins").c_str()));
    EXPECT_STREQ(CStr::t(31001), "Eins");
}

} // namespace
