// The engine's side of the tile layer: the split of the needed tiles into cached and
// requested ones, arriving tiles checked, decoded from their bytes and cached, the
// cached-tile queue, and the picking pixel.
#include "CG3D_OsmTiles.h"
#include "COsmProfileCache.h"
#include "EncodedImage.h"
#include "GlTestContext.h"
#include "TraceRecorder.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Exercises the path of map tiles between the needed list, the file cache, the decoder and the
// tile manager's patches. SplitNeededTiles sends each tile either to the shared queue of cached
// files or to the request list; SetOsmTile takes bytes as they arrive, and TestOsmCacheTiles works
// the queue off from disk. Each route ends in a patch of the COsmTileApi pool, which the tests
// read through ValidSlots, the redraw counter and the recorded debug traces. The queue and some
// caches are class-wide, so the fixture clears them around each test. Small pictures made in
// memory stand in for downloads, whole or deliberately broken.
QByteArray Jpeg()
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    return EncodedImage(image, "JPEG");
}

// A JPEG whose scan data ends before its picture does, as a dropped download or a torn
// cache write leaves it: the decoder fills the missing rows with grey and reports no error.
QByteArray CutJpeg()
{
    // The colours change from pixel to pixel so that picture data, not headers, makes up most of
    // the file. Cutting it to two thirds then leaves the headers whole and ends inside the scan.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (y * 53) % 256));
    const QByteArray whole = EncodedImage(image, "JPEG");
    return whole.left(whole.size() * 2 / 3);
}

class OsmTilesGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // These resets and the clearing of the queue below reach state that belongs to classes,
        // not objects. Without them the cached tiles or heights of one test would show up in the
        // next.
        COsmApi::ResetClassStateForTest();
        COsmProfileCache::ResetGlobalForTest();
        CG3D_OsmTiles::StaticCacheFiles().clear();
        TraceRecorder::clear();
        api = std::make_unique<COsmTileApi>();
        api->mOsmServer = EOSM_SATELLITE;
        api->mTileLevel = 12;
        api->InitFileCache(m_dir.path().toStdString(), true);
        // The view only points to m_flags, so the array must live at least as long as the view and
        // the tile layer built on it. Its words start at zero.
        view.mFlags = m_flags;
        tiles = std::make_unique<CG3D_OsmTiles>(*api, view);
        QObject::connect(tiles.get(), &CG3D_OsmTiles::RedrawWanted, [this] { ++redraws; });
    }
    void TearDown() override
    {
        // The tile layer was built on *api and therefore has to go before it.
        tiles.reset();
        api.reset();
        CG3D_OsmTiles::StaticCacheFiles().clear();
        COsmApi::ResetClassStateForTest();
        GlTestContext::TearDown();
    }

    int ValidSlots() const
    {
        // Adds up mValid over the whole pool, so a patch that is still waiting for a layer counts
        // 0.
        int n = 0;
        for (int i = 0; i < api->PoolSize(); ++i)
            n += api->Patch(i).mValid;
        return n;
    }
    std::vector<std::string> Traces() const { return TraceRecorder::texts(TraceLine::Debug); }
    bool Traced(const std::string &prefix) const
    {
        const auto lines = Traces();
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a plain prefix test that never scans the rest.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(prefix, 0) == 0; });
    }
    // Writes the bytes into the cache without decoding them, which is how the tests plant broken
    // tiles. The assertion leaves only this helper when it fails; the calling test goes on.
    void Cache(const SOsmTile &tile, const QByteArray &bytes)
    {
        ASSERT_GE(api->WriteTileToCache(tile, bytes.constData(), bytes.size()), 0);
    }

    QTemporaryDir m_dir;
    uint32_t m_flags[SRavaveParams::kFlagWords] = {};
    SRavaveParams view;
    std::unique_ptr<COsmTileApi> api;
    std::unique_ptr<CG3D_OsmTiles> tiles;
    int redraws = 0;
};

// Keeps the order of the list, since the tests compare the order of the requests and not just
// which sources are in them.
std::vector<int> Sources(const std::deque<SOsmTile> &list)
{
    std::vector<int> sources;
    for (const SOsmTile &t : list)
        sources.push_back(t.mSource);
    return sources;
}

TEST_F(OsmTilesGl, SplitOfTheNeededTiles)
{
    // Two positions, 1/1 with sources 3 and 0 and 2/1 with sources 5 and 1, and at the end a
    // repeat of source 0 at 1/1.
    const std::vector<SOsmTile> list = {SOsmTile(3, 12, 1, 1, 3), SOsmTile(0, 12, 1, 1, 3), SOsmTile(5, 12, 2, 1, 0x11),
                                        SOsmTile(1, 12, 2, 1, 0x11), SOsmTile(0, 12, 1, 1, 3)};
    // In mode 0 the base pictures, sources 0 and 1, are asked for before the overlays 3 and 5.
    api->mLoadMode = 0;
    std::deque<SOsmTile> request;
    tiles->SplitNeededTiles(list, request);
    EXPECT_EQ(Sources(request), (std::vector<int>{0, 1, 3, 5})); // B, D, A, C; the repeat once

    // In mode 1 the list keeps its own order, so the layers of one position stay together: 3, 0,
    // then 5, 1. The repeat is dropped here too.
    api->mLoadMode = 1;
    request.clear();
    tiles->SplitNeededTiles(list, request);
    EXPECT_EQ(Sources(request), (std::vector<int>{3, 0, 5, 1}));

    // Stored with flags 0 while the list asks with flags 3: the cache finds a tile by source,
    // level and position and does not look at the flags. Source 0 therefore leaves the requests
    // and turns up in the queue, at position 0 as the first entry of the data file.
    Cache(SOsmTile(0, 12, 1, 1, 0), Jpeg());
    request.clear();
    tiles->SplitNeededTiles(list, request);
    EXPECT_EQ(Sources(request), (std::vector<int>{3, 5, 1}));
    ASSERT_EQ(CG3D_OsmTiles::StaticCacheFiles().size(), 1u);
    EXPECT_EQ(CG3D_OsmTiles::StaticCacheFiles().front().mPosition, 0);
    EXPECT_EQ(CG3D_OsmTiles::StaticCacheFiles().front().mSize, Jpeg().size());

    // Level 3: nothing, and the queue is emptied.
    request.clear();
    tiles->GetNeededOsmTiles(EOSM_SATELLITE, 3, 10.0, 51.0, request, false);
    EXPECT_TRUE(request.empty());
    EXPECT_TRUE(CG3D_OsmTiles::StaticCacheFiles().empty());
}

TEST_F(OsmTilesGl, CachedAndRequestedMakeTheManagersListWithoutRepeats)
{
    std::vector<SOsmTile> list;
    {
        // A second manager works out the reference list, so the one under test starts with no
        // state from that call. The list may contain repeats.
        COsmTileApi other;
        other.mOsmServer = EOSM_SATELLITE;
        other.GetNeededOsmTiles(EOSM_SATELLITE, 12, 10.0, 51.0, 0.0, list, false);
    }
    ASSERT_GT(list.size(), 10u);
    // Caching each seventh tile makes sure that both outcomes, queue and request, occur in the
    // same run.
    for (size_t i = 0; i < list.size(); i += 7)
        Cache(list[i], QByteArray("x"));
    std::deque<SOsmTile> request;
    tiles->GetNeededOsmTiles(EOSM_SATELLITE, 12, 10.0, 51.0, request, false);
    using Key = std::array<int, 4>;
    std::set<Key> expected;
    for (const SOsmTile &t : list)
        expected.insert({t.mSource, t.mLevel, t.mX, t.mY});
    // Collected in a vector because a set would hide repeats. If a tile were both queued and
    // requested, or requested twice, the sizes would differ although the sets agree.
    std::vector<Key> got;
    for (const SOsmTile &t : request)
        got.push_back({t.mSource, t.mLevel, t.mX, t.mY});
    for (const SOsmCachedTile &c : CG3D_OsmTiles::StaticCacheFiles())
        got.push_back({c.mTile.mSource, c.mTile.mLevel, c.mTile.mX, c.mTile.mY});
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(std::set<Key>(got.begin(), got.end()), expected);
    EXPECT_GT(CG3D_OsmTiles::StaticCacheFiles().size(), 0u);
}

TEST_F(OsmTilesGl, ArrivingTiles)
{
    const SOsmTile tile(0, 12, 2143, 1387, 0x01);
    // The literal is split before Exif because the E would otherwise be read as one more hex digit
    // of the escape before it. The length 22 is given since the data contains zero bytes; it takes
    // in the literal's closing zero.
    const QByteArray exif("\xFF\xD8\xFF\xE1\x00\x10" "Exif\x00\x00 and more", 22);
    tiles->SetOsmTile("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11, tile, ECONTENT_JPEG);
    EXPECT_EQ(api->mTileCache.Count(), 0u);
    tiles->SetOsmTile(exif.constData(), unsigned(exif.size()), tile, ECONTENT_JPEG);
    EXPECT_EQ(api->mTileCache.Count(), 0u);
    // A refusal writes two lines. The whole trace is compared, so two refusals must give exactly
    // these four lines in this order.
    const std::vector<std::string> refused = {"***** SetOsmTile FAILED Style=0", "                        Type =JPEG"};
    EXPECT_EQ(Traces(), (std::vector<std::string>{refused[0], refused[1], refused[0], refused[1]}));
    const QByteArray jpeg = Jpeg();
    // A good JPEG, but of level 13 while the manager stands at level 12: it is not cached.
    tiles->SetOsmTile(jpeg.constData(), unsigned(jpeg.size()), SOsmTile(0, 13, 1, 1, 1), ECONTENT_JPEG);
    EXPECT_EQ(api->mTileCache.Count(), 0u);

    tiles->SetOsmTile(jpeg.constData(), unsigned(jpeg.size()), tile, ECONTENT_JPEG);
    int size = 0;
    const int64_t at = api->CacheHasTile(tile, &size);
    ASSERT_GE(at, 0);
    QFile data(QString::fromStdString(api->CacheDataFile()));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // Position and size from the cache index must cut exactly the received bytes out of the data
    // file.
    EXPECT_EQ(data.readAll().mid(int(at), size), jpeg);
    EXPECT_EQ(ValidSlots(), 1);
    // One redraw for four calls: the two refused pictures and the one of the wrong level asked for
    // none.
    EXPECT_EQ(redraws, 1);
}

// A received tile is decoded from the reply's bytes: every layer of a position reaches the
// tile manager without one read of the cache's data file, and the cache holds each layer's
// bytes afterwards, so the same position loads from the cache in a later view.
TEST_F(OsmTilesGl, AReceivedTileIsDrawnWithoutReadingTheCache)
{
    api->mLoadMode = 1; // as the main widget asks: no temporary patch from the base alone
    // All three tiles carry the same set of wanted layers, which tells the manager when their
    // position is complete.
    const uint32_t layers = EOSM_LAYER_BASE | EOSM_LAYER_STREETS | EOSM_LAYER_ELEVATION;
    QImage street(16, 16, QImage::Format_ARGB32);
    street.fill(Qt::transparent);
    street.setPixel(3, 3, qRgba(200, 40, 40, 255));
    // 512 bytes are 16 x 16 heights of two bytes each. The first is stored low byte first, 0x34
    // then 0x12, and must read back as 0x1234.
    QByteArray grid(512, '\0');
    grid[0] = char(0x34);
    grid[1] = char(0x12);
    struct Layer {
        SOsmTile tile;
        QByteArray bytes;
        EContentType type;
    };
    const std::vector<Layer> position = {
        {SOsmTile(EOSM_SATELLITE, 12, 2143, 1387, layers), Jpeg(), ECONTENT_JPEG},
        {SOsmTile(EOSM_STREETS, 12, 2143, 1387, layers), EncodedImage(street, "PNG"), ECONTENT_PNG},
        {SOsmTile(EOSM_ELEVATION, 12, 2143, 1387, layers), grid, ECONTENT_TIFF},
    };
    // The check comes before each delivery, so it sees no valid patch after none, one and two of
    // the three layers. Only the third completes the position.
    for (const Layer &layer : position) {
        EXPECT_EQ(ValidSlots(), 0) << "complete before its last layer";
        tiles->SetOsmTile(layer.bytes.constData(), unsigned(layer.bytes.size()), layer.tile, layer.type);
    }
    EXPECT_EQ(tiles->CacheReadCount(), 0);
    EXPECT_EQ(ValidSlots(), 1);
    // Each accepted layer asks for a redraw, also those that leave the position incomplete.
    EXPECT_EQ(redraws, 3);
    short height = 0;
    // The corner 0.0, 0.0 is asked for because the one height that is not zero stands first in the
    // grid.
    EXPECT_TRUE(COsmProfileCache::Global().GetHeight(position[2].tile, 0.0, 0.0, height));
    EXPECT_EQ(height, 0x1234);

    QFile data(QString::fromStdString(api->CacheDataFile()));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray cached = data.readAll();
    std::vector<SOsmTile> keys;
    for (const Layer &layer : position) {
        int size = 0;
        const int64_t at = api->CacheHasTile(layer.tile, &size);
        ASSERT_GE(at, 0) << layer.tile.ToString();
        EXPECT_EQ(cached.mid(int(at), size), layer.bytes) << layer.tile.ToString();
        keys.push_back(layer.tile);
    }

    // The counter counts: the same position from the cache is three reads.
    api->InvalidateAll();
    std::deque<SOsmTile> request;
    tiles->SplitNeededTiles(keys, request);
    EXPECT_TRUE(request.empty());
    // One call is enough for three queue entries, since they share a position.
    tiles->TestOsmCacheTiles();
    EXPECT_EQ(tiles->CacheReadCount(), 3);
    EXPECT_EQ(ValidSlots(), 1);
}

// Bytes that do not decode stay out of the cache, so the tile is asked for again; the
// tile manager gets nothing and no redraw is asked for.
TEST_F(OsmTilesGl, AReceivedTileThatDoesNotDecodeIsNotCached)
{
    // The pixels are never set; only the cut in the middle of the file matters here.
    QByteArray truncated = EncodedImage(QImage(16, 16, QImage::Format_ARGB32), "PNG");
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char *name;
        SOsmTile tile;
        QByteArray bytes;
        EContentType type;
    };
    // Each case must end in a read error. The 14-byte JFIF head is one of them, whereas the
    // shorter head of 11 bytes in ArrivingTiles is refused with SetOsmTile FAILED.
    const Case cases[] = {
        {"an error page as an overlay", SOsmTile(EOSM_STREETS, 12, 5, 5, 0x02), "<html>not found</html>", ECONTENT_TEXT},
        {"a truncated PNG", SOsmTile(EOSM_BORDERS, 12, 5, 6, 0x10), truncated, ECONTENT_PNG},
        {"a JFIF head and nothing after it", SOsmTile(EOSM_SATELLITE, 12, 5, 7, 0x01),
         QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00", 14), ECONTENT_JPEG},
        {"a JPEG cut off in its picture", SOsmTile(EOSM_SATELLITE, 12, 5, 8, 0x01), CutJpeg(), ECONTENT_JPEG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a trace left by the case before cannot satisfy the checks
        // below.
        TraceRecorder::clear();
        tiles->SetOsmTile(c.bytes.constData(), unsigned(c.bytes.size()), c.tile, c.type);
        int size = 0;
        EXPECT_LT(api->CacheHasTile(c.tile, &size), 0);
        EXPECT_TRUE(Traced("***** Read error:"));
        EXPECT_TRUE(Traced("***** Tile  :" + c.tile.ToString()));
        // A fresh request list each time: a size of 1 means that this tile goes to the server
        // again and not into the queue of cached files.
        std::deque<SOsmTile> request;
        tiles->SplitNeededTiles({c.tile}, request);
        EXPECT_EQ(request.size(), 1u);
    }
    EXPECT_EQ(ValidSlots(), 0);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(api->mTileCache.Count(), 0u);
}

// A cut-off JPEG in the cache is invalidated and asked for again, not drawn half grey on
// every later view of its place.
TEST_F(OsmTilesGl, ACutOffJpegInTheCacheIsAskedForAgain)
{
    const SOsmTile tile(EOSM_SATELLITE, 12, 2143, 1387, 0x01);
    // The split only asks whether the cache has the tile, so the damaged picture is queued and
    // nothing is requested. The damage shows when TestOsmCacheTiles decodes it, and that is when
    // the entry is dropped.
    Cache(tile, CutJpeg());
    std::deque<SOsmTile> request;
    tiles->SplitNeededTiles({tile}, request);
    EXPECT_TRUE(request.empty());
    tiles->TestOsmCacheTiles();
    EXPECT_TRUE(Traced("***** Read error:"));
    EXPECT_EQ(ValidSlots(), 0);
    int size = 0;
    EXPECT_LT(api->CacheHasTile(tile, &size), 0);
    // The list is still empty from the first split, so the single entry found below comes from
    // this call.
    tiles->SplitNeededTiles({tile}, request);
    EXPECT_EQ(request.size(), 1u);
}

TEST_F(OsmTilesGl, TilesBeyondFourGibibytesOfTheDataFileDecode)
{
    // A sparse data file: the next tile is written behind 5 GiB of holes.
    Cache(SOsmTile(0, 12, 1, 1, 0), QByteArray("first"));
    QFile data(QString::fromStdString(api->CacheDataFile()));
    // 5 << 30 is 5368709120, more than the 4294967296 values of 32 bits. A position squeezed into
    // 32 bits on the way from the index to the read would point near the start of the file and
    // decode nothing.
    ASSERT_TRUE(data.resize(qint64(5) << 30));
    // Without a bound: the default one would cut the 5 GiB of this test at the opening.
    api->SetTileCacheMaxBytes(0);
    // Opened again after the resize so that the cache goes by the new length and appends behind
    // it.
    api->InitFileCache(m_dir.path().toStdString(), true);
    const SOsmTile tile(0, 12, 2143, 1387, 0x01);
    const QByteArray jpeg = Jpeg();
    tiles->SetOsmTile(jpeg.constData(), unsigned(jpeg.size()), tile, ECONTENT_JPEG);
    int size = 0;
    EXPECT_GE(api->CacheHasTile(tile, &size), qint64(5) << 30);
    EXPECT_EQ(ValidSlots(), 1);
    EXPECT_FALSE(Traced("***** Read error:"));
}

TEST_F(OsmTilesGl, EmptyTileIsCachedAndLaterShownBlank)
{
    const SOsmTile tile(0, 12, 2143, 1387, 0x01);
    tiles->SetOsmTileEmpty(tile);
    EXPECT_EQ(redraws, 1);
    // Starts at -1 so that the 0 below must come from the call. An empty tile is a real entry of
    // length 0; a tile that is not there is told by a negative position.
    int size = -1;
    EXPECT_GE(api->CacheHasTile(tile, &size), 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(ValidSlots(), 1);

    api->InvalidateAll();
    std::deque<SOsmTile> request;
    tiles->SplitNeededTiles({tile}, request);
    EXPECT_TRUE(request.empty());
    tiles->TestOsmCacheTiles();
    EXPECT_EQ(ValidSlots(), 1);
    // Valid with texture 0: the patch counts as complete although it has no picture, so it is not
    // asked for again.
    EXPECT_EQ(api->SlotPatch(0).mTexture.mTexId, 0u);
}

TEST_F(OsmTilesGl, DecodingBySource)
{
    // A PNG source whose bytes are no PNG: invalidated and asked for again.
    const SOsmTile overlay(3, 12, 5, 5, 0x03);
    Cache(overlay, QByteArray("<html>not found</html>"));
    std::deque<SOsmTile> request;
    tiles->SplitNeededTiles({overlay}, request);
    EXPECT_TRUE(request.empty());
    tiles->TestOsmCacheTiles();
    EXPECT_TRUE(Traced("***** Read error:"));
    EXPECT_TRUE(Traced("***** Tile  :S=3 L=12 X=5 Y=5"));
    int size = 0;
    EXPECT_LT(api->CacheHasTile(overlay, &size), 0);
    tiles->SplitNeededTiles({overlay}, request);
    EXPECT_EQ(request.size(), 1u);

    // An elevation content of 500 bytes: the zero profile, not the bytes after it.
    TraceRecorder::clear();
    const SOsmTile grid(2, 12, 7, 7, 0x08);
    Cache(grid, QByteArray(500, '\x11'));
    // This tile is written right behind the 500 bytes. A reader that took the usual 512 would run
    // into its 0x22 bytes and report heights that are not zero.
    Cache(SOsmTile(2, 12, 8, 7, 0), QByteArray(512, '\x22'));
    int gridSize = 0;
    const int64_t at = api->CacheHasTile(grid, &gridSize);
    tiles->SetOsmTileFile(api->CacheDataFile().c_str(), at, gridSize, grid);
    EXPECT_TRUE(Traced("Empty Profile!"));
    // Starts at 5 so that the 0 expected below has to be written by GetHeight.
    short height = 5;
    EXPECT_TRUE(COsmProfileCache::Global().GetHeight(grid, 0.5, 0.5, height));
    EXPECT_EQ(height, 0);

    // A 16-bit picture of 32 x 32 becomes a flat profile; an 8-bit one is ignored.
    TraceRecorder::clear();
    QImage deep(32, 32, QImage::Format_Grayscale16);
    deep.fill(Qt::white);
    const SOsmTile deepTile(4, 12, 9, 9, 0x04);
    Cache(deepTile, EncodedImage(deep, "PNG"));
    tiles->SetOsmTileFile(api->CacheDataFile().c_str(), api->CacheHasTile(deepTile, &size), size, deepTile);
    const auto deepTraces = Traces();
    QImage grey(8, 8, QImage::Format_Indexed8);
    grey.setColorCount(2);
    grey.setColor(0, qRgb(0, 0, 0));
    grey.setColor(1, qRgb(255, 255, 255));
    grey.fill(1);
    const SOsmTile greyTile(4, 12, 10, 9, 0x04);
    Cache(greyTile, EncodedImage(grey, "PNG"));
    // The traces of the 16-bit picture have been copied already; cleared here, the list shows the
    // 8-bit one alone.
    TraceRecorder::clear();
    tiles->SetOsmTileFile(api->CacheDataFile().c_str(), api->CacheHasTile(greyTile, &size), size, greyTile);
    const auto greyTraces = Traces();
    // What the PNG reader makes of these depths decides the path; both must end without a
    // crash and with one of the two documented outcomes.
    const bool deepFlat = std::count(deepTraces.begin(), deepTraces.end(), "Empty Profile!") == 1;
    const bool deepTexture = deepTraces.empty();
    EXPECT_TRUE(deepFlat || deepTexture);
    const bool greyIgnored = std::count(greyTraces.begin(), greyTraces.end(), "Kachel wird ignoriert Bits=8") == 1;
    EXPECT_TRUE(greyIgnored || greyTraces.empty());
}

TEST_F(OsmTilesGl, CachedQueueLoadsOnePositionAFrame)
{
    api->mLoadMode = 1;
    const QByteArray jpeg = Jpeg();
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QByteArray png = EncodedImage(clear, "PNG");
    // 0x13 is 0x10 + 0x02 + 0x01, a base picture with two overlays, matching the three sources
    // stored at position 1/1. The 0x12 switched on below is the two overlay bits. The tile at 2/1
    // wants the base alone and is complete by itself.
    const int flags = 0x13;
    api->SwitchFlag(0x12, true);
    const std::vector<SOsmTile> list = {SOsmTile(0, 12, 1, 1, flags), SOsmTile(3, 12, 1, 1, flags),
                                        SOsmTile(5, 12, 1, 1, flags), SOsmTile(0, 12, 2, 1, 0x01)};
    Cache(list[0], jpeg);
    Cache(list[1], png);
    Cache(list[2], png);
    Cache(list[3], jpeg);
    std::deque<SOsmTile> request;
    tiles->SplitNeededTiles(list, request);
    ASSERT_EQ(CG3D_OsmTiles::StaticCacheFiles().size(), 4u);
    tiles->TestOsmCacheTiles();
    // The first call takes the three entries at 1/1 and stops before 2/1, so one of four remains.
    // Spreading positions over frames keeps the decoding in one frame short.
    EXPECT_EQ(CG3D_OsmTiles::StaticCacheFiles().size(), 1u);
    const std::vector<std::string> lines = Traces();
    // Three entries of one patch give two matches with the patch already being loaded.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Equal patch!"), 2);
    EXPECT_EQ(ValidSlots(), 1);
    tiles->TestOsmCacheTiles();
    EXPECT_TRUE(CG3D_OsmTiles::StaticCacheFiles().empty());
    EXPECT_EQ(ValidSlots(), 2);
}

TEST_F(OsmTilesGl, PickingPixelAndAttribution)
{
    // A pool entry filled in by hand lets the pixel be decoded without drawing a tile first.
    COsmPatch &patch = api->Patch(5);
    patch.mKey = SOsmTile(0, 12, 2143, 1387, 1);
    patch.mValid = 1;
    CSegment seg;
    double lon = 0;
    double lat = 0;
    short height = 3;
    CPixel32 pixel{};
    pixel.Set(0, 255, 21, 0);
    // Of the values in the pixel, 21 leads to pool entry 5, 255 to the far edge in x and 0 to the
    // near edge in y. The expected place is therefore tile x 2143 + 1 = 2144 and y 1387.
    ASSERT_TRUE(tiles->DecodeCursorPixel(pixel, &seg, &lon, &lat, &height));
    EXPECT_EQ(seg.mLevel, 12);
    EXPECT_EQ(seg.mX, 2143);
    EXPECT_EQ(seg.mY, 1387);
    double elon = 0;
    double elat = 0;
    COsmApi::TileNumberToLongLatiPrecision(12, 2144.0, 1387.0, elon, elat);
    // The conversion gives radians, and the factor is 180 divided by pi. DecodeCursorPixel answers
    // in degrees.
    EXPECT_DOUBLE_EQ(lon, elon * 57.29577951308232);
    EXPECT_DOUBLE_EQ(lat, elat * 57.29577951308232);
    EXPECT_EQ(height, 0);

    pixel.Set(0, 0, 15, 0);
    // A pixel that belongs to no tile returns false and also overwrites the outputs with -1, so
    // results of an earlier hit do not linger.
    EXPECT_FALSE(tiles->DecodeCursorPixel(pixel, &seg, &lon, &lat, &height));
    EXPECT_EQ(seg.mX, -1);
    EXPECT_EQ(seg.mY, -1);
    EXPECT_EQ(lon, -1.0);
    EXPECT_EQ(lat, -1.0);

    // The notice depends on the overlay bits: 0x02, 0x04, 0x10 and 0x20 each bring it up, while
    // 0x01 and 0x08 do not, not even together as 0x09.
    const struct {
        unsigned bits;
        bool shown;
    } cases[] = {{0x01, false}, {0x08, false}, {0x02, true}, {0x04, true}, {0x10, true}, {0x20, true}, {0x09, false}};
    for (const auto &c : cases) {
        api->mLayerBits = c.bits;
        EXPECT_EQ(tiles->ShowOsmCopyright(), c.shown) << c.bits;
    }
}

TEST_F(OsmTilesGl, HelpersBesideTheTilePath)
{
    const std::string folder = m_dir.path().toStdString();
    // The name is made of source, level, y and x, with the row before the column: x 66 and y 40
    // give 40_66. The source decides the ending.
    const struct {
        int source;
        const char *name;
    } names[] = {{0, "/0_7_40_66.jpg"}, {1, "/1_7_40_66.jpg"}, {2, "/2_7_40_66.tif"}, {5, "/5_7_40_66.png"}};
    for (const auto &n : names)
        EXPECT_EQ(CG3D_OsmTiles::GetTileFilename(folder, SOsmTile(n.source, 7, 66, 40, 0)), folder + n.name);
    EXPECT_FALSE(CG3D_OsmTiles::OsmTileFileExists(folder, SOsmTile(0, 7, 66, 40, 0)));
    QFile file(QString::fromStdString(folder + "/0_7_40_66.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file stays empty: existence alone is tested, not content.
    file.close();
    EXPECT_TRUE(CG3D_OsmTiles::OsmTileFileExists(folder, SOsmTile(0, 7, 66, 40, 0)));

    // The rest of each array is filled with zeros by the initialiser. Both byte orders, II and MM,
    // are accepted, a mixed mark is not, and 15 bytes are too few even with a correct mark.
    const char tiff[16] = {'I', 'I', '*', 0};
    const char motorola[16] = {'M', 'M', '*', 0};
    const char other[16] = {'I', 'M', '*', 0};
    EXPECT_TRUE(CG3D_OsmTiles::TestTiffData(tiff, 16));
    EXPECT_TRUE(CG3D_OsmTiles::TestTiffData(motorola, 16));
    EXPECT_FALSE(CG3D_OsmTiles::TestTiffData(tiff, 15));
    EXPECT_FALSE(CG3D_OsmTiles::TestTiffData(other, 16));

    // An image in memory: its pixels are copied, the caller keeps its own.
    CDataRect image;
    image.mWidth = image.mHeight = 4;
    image.mBits = 24;
    // 4 x 4 pixels of 3 bytes make 48 bytes.
    image.mData = new unsigned char[48]();
    tiles->SetOsmTileFile(&image, SOsmTile(0, 12, 3, 3, 0x01));
    EXPECT_NE(image.mData, nullptr);
    EXPECT_EQ(ValidSlots(), 1);
    image.mBits = 8;
    TraceRecorder::clear();
    tiles->SetOsmTileFile(&image, SOsmTile(0, 12, 4, 3, 0x01));
    EXPECT_EQ(Traces(), std::vector<std::string>{"Kachel wird ignoriert Bits=8"});
    // The image still owns its pixels after both calls, so the test has to free them.
    image.DeleteData();

    // 6 << 30 is 6442450944, beyond 32 bits, so the trace shows whether the offset is printed in
    // full.
    CG3D_OsmTiles::StaticCacheFiles().push_back({SOsmTile(3, 12, 1, 2, 3), int64_t(6) << 30, 99});
    TraceRecorder::clear();
    CG3D_OsmTiles::DumpOsmCacheDeque();
    EXPECT_EQ(Traces(), std::vector<std::string>{"  S=3 L=12 X=1 Y=2 size=99 Offset=6442450944"});
}

} // namespace
