// The tile manager's patch pool: the tiles a view needs, slot release, pending records and
// the pixel work on arriving images. Building patches is tested with the engine's builder.

#include "COsmApi.h"
#include "COsmProfileCache.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Centre of every view in these tests, in degrees. Expected tile numbers are worked out from the
// same pair with LongLatiToTileNumber, so moving the centre moves the expectations with it.
constexpr double kLon = 8.5;
constexpr double kLat = 47.3;

// Drives one tile manager without an engine: a test writes slots or pending records by hand, runs
// a pass and looks at the request list, the slot states and the trace. The manager keeps part of
// its state per class, such as the visible-tile list, and the profile cache is global, so both are
// reset before and after each test to keep the tests independent of their order.
class TilePool : public ::testing::Test
{
protected:
    // The api member is already constructed when this runs, so the class state is reset after its
    // constructor. The trace is cleared here because several tests compare the whole list of debug
    // lines.
    void SetUp() override
    {
        COsmApi::ResetClassStateForTest();
        COsmProfileCache::ResetGlobalForTest();
        TraceRecorder::clear();
        api.mOsmServer = EOSM_SATELLITE;
    }
    void TearDown() override
    {
        COsmApi::ResetClassStateForTest();
        COsmProfileCache::ResetGlobalForTest();
    }

    // Runs the pass and returns its requests in the order they were made. The call is not a pure
    // query: the same pass also releases slots that the view no longer needs.
    std::vector<SOsmTile> Needed(int level, bool atlasMaps = false, double tilt = 0.0)
    {
        std::vector<SOsmTile> list;
        api.GetNeededOsmTiles(EOSM_SATELLITE, level, kLon, kLat, tilt, list, atlasMaps);
        return list;
    }

    // Puts a built tile into a slot.
    void Occupy(int slot, const SOsmTile &key, uint32_t present, bool temporary = false)
    {
        COsmPatch &p = api.Patch(slot);
        p.mKey = key;
        // The tile's own flags become the needed mask and the caller gives the present mask. Equal
        // masks, such as 0x01 and 0x01, make a complete tile that a pass can keep.
        p.mFlags = SOsmTileFlags{uint32_t(key.mFlags), present};
        p.mFree = 0;
        p.mValid = 1;
        p.mTemporary = temporary ? 1 : 0;
    }

    // Adds the flags to the tile's text, so two requests for the same place with different masks
    // compare as different and a failure shows which mask was wrong.
    static std::string Text(const SOsmTile &t)
    {
        return t.ToString() + " F=" + std::to_string(t.mFlags);
    }

    COsmApi api;
};

TEST_F(TilePool, ConstructionAndSlotReset)
{
    for (int i : {0, 777, COsmApi::kDefaultPoolSize - 1}) {
        const COsmPatch &p = api.Patch(i);
        EXPECT_EQ(p.mFree, 1);
        EXPECT_EQ(p.mValid, 0);
        // A fresh slot needs layer 1 and has nothing present, so its masks differ from the start.
        // A pending record, checked below, starts with a needed mask of 0 instead.
        EXPECT_EQ(p.mFlags.mNeeded, 1u);
        EXPECT_EQ(p.mFlags.mPresent, 0u);
        EXPECT_EQ(p.mKey.mSource, EOSM_NONE);
    }
    EXPECT_EQ(api.NewPatch(255).mInUse, 0);
    EXPECT_EQ(api.NewPatch(255).mFlags.mNeeded, 0u);
    Occupy(3, SOsmTile(0, 7, 60, 40, 1), 1);
    api.Patch(3).Reset();
    // Reset sets x to -1, which is no tile number, but leaves the level at 7. Code that reads a
    // slot must therefore go by its free and valid marks and not by the level.
    EXPECT_EQ(api.Patch(3).mKey.mX, -1);
    EXPECT_EQ(api.Patch(3).mKey.mLevel, 7);
    EXPECT_EQ(api.Patch(3).mFree, 1);
}

// Level 5 is asked for without coarser ancestors, overlays or elevation, so each request carries
// the plain mask 0x01. At level 12 the pyramid starts at level 6.
TEST_F(TilePool, LevelFiveAsksOnlyForItsBaseTiles)
{
    const std::vector<SOsmTile> list = Needed(5);
    // A fatal check, because front() below must not be reached with an empty list.
    ASSERT_FALSE(list.empty());
    for (const SOsmTile &t : list) {
        EXPECT_EQ(t.mLevel, 5) << Text(t);
        EXPECT_EQ(t.mFlags, 0x01) << Text(t);
        EXPECT_EQ(t.mSource, EOSM_SATELLITE) << Text(t);
    }
    int x = 0;
    int y = 0;
    COsmApi::LongLatiToTileNumber(kLon, kLat, 5, x, y);
    EXPECT_EQ(list.front().mX, x);
    EXPECT_EQ(list.front().mY, y);
}

// Checks the request list twice: the exact order of its first seven entries, then the flags over
// the whole list. In the masks, 0x08 goes with the elevation request at levels 10 and 12, and 0x02
// with the streets overlay at the view's own level, so 0x0B is 0x01 + 0x02 + 0x08.
TEST_F(TilePool, LevelTwelveWithStreetsAsksThePyramidWithOverlaysAndElevation)
{
    // Has to come before the pass, which takes the overlay bits from the current layer setting.
    api.SwitchFlag(EOSM_LAYER_STREETS, true);
    const std::vector<SOsmTile> list = Needed(12);
    int x = 0;
    int y = 0;
    // A tile number halves with each coarser level, so an ancestor is found by shifting: x = 2144
    // at level 12 gives 2144 >> 6 = 33 at level 6 and 2144 >> 2 = 536 at level 10.
    COsmApi::LongLatiToTileNumber(kLon, kLat, 12, x, y);
    // The centre comes first: its ancestors from the coarsest, then the tile itself with
    // its overlay and elevation requests.
    const std::vector<std::string> head = {
        Text(SOsmTile(0, 6, x >> 6, y >> 6, 0x01)),  Text(SOsmTile(0, 8, x >> 4, y >> 4, 0x01)),
        Text(SOsmTile(0, 10, x >> 2, y >> 2, 0x09)), Text(SOsmTile(2, 10, x >> 2, y >> 2, 0x09)),
        Text(SOsmTile(0, 12, x, y, 0x0B)),           Text(SOsmTile(3, 12, x, y, 0x0B)),
        Text(SOsmTile(2, 12, x, y, 0x0B)),
    };
    ASSERT_GE(list.size(), head.size());
    for (size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(Text(list[i]), head[i]) << i;

    // Every request by level and source carries the flags of its level.
    std::map<std::pair<int, int>, std::set<int>> flags;
    // Neighbouring tiles share ancestors, yet a base tile may be asked for once only. Elevation is
    // left out of this check because it is asked for again whenever its tile is named again.
    std::set<std::string> bases;
    for (const SOsmTile &t : list) {
        flags[{t.mLevel, t.mSource}].insert(t.mFlags);
        if (t.mSource == 0) {
            EXPECT_TRUE(bases.insert(Text(t)).second) << "base asked twice: " << Text(t);
        }
    }
    const std::map<std::pair<int, int>, std::set<int>> expected = {
        {{6, 0}, {0x01}}, {{8, 0}, {0x01}}, {{10, 0}, {0x09}}, {{10, 2}, {0x09}},
        {{12, 0}, {0x0B}}, {{12, 2}, {0x0B}}, {{12, 3}, {0x0B}},
    };
    // Comparing the whole map catches a missing level or source as well as an unexpected one. The
    // sets fold repeated requests together, so only a differing mask would add an entry.
    EXPECT_EQ(flags, expected);
}

TEST_F(TilePool, AtlasMapsLeaveOutTheOverlaysButNotTheElevation)
{
    // Two layer bits can be switched in one call. Both overlays are on here, so their absence from
    // the requests comes from the atlas argument alone, and the mask falls from 0x0B to 0x09.
    api.SwitchFlag(EOSM_LAYER_STREETS | EOSM_LAYER_BORDERS, true);
    const std::vector<SOsmTile> list = Needed(12, true);
    std::set<int> sources12;
    for (const SOsmTile &t : list) {
        if (t.mLevel == 12) {
            sources12.insert(t.mSource);
            EXPECT_EQ(t.mFlags, 0x09) << Text(t);
        }
    }
    EXPECT_EQ(sources12, (std::set<int>{0, 2}));
}

TEST_F(TilePool, OverlayRequestsComeInTheirOrder)
{
    api.SwitchFlag(0x3E, true);
    // The set remembers across calls which tiles have been named, while the list takes the
    // requests in order. Clearing just the list before the second call is what makes that call a
    // repeat.
    std::set<SOsmTile> set;
    std::vector<SOsmTile> list;
    api.AddTilesToTileSet(0, 12, false, 100, 200, EOSM_SATELLITE, set, list);
    std::vector<int> sources;
    for (const SOsmTile &t : list)
        sources.push_back(t.mSource);
    // The order is fixed but not numeric: the base first, source 4 before source 3, and elevation
    // last.
    EXPECT_EQ(sources, (std::vector<int>{0, 4, 3, 5, 6, 2}));
    // Named again: only its elevation is asked for again.
    list.clear();
    api.AddTilesToTileSet(0, 12, false, 100, 200, EOSM_SATELLITE, set, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].mSource, EOSM_ELEVATION);
}

// Fills four slots, one for each outcome, and runs a single level-8 pass, which has to release
// slots and build the list together. Slot 10 is kept and its tile is not requested; the other
// three are each released for a different reason.
TEST_F(TilePool, CompleteTilesStayAndOthersAreReleased)
{
    int x = 0;
    int y = 0;
    COsmApi::LongLatiToTileNumber(kLon, kLat, 8, x, y);
    const SOsmTile complete(0, 8, x, y, 0x01);
    Occupy(10, complete, 0x01);
    // Level 8 has 256 columns, so 40 columns are 40 * 360 / 256 = 56.25 degrees to the east.
    Occupy(11, SOsmTile(0, 8, x + 40, y, 0x01), 0x01);     // far outside the view
    Occupy(12, SOsmTile(0, 9, x * 2, y * 2, 0x01), 0x01);  // finer than the view
    // Its masks match and it lies next to the centre tile, so the temporary mark is the only thing
    // that sets it apart from a tile to keep.
    Occupy(13, SOsmTile(0, 8, x + 1, y, 0x01), 0x01, true); // temporary
    const std::vector<SOsmTile> list = Needed(8);

    EXPECT_EQ(api.Patch(10).mValid, 1);
    EXPECT_EQ(api.Patch(10).mFree, 0);
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [&](const SOsmTile &t) {
        return t.mLevel == 8 && t.mX == x && t.mY == y;
    }));
    for (int slot : {11, 12, 13}) {
        EXPECT_EQ(api.Patch(slot).mFree, 1) << slot;
        EXPECT_EQ(api.Patch(slot).mValid, 0) << slot;
        EXPECT_EQ(api.Patch(slot).mTemporary, 0) << slot;
    }
    // Release clears the needed mask to 0, unlike construction, which leaves it at 1.
    EXPECT_EQ(api.Patch(11).mFlags.mNeeded, 0u);
    // Released, the temporary tile is asked for again by the next pass.
    const std::vector<SOsmTile> again = Needed(8);
    EXPECT_TRUE(std::any_of(again.begin(), again.end(),
                            [&](const SOsmTile &t) { return t.mLevel == 8 && t.mX == x + 1 && t.mY == y; }));
}

TEST_F(TilePool, SwitchingLayersOrResettingFreesEverySlot)
{
    // The slot number doubles as x to make the keys differ. Level 6 has only 64 columns, but no
    // pass looks at these keys, so 1535 does no harm.
    for (int slot : {0, 5, 1535})
        Occupy(slot, SOsmTile(0, 6, slot, 3, 1), 1);
    api.SwitchFlag(EOSM_LAYER_STREETS, true);
    EXPECT_EQ(api.mLayerBits, unsigned(EOSM_LAYER_STREETS));
    for (int slot : {0, 5, 1535}) {
        EXPECT_EQ(api.Patch(slot).mFree, 1);
        EXPECT_EQ(api.Patch(slot).mValid, 0);
    }
    Occupy(5, SOsmTile(0, 6, 5, 3, 1), 1);
    api.SwitchFlag(EOSM_LAYER_STREETS, false);
    EXPECT_EQ(api.mLayerBits, 0u);
    // Slot 5 is filled again before each further action; otherwise the checks would pass on a slot
    // that the previous action had already emptied.
    Occupy(5, SOsmTile(0, 6, 5, 3, 1), 1);
    api.InvalidateAll();
    EXPECT_EQ(api.Patch(5).mValid, 0);
    Occupy(5, SOsmTile(0, 6, 5, 3, 1), 1);
    api.SetOsmServer(EOSM_PHYSICAL);
    EXPECT_EQ(api.mOsmServer, EOSM_PHYSICAL);
    EXPECT_EQ(api.Patch(5).mFree, 1);
}

TEST_F(TilePool, LookupsAndAFullPool)
{
    Occupy(7, SOsmTile(1, 9, 30, 40, 0x09), 0x09);
    EXPECT_TRUE(api.PatchesHaveTile(SOsmTile(0, 9, 30, 40, 0x09)));   // the source is not compared
    EXPECT_FALSE(api.PatchesHaveTile(SOsmTile(1, 9, 30, 40, 0x01)));  // other layers
    EXPECT_EQ(api.FindTile(SOsmTile(1, 9, 30, 40, 0x09)), 7);
    // FindTile does compare the source, unlike PatchesHaveTile, so the same place under source 0
    // is not found.
    EXPECT_EQ(api.FindTile(SOsmTile(0, 9, 30, 40, 0x09)), -1);
    EXPECT_EQ(api.FindFreePatch(), 0);
    // Marking the slots as not free is enough to fill the pool: the search goes by mFree, whatever
    // the valid mark and the key say.
    for (int i = 0; i < api.PoolSize(); ++i)
        api.Patch(i).mFree = 0;
    EXPECT_EQ(api.FindFreePatch(), -1);
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug), std::vector<std::string>{"COsmApi::FindFreePatch FAILED"});
}

// The settings may give the pool fewer slots: the tiles built so far go, waiting layers are
// dropped, and the pool is full after that many tiles.
TEST_F(TilePool, ASmallerPoolIsFullSooner)
{
    // Slot 1000 exists in the default pool but not in one of three slots, and the waiting record
    // refers to it. Shrinking must drop that reference too, or it would point past the end of the
    // pool.
    EXPECT_EQ(api.PoolSize(), COsmApi::kDefaultPoolSize);
    Occupy(1000, SOsmTile(1, 9, 30, 40, 0x01), 0x01);
    SOsmNewPatch *waiting = api.FindAddPatch(SOsmTile(0, 9, 1, 2, 1));
    ASSERT_NE(waiting, nullptr);
    waiting->mTempPatch = 1000;

    api.SetPoolSize(3);
    EXPECT_EQ(api.PoolSize(), 3);
    EXPECT_EQ(api.FindTile(SOsmTile(1, 9, 30, 40, 0x01)), -1);
    // The pointer taken before the change is still used here, so resizing the slots must leave the
    // pending records where they are.
    EXPECT_EQ(waiting->mInUse, 0);
    EXPECT_EQ(waiting->mTempPatch, -1);
    for (int i = 0; i < 3; ++i) {
        const int slot = api.FindFreePatch();
        ASSERT_EQ(slot, i);
        Occupy(slot, SOsmTile(1, 9, 30 + i, 40, 0x01), 0x01);
    }
    EXPECT_EQ(api.FindFreePatch(), -1);
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug), std::vector<std::string>{"COsmApi::FindFreePatch FAILED"});

    // The needed-tile pass walks the smaller pool only.
    EXPECT_FALSE(Needed(9).empty());
    // Sizes out of range are clamped and not refused: 0 and -4 give one slot, and one more than
    // the maximum gives the maximum.
    for (const int asked : {0, -4, COsmApi::kMaxPoolSize + 1}) {
        api.SetPoolSize(asked);
        EXPECT_EQ(api.PoolSize(), asked < 1 ? 1 : COsmApi::kMaxPoolSize) << asked;
    }
}

TEST_F(TilePool, PendingRecordsAreTakenAndReleased)
{
    SOsmNewPatch *a = api.FindAddPatch(SOsmTile(0, 9, 1, 2, 1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->mInUse, 1);
    EXPECT_EQ(a->mFlags.mNeeded, 1u);
    a->mKey = SOsmTile(0, 9, 1, 2, 1);
    EXPECT_EQ(api.FindAddPatch(SOsmTile(3, 9, 1, 2, 0x03)), a); // same place, any source
    SOsmNewPatch *b = api.FindAddPatch(SOsmTile(0, 9, 2, 2, 1));
    EXPECT_NE(b, a);
    b->mKey = SOsmTile(0, 9, 2, 2, 1);
    b->mBase.mWidth = 1;
    b->mBase.mHeight = 1;
    b->mBase.mBits = 24;
    // One 24-bit pixel takes three bytes. They must come from new[] because the record owns them
    // from here on, and FreePatchData releases them.
    b->mBase.mData = new unsigned char[3];

    // With nothing visible every pending record goes; its masks stay.
    b->mFlags.mPresent = 1;
    api.FreePatchData();
    EXPECT_EQ(a->mInUse, 0);
    EXPECT_EQ(b->mInUse, 0);
    EXPECT_EQ(b->mBase.mData, nullptr);
    EXPECT_EQ(b->mFlags.mPresent, 1u);

    // Takes every record, which works only because both earlier ones were released above.
    for (int i = 0; i < COsmApi::kPendingRecords; ++i)
        ASSERT_NE(api.FindBasisPatch(SOsmTile(0, 9, i, 0, 1)), nullptr);
    // The same tile took a record in the first turn of the loop, yet the answer is null: with no
    // free record left, FindBasisPatch does not fall back on the one already taken.
    EXPECT_EQ(api.FindBasisPatch(SOsmTile(0, 9, 0, 0, 1)), nullptr);
    api.ResetNewOsmPatches();
    EXPECT_NE(api.FindBasisPatch(SOsmTile(0, 9, 0, 0, 1)), nullptr);
}

TEST_F(TilePool, VisibleRecordsStayUnlessTheyHaveATemporaryPatch)
{
    COsmApi::CalcVisibleOsmTiles(9, kLon, kLat, 0.0);
    ASSERT_FALSE(COsmApi::GetVisibleOsmTiles().empty());
    const SOsmTile seen = COsmApi::GetVisibleOsmTiles().front();
    SOsmNewPatch *kept = api.FindAddPatch(seen);
    kept->mKey = SOsmTile(0, 9, seen.mX, seen.mY, 1);
    // Asked for one row further down so that FindAddPatch gives a second record instead of the
    // kept one. Its key is then set to the visible tile, which leaves the temporary patch as the
    // difference that decides.
    SOsmNewPatch *temporary = api.FindAddPatch(SOsmTile(0, 9, seen.mX, seen.mY + 1, 1));
    temporary->mKey = SOsmTile(0, 9, seen.mX, seen.mY, 1);
    temporary->mTempPatch = 4;
    api.FreePatchData();
    EXPECT_EQ(kept->mInUse, 1);
    EXPECT_EQ(temporary->mInUse, 0);
    EXPECT_EQ(temporary->mTempPatch, -1);
}

// ---- Pixels ----

CDataRect Image(int width, int height, unsigned bits, std::initializer_list<int> pixel)
{
    CDataRect image;
    image.mWidth = width;
    image.mHeight = height;
    image.mBits = bits;
    const int bytes = int(bits / 8);
    // Rows are packed without padding. The pixels belong to the caller, who has to call
    // DeleteData.
    image.mData = new unsigned char[size_t(width * height * bytes)];
    for (int i = 0; i < width * height; ++i) {
        int c = 0;
        // The list must hold exactly bits / 8 values; a longer one would run into the next pixel
        // and, at the last pixel, past the buffer.
        for (int v : pixel)
            image.mData[i * bytes + c++] = static_cast<unsigned char>(v);
    }
    return image;
}

TEST_F(TilePool, BrighteningTable)
{
    const unsigned char *t = COsmApi::BrightenTable();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[64], 94);
    EXPECT_EQ(t[128], 155);
    EXPECT_EQ(t[255], 255);
    EXPECT_EQ(COsmApi::BrightenTable(), t);

    CDataRect rgb = Image(2, 2, 24, {64, 128, 0});
    COsmApi::Brighten(&rgb);
    // Bytes 9 and 10 belong to the fourth and last pixel (3 * 3 = 9), so the whole image was
    // processed. The 32-bit image below keeps its 64.
    EXPECT_EQ(rgb.mData[9], 94);
    EXPECT_EQ(rgb.mData[10], 155);
    CDataRect rgba = Image(2, 2, 32, {64, 128, 0, 64});
    COsmApi::Brighten(&rgba);
    EXPECT_EQ(rgba.mData[0], 64);
    rgb.DeleteData();
    rgba.DeleteData();
}

TEST_F(TilePool, MergeBlendsByAlphaAndFactor)
{
    // The base is 101 and the overlay 200. At half strength 101 + 99 * 0.5 = 150.5, which is cut
    // to 150. An overlay of another width or depth leaves the base at 101.
    const struct {
        const char *name;
        int alpha;
        float factor;
        int overlayWidth;
        unsigned overlayBits;
        int expected;
    } cases[] = {
        {"alpha 255 at half", 255, 0.5f, 4, 32, 150},
        {"alpha 255 full", 255, 1.0f, 4, 32, 200},
        {"alpha 0", 0, 1.0f, 4, 32, 101},
        {"sizes differ", 255, 1.0f, 5, 32, 101},
        {"overlay not 32-bit", 255, 1.0f, 4, 24, 101},
    };
    for (const auto &c : cases) {
        CDataRect base = Image(4, 4, 24, {101, 101, 101});
        CDataRect overlay = c.overlayBits == 32 ? Image(c.overlayWidth, 4, 32, {200, 200, 200, c.alpha})
                                                : Image(c.overlayWidth, 4, 24, {200, 200, 200});
        api.MergePatch(&base, &overlay, c.factor);
        // Byte 16 is the second channel of pixel 5, at row 1 and column 1, so a wrong row step
        // would show.
        EXPECT_EQ(base.mData[3 * 5 + 1], c.expected) << c.name;
        base.DeleteData();
        overlay.DeleteData();
    }
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::Debug).empty());

    CDataRect base = Image(4, 4, 24, {101, 101, 101});
    CDataRect empty;
    // An overlay that was never given pixels. Unlike the mismatches above, which stay silent, this
    // one is traced, and the base is again left alone.
    empty.mBits = 32;
    api.MergePatch(&base, &empty, 1.0f);
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug),
              (std::vector<std::string>{"***** error: segments dont match in  COsmApi::MergePatch",
                                        "***** layer0->mBits=24", "***** dr->mBits=32"}));
    EXPECT_EQ(base.mData[0], 101);
    base.DeleteData();
}

TEST_F(TilePool, GreenBecomesTransparent)
{
    CDataRect image = Image(2, 1, 24, {5, 240, 5});
    image.mData[3] = 10; // the second pixel is not quite pure green
    api.To32Bit(&image);
    EXPECT_EQ(image.mBits, 32u);
    // With four bytes per pixel, 3 and 7 are the two alpha values. A first channel of 5 still
    // counts as green and 10 does not; the colour of the opaque pixel is kept.
    EXPECT_EQ(image.mData[3], 0);
    EXPECT_EQ(image.mData[7], 255);
    EXPECT_EQ(image.mData[5], 240);
    image.DeleteData();
}

TEST_F(TilePool, BoxCorrectionBySource)
{
    const SOsmTile tile(0, 12, 2143, 1387, 0);
    const SLatLonBox plain = COsmApi::GetLatLonBox(tile);
    const double n = 4096;
    // Boxes are in radians. t is the width of one pixel at level 12, 2 * pi / 1048576 or about
    // 5.99e-6, and s is half of that.
    const double t = 2 * M_PI / (256 * n);
    const double s = M_PI / (256 * n);
    const SLatLonBox sat = COsmApi::CorrectedBox(tile, EOSM_SATELLITE);
    EXPECT_DOUBLE_EQ(sat.mEast, plain.mEast - t);
    EXPECT_DOUBLE_EQ(sat.mWest, plain.mWest - t);
    EXPECT_DOUBLE_EQ(sat.mNorth, plain.mNorth + s);
    EXPECT_DOUBLE_EQ(sat.mSouth, plain.mSouth + s);
    const SLatLonBox phys = COsmApi::CorrectedBox(tile, EOSM_PHYSICAL);
    // The physical map shifts the opposite way to the satellite one. Both side edges use the
    // cosine of the north edge, so the box keeps its width.
    EXPECT_DOUBLE_EQ(phys.mEast, plain.mEast + t * std::cos(plain.mNorth));
    EXPECT_DOUBLE_EQ(phys.mWest, plain.mWest + t * std::cos(plain.mNorth));
    EXPECT_DOUBLE_EQ(phys.mNorth, plain.mNorth - s);
    const SLatLonBox grid = COsmApi::CorrectedBox(tile, EOSM_ELEVATION);
    EXPECT_DOUBLE_EQ(grid.mEast, plain.mEast);
    EXPECT_DOUBLE_EQ(grid.mNorth, plain.mNorth);
}

} // namespace
