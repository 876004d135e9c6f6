// Building tile patches from arriving layers, and the level-3 patches from the shipped
// containers (here small containers made by the test).
#include "COsmProfileCache.h"
#include "COsmTileApi.h"
#include "CSegmentContainer.h"
#include "GlTestContext.h"
#include "TraceRecorder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Level 12 has 4096 columns and rows, numbered from 0, so neighbours used below such as kX + 5
// still lie on the map.
constexpr int kX = 2143;
constexpr int kY = 1387;

// The buffer comes from a plain new[] and has no owner here: whoever gets the descriptor must take
// over or free mData. The pixel list may hold at most bits / 8 values, or the last pixel would
// write past the end. An empty list leaves the bytes uninitialised, so the caller has to fill
// them.
CDataRect Image(int side, unsigned bits, std::initializer_list<int> pixel)
{
    CDataRect image;
    image.mWidth = side;
    image.mHeight = side;
    image.mBits = bits;
    const int bytes = int(bits / 8);
    image.mData = new unsigned char[size_t(side * side * bytes)];
    // Pixels are packed without row padding. With 24 bits each takes 3 bytes, so {10, 20, 30} for
    // pixel 5 lands at offsets 15 to 17.
    for (int i = 0; i < side * side; ++i) {
        int c = 0;
        for (int v : pixel)
            image.mData[i * bytes + c++] = static_cast<unsigned char>(v);
    }
    return image;
}

// An elevation layer of 16 by 16 samples, two bytes each, all with the same height. The loop fills
// all 256 samples, as Image() with an empty list sets none.
CDataRect Grid(int value)
{
    CDataRect grid = Image(16, 16, {});
    for (int i = 0; i < 256; ++i) {
        const int16_t v = int16_t(value);
        // The sample is copied bytewise because the buffer is an array of unsigned char and is not
        // accessed as int16_t.
        std::memcpy(grid.mData + 2 * i, &v, 2);
    }
    return grid;
}

// Each test starts with a new API object on the satellite source, with level 12 shown and an empty
// pool. Layers go in through Set() or SetEmpty(), and the tests then look at the pool slots. The
// last SOsmTile argument tells which layers the tile needs: 0x01 is complete with the base alone,
// while 0x09 waits for the elevation grid as well.
class TileBuildGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        // Class-wide records and the global profile cache outlive an API object, so they are reset
        // before the new one is made. Otherwise one test's layers would show up in the next.
        COsmApi::ResetClassStateForTest();
        COsmProfileCache::ResetGlobalForTest();
        TraceRecorder::clear();
        api = std::make_unique<COsmTileApi>();
        api->mOsmServer = EOSM_SATELLITE;
        api->mTileLevel = 12;
    }
    void TearDown() override
    {
        // The object must go before the base class tears down, because GL textures can be deleted
        // only while their context is current.
        api.reset();
        COsmProfileCache::ResetGlobalForTest();
        GlTestContext::TearDown();
    }

    // The descriptor is passed by value, so SetTexture changes this local copy. The caller's own
    // copy still points at the buffer afterwards and must not be used again.
    void Set(CDataRect image, const SOsmTile &tile) { api->SetTexture(&image, tile); }
    // A null image stands for a layer that arrived without content. It still counts as arrived and
    // can complete a tile.
    void SetEmpty(const SOsmTile &tile) { api->SetTexture(nullptr, tile); }

    int ValidSlots() const
    {
        int n = 0;
        for (int i = 0; i < api->PoolSize(); ++i)
            n += api->Patch(i).mValid;
        return n;
    }
    // The first valid slot, -1.
    int Built() const
    {
        // With several valid slots the lowest index wins. The result is used as an index, so tests
        // first assert that a valid slot exists where that is in doubt.
        for (int i = 0; i < api->PoolSize(); ++i)
            if (api->Patch(i).mValid)
                return i;
        return -1;
    }
    // The slot texture's first pixel.
    std::vector<int> TexturePixel(int slot) const
    {
        const CGL_Texture &texture = api->SlotPatch(slot).mTexture;
        std::vector<unsigned char> pixels(size_t(texture.mWidth * texture.mHeight * 3));
        glBindTexture(GL_TEXTURE_2D, texture.mTexId);
        // The vector has room for tightly packed rows. With GL's default alignment of 4, a row
        // whose 3 * width is no multiple of 4 would be padded and the read would run past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return {pixels[0], pixels[1], pixels[2]};
    }

    std::unique_ptr<COsmTileApi> api;
};

TEST_F(TileBuildGl, BaseAndGridCompleteATileInEitherOrder)
{
    for (bool gridFirst : {false, true}) {
        SCOPED_TRACE(gridFirst ? "grid first" : "base first");
        // Releases the slot of the previous round, so that the count of valid slots starts at 0
        // again for the same tile.
        api->InvalidateAll();
        const SOsmTile base(0, 12, kX, kY, 0x09);
        const SOsmTile grid(2, 12, kX, kY, 0x09);
        if (gridFirst)
            Set(Grid(100), grid);
        else
            Set(Image(16, 24, {10, 20, 30}), base);
        EXPECT_EQ(ValidSlots(), 0);
        // The pointer is kept across the second layer, so the checks further down see what became
        // of this same record once its tile was built.
        SOsmNewPatch *record = api->FindAddPatch(base);
        EXPECT_FALSE(record->mFlags.Complete());
        if (gridFirst)
            Set(Image(16, 24, {10, 20, 30}), base);
        else
            Set(Grid(100), grid);
        ASSERT_EQ(ValidSlots(), 1);
        const COsmPatch &slot = api->Patch(Built());
        EXPECT_EQ(slot.mFree, 0);
        EXPECT_EQ(slot.mTemporary, 0);
        EXPECT_EQ(slot.mFlags.mPresent, 0x09u);
        // The slot's key takes the source of the layer that came last, not that of the base. This
        // also decides whether the box gets corrected.
        EXPECT_EQ(slot.mKey.mSource, gridFirst ? EOSM_SATELLITE : EOSM_ELEVATION);
        EXPECT_TRUE(api->SlotPatch(Built()).mCreated);
        // After the build the waiting record is empty again: no flags, not in use and no image
        // held, so another tile can take it.
        EXPECT_EQ(record->mFlags.mNeeded, 0u);
        EXPECT_EQ(record->mFlags.mPresent, 0u);
        EXPECT_EQ(record->mInUse, 0);
        EXPECT_EQ(record->mBase.mData, nullptr);
        // The grid also went into the global profile cache, and the second round must not begin
        // with it.
        COsmProfileCache::ResetGlobalForTest();
    }
}

// A slot that lets its tile go is never drawn before it is built anew: its texture and meshes
// go with the tile, or the pool would hold the memory of every tile it ever showed.
TEST_F(TileBuildGl, ReleasedSlotsGiveTheirTexturesBack)
{
    // Each entry is a different way for a slot to lose its tile. The lists filled by
    // GetNeededOsmTiles are ignored, since here just the effect on the pool matters.
    const struct {
        const char *name;
        std::function<void(COsmTileApi &)> release;
    } kReleases[] = {
        {"view elsewhere", [](COsmTileApi &a) {
             std::vector<SOsmTile> list;
             a.GetNeededOsmTiles(EOSM_SATELLITE, 12, -100.0, -30.0, 0.0, list, false);
         }},
        {"coarser view", [](COsmTileApi &a) {
             std::vector<SOsmTile> list;
             a.GetNeededOsmTiles(EOSM_SATELLITE, 6, 8.5, 47.3, 0.0, list, false);
         }},
        {"layer switched", [](COsmTileApi &a) { a.SwitchFlag(0x10, true); }},
    };
    for (const auto &release : kReleases) {
        SCOPED_TRACE(release.name);
        api->InvalidateAll();
        Set(Image(16, 24, {10, 20, 30}), SOsmTile(0, 12, kX, kY, 0x09));
        Set(Grid(100), SOsmTile(2, 12, kX, kY, 0x09));
        const int slot = Built();
        ASSERT_GE(slot, 0);
        // The texture name has to be read before the release, as the slot reports 0 afterwards.
        const unsigned texture = api->SlotPatch(slot).mTexture.mTexId;
        ASSERT_NE(texture, 0u);
        ASSERT_TRUE(glIsTexture(texture));

        release.release(*api);

        EXPECT_EQ(api->Patch(slot).mValid, 0);
        EXPECT_EQ(api->SlotPatch(slot).mTexture.mTexId, 0u);
        // A zero in the slot alone would not be enough, because the slot could forget a name that
        // GL still holds. Asking GL shows that the texture itself was deleted.
        EXPECT_FALSE(glIsTexture(texture));
        EXPECT_FALSE(api->SlotPatch(slot).mCreated);
        COsmProfileCache::ResetGlobalForTest();
    }
}

TEST_F(TileBuildGl, RecordTable)
{
    // A base tile of the other source is ignored.
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(1, 12, kX, kY, 0x01));
    EXPECT_EQ(ValidSlots(), 0);
    // The lookup hands back a record even though the layer above was ignored, so an empty mPresent
    // is the sign that nothing was stored. The reset after it clears the table for the next step.
    EXPECT_EQ(api->FindAddPatch(SOsmTile(0, 12, kX, kY, 0))->mFlags.mPresent, 0u);
    api->ResetNewOsmPatches();

    // Source 7 is a base without the source check.
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(7, 12, kX, kY, 0x01));
    EXPECT_EQ(ValidSlots(), 1);

    // 256 records waiting: the next layer is dropped, its buffer taken and released.
    for (int i = 0; i < COsmApi::kPendingRecords; ++i)
        Set(Image(4, 32, {0, 0, 0, 0}), SOsmTile(3, 12, i, 5, 0x03));
    // SetTexture is called directly instead of through Set(), because the test must see the
    // caller's own pointer being nulled.
    CDataRect dropped = Image(4, 32, {0, 0, 0, 0});
    api->SetTexture(&dropped, SOsmTile(3, 12, 999, 5, 0x03));
    EXPECT_EQ(dropped.mData, nullptr);
    for (int i = 0; i < COsmApi::kPendingRecords; ++i)
        ASSERT_NE(api->NewPatch(i).mKey.mX, 999);
    api->ResetNewOsmPatches();

    // No free slot: the complete tile is dropped with its images.
    for (int i = 0; i < api->PoolSize(); ++i)
        api->Patch(i).mFree = 0;
    TraceRecorder::clear();
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(0, 12, kX + 1, kY, 0x01));
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug),
              (std::vector<std::string>{"COsmApi::FindFreePatch FAILED", "***** NO FREE PATCH"}));
    for (int i = 0; i < COsmApi::kPendingRecords; ++i) {
        EXPECT_EQ(api->NewPatch(i).mInUse, 0);
        EXPECT_EQ(api->NewPatch(i).mBase.mData, nullptr);
    }
}

TEST_F(TileBuildGl, ElevationSamplesBelowZeroBecomeZero)
{
    CDataRect grid = Grid(50);
    // Overwrites just the first two samples: the 16-bit minimum and a small negative height. The
    // third stays 50 and shows that heights above zero are left alone.
    const int16_t low[] = {-32768, -5};
    std::memcpy(grid.mData, low, sizeof low);
    // The flags also ask for a base, which does not come. The record therefore keeps waiting and
    // its grid can still be read.
    Set(grid, SOsmTile(2, 12, kX, kY, 0x09));
    // The key here has source 0 and flags 0 while the grid came with source 2 and flags 0x09, yet
    // the same record is found: level, column and row identify a tile.
    const SOsmNewPatch *record = api->FindAddPatch(SOsmTile(0, 12, kX, kY, 0));
    ASSERT_NE(record->mGrid.mData, nullptr);
    int16_t first[3];
    std::memcpy(first, record->mGrid.mData, sizeof first);
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(first[2], 50);
    EXPECT_EQ(COsmProfileCache::Global().Segments().size(), 1u);
}

// What one merge does to a channel, as the overlay's alpha times the factor weighs it.
int Blend(int base, int overlay, int alpha, float factor)
{
    // With alpha 255 and factor 0.5, an overlay of 200 over 0 gives 100. The result is cut to an
    // integer after each merge, so the merges must be repeated one by one to get the same
    // rounding.
    const float a = float(alpha) / 255.0f * factor;
    return int(float(overlay) * a + float(base) * (1.0f - a));
}

TEST_F(TileBuildGl, OverlaysMergeInTheirOrderAtTheShownLevelOnly)
{
    api->SwitchFlag(EOSM_LAYER_STREETS | EOSM_LAYER_RAILWAYS | EOSM_LAYER_BORDERS, true);
    // 0x17 is the base bit 0x01 plus the bits of the three overlays. The grid bit 0x08 is absent,
    // so the tile is complete when the third overlay arrives.
    const int flags = 0x17;
    // SetUp shows level 12. At 11 the patch is built as well, but its base stays black because no
    // overlay is merged.
    for (int level : {12, 11}) {
        SCOPED_TRACE(level);
        api->InvalidateAll();
        Set(Image(4, 24, {0, 0, 0}), SOsmTile(0, level, kX, kY, flags));
        Set(Image(4, 32, {200, 0, 0, 255}), SOsmTile(3, level, kX, kY, flags));
        Set(Image(4, 32, {0, 200, 0, 255}), SOsmTile(4, level, kX, kY, flags));
        Set(Image(4, 32, {0, 0, 200, 128}), SOsmTile(5, level, kX, kY, flags));
        ASSERT_EQ(ValidSlots(), 1);
        std::vector<int> expected = {0, 0, 0};
        if (level == 12) {
            int r = Blend(0, 200, 255, 0.5f), g = 0, b = 0;
            r = Blend(r, 0, 255, 0.7f);
            g = Blend(g, 200, 255, 0.7f);
            b = Blend(b, 0, 255, 0.7f);
            r = Blend(r, 0, 128, 1.0f);
            g = Blend(g, 0, 128, 1.0f);
            b = Blend(b, 200, 128, 1.0f);
            expected = {r, g, b};
            // Red goes 0, 100, 30, 14: half of 200, then 30 percent of that, then 127/255 of 30
            // cut down from 14.94. Green goes 0, 140, 69, and blue gets 128/255 of 200, cut to
            // 100. Another merge order would give other numbers.
            EXPECT_EQ(expected, (std::vector<int>{14, 69, 100}));
        }
        EXPECT_EQ(TexturePixel(Built()), expected);
    }
}

TEST_F(TileBuildGl, BoxIsCorrectedByTheSourceThatCompletedTheTile)
{
    const SOsmTile tile(0, 12, kX, kY, 0x01);
    const SLatLonBox plain = COsmApi::GetLatLonBox(tile);
    // A level-12 map is 256 * 4096 pixels wide, so t is one pixel in radians of longitude and s is
    // half of that.
    const double t = 2 * M_PI / (256 * 4096.0);
    const double s = M_PI / (256 * 4096.0);

    Set(Image(8, 24, {1, 2, 3}), tile);
    const SLatLonBox sat = api->SlotPatch(Built()).mBox;
    EXPECT_DOUBLE_EQ(sat.mWest, plain.mWest - t);
    EXPECT_DOUBLE_EQ(sat.mSouth, plain.mSouth + s);

    api->SetOsmServer(EOSM_PHYSICAL);
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(1, 12, kX, kY, 0x01));
    const SLatLonBox phys = api->SlotPatch(Built()).mBox;
    // For the physical source the eastward shift shrinks with the cosine of the tile's northern
    // edge, whereas the satellite shift above is the full t.
    EXPECT_DOUBLE_EQ(phys.mEast, plain.mEast + t * std::cos(plain.mNorth));
    EXPECT_DOUBLE_EQ(phys.mNorth, plain.mNorth - s);

    api->InvalidateAll();
    // The base is physical again, but the grid completes the tile this time. The box then stays as
    // calculated, without any correction.
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(1, 12, kX, kY, 0x09));
    Set(Grid(10), SOsmTile(2, 12, kX, kY, 0x09));
    const SLatLonBox byGrid = api->SlotPatch(Built()).mBox;
    EXPECT_DOUBLE_EQ(byGrid.mEast, plain.mEast);
    EXPECT_DOUBLE_EQ(byGrid.mNorth, plain.mNorth);
}

TEST_F(TileBuildGl, LoadModeZeroShowsTheBaseAtOnceAndReusesItsSlot)
{
    api->mLoadMode = 0;
    // The grid is still missing, yet the base is shown at once in a slot marked temporary.
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(0, 12, kX, kY, 0x09));
    ASSERT_EQ(ValidSlots(), 1);
    const int slot = Built();
    EXPECT_EQ(api->Patch(slot).mTemporary, 1);
    // The waiting record remembers the temporary slot. That is how the complete tile ends up in
    // the same slot instead of taking a second one.
    EXPECT_EQ(api->FindAddPatch(SOsmTile(0, 12, kX, kY, 0))->mTempPatch, slot);
    Set(Grid(10), SOsmTile(2, 12, kX, kY, 0x09));
    EXPECT_EQ(ValidSlots(), 1);
    EXPECT_EQ(Built(), slot);
    EXPECT_EQ(api->Patch(slot).mTemporary, 0);

    // No free slot: the temporary build only traces.
    for (int i = 0; i < api->PoolSize(); ++i)
        api->Patch(i).mFree = 0;
    TraceRecorder::clear();
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(0, 12, kX + 5, kY, 0x09));
    // The second trace of a full pool, NO FREE PATCH, does not appear here: it belongs to a
    // complete tile being dropped, and this one still waits for its grid.
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug), std::vector<std::string>{"COsmApi::FindFreePatch FAILED"});
    EXPECT_EQ(ValidSlots(), 1);
}

// A pool of two slots shows two tiles: the third complete tile finds no slot, and a texture
// made before the pool shrank is given back.
TEST_F(TileBuildGl, ASmallerPoolBuildsNoMoreTiles)
{
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(0, 12, kX, kY, 0x01));
    ASSERT_EQ(ValidSlots(), 1);
    const unsigned before = api->SlotPatch(Built()).mTexture.mTexId;
    ASSERT_TRUE(glIsTexture(before));

    api->SetPoolSize(2);
    // Changing the size empties the whole pool, even though the one tile built so far would fit in
    // two slots.
    EXPECT_EQ(ValidSlots(), 0);
    EXPECT_FALSE(glIsTexture(before));
    for (int i = 0; i < 2; ++i)
        Set(Image(8, 24, {1, 2, 3}), SOsmTile(0, 12, kX + i, kY, 0x01));
    TraceRecorder::clear();
    Set(Image(8, 24, {1, 2, 3}), SOsmTile(0, 12, kX + 2, kY, 0x01));
    EXPECT_EQ(ValidSlots(), 2);
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_TRUE(glIsTexture(api->SlotPatch(slot).mTexture.mTexId)) << slot;
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug),
              (std::vector<std::string>{"COsmApi::FindFreePatch FAILED", "***** NO FREE PATCH"}));
}

TEST_F(TileBuildGl, EmptyBaseLayerBuildsAnUntexturedPatch)
{
    // Flags 0x01 make the empty base complete the tile, so a patch with meshes but no texture is
    // created.
    SetEmpty(SOsmTile(0, 12, kX, kY, 0x01));
    ASSERT_EQ(ValidSlots(), 1);
    const CGL_DocumentPatch &patch = api->SlotPatch(Built());
    EXPECT_TRUE(patch.mCreated);
    EXPECT_EQ(patch.mTexture.mTexId, 0u);
    patch.Draw();
    patch.DrawNoTexture();
    // GL keeps an error until it is asked for, so this one check covers both draws.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// ---- Level 3 ----

QByteArray TileJpeg(QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes, so no file is needed for the picture.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A level-3 container of a source with a JPEG in every cell, except `garbage` (unreadable
// bytes) and cells after `count`.
void WriteContainer(const std::string &folder, int source, int count, int garbage)
{
    std::ostringstream sink;
    // Whatever is printed to std::cout while the containers are written goes into sink. The old
    // buffer must be put back before sink is destroyed, or std::cout would be left with a dangling
    // pointer.
    std::streambuf *old = std::cout.rdbuf(sink.rdbuf());
    for (int i = 0; i < count; ++i) {
        // Level 3 has 8 by 8 cells, counted row by row: i = 9 is column 1, row 1.
        const CSegment key(i % 8, i / 8, 3, source);
        const QByteArray body = i == garbage ? QByteArray("no picture here") : TileJpeg(QColor(40 * source, 100, 10 + i));
        NSegCont::CSegmentContainer::AddSegment(folder, 6, body.constData(), unsigned(body.size()), &key);
    }
    std::cout.rdbuf(old);
}

TEST_F(TileBuildGl, LevelThreePatchesFromTheContainers)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    WriteContainer(folder, 0, 64, 9);
    // A garbage index of -1 matches no cell, so all ten pictures of this source are readable.
    WriteContainer(folder, 1, 10, -1);
    api->SetLevel3Folder(folder);

    api->InitLevel0Patches();
    ASSERT_TRUE(api->HasLevel3());
    // Cell (1, 1) is garbage: the records after it move up and the last stays unbuilt.
    for (int i = 0; i < 63; ++i) {
        // Up to 8, record and cell numbers agree. Record 9 holds cell 10, which is column 2, row
        // 1, so a record's place does not tell its cell once a picture has failed; its key does.
        const int cell = i < 9 ? i : i + 1;
        const COsmPatch &record = api->Level3Record(i);
        EXPECT_EQ(record.mValid, 1) << i;
        EXPECT_EQ(record.mKey.mX, cell % 8) << i;
        EXPECT_EQ(record.mKey.mY, cell / 8) << i;
        EXPECT_EQ(record.mKey.mLevel, 3);
        EXPECT_EQ(record.mKey.mSource, EOSM_SATELLITE);
    }
    EXPECT_EQ(api->Level3Record(63).mValid, 0);
    const SLatLonBox plain = COsmApi::GetLatLonBox(SOsmTile(0, 3, 0, 0, 0));
    // 2048 is 256 * 8, the map's width in pixels at level 3. The satellite box thus moves west by
    // one pixel and north by half of one.
    EXPECT_DOUBLE_EQ(api->Level3Patch(0).mBox.mWest, plain.mWest - 2 * M_PI / 2048);
    EXPECT_DOUBLE_EQ(api->Level3Patch(0).mBox.mNorth, plain.mNorth + M_PI / 2048);

    // Present records are kept.
    const unsigned texture = api->Level3Patch(0).mTexture.mTexId;
    api->InitLevel0Patches();
    EXPECT_EQ(api->Level3Patch(0).mTexture.mTexId, texture);

    // Another source releases them; the next call reads its container, uncorrected.
    api->SetOsmServer(EOSM_PHYSICAL);
    EXPECT_FALSE(api->HasLevel3());
    api->InitLevel0Patches();
    // The second container holds ten cells, so exactly ten records may be valid and none may
    // remain from the satellite source.
    int valid = 0;
    for (int i = 0; i < 64; ++i)
        valid += api->Level3Record(i).mValid;
    EXPECT_EQ(valid, 10);
    EXPECT_EQ(api->Level3Record(0).mKey.mSource, EOSM_PHYSICAL);
    EXPECT_DOUBLE_EQ(api->Level3Patch(0).mBox.mWest, plain.mWest);
}

} // namespace
