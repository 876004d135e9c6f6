/*
 * Exercises CSegmentCache on real files in a temporary folder and checks both its answers and the
 * raw bytes it leaves behind. An add appends the content to the data file and a 296-byte record to
 * the index file; a lookup gives the content's offset and size, with which the tests read the data
 * file themselves. Init has to come before the first add, and SetMaxBytes before Init, because the
 * bound is applied on opening. A second cache object opened on the same folder plays the part of a
 * program restart.
 */
#include "CSegmentCache.h"
#include "FileBytes.h"
#include "TraceRecorder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using FileBytes::ReadAll;

int32_t Int32At(const QByteArray &b, int at)
{
    return FileBytes::At<int32_t>(b, at);
}

int64_t Int64At(const QByteArray &b, int at)
{
    return FileBytes::At<int64_t>(b, at);
}

// The range is half open: the byte at to is not looked at. The caller must make sure that the
// array reaches that far.
bool ZeroRange(const QByteArray &b, int from, int to)
{
    return std::all_of(b.constData() + from, b.constData() + to, [](char c) { return c == 0; });
}

// Gives each test its own folder, which QTemporaryDir deletes with the fixture, and keeps the
// folder name in the form Init takes.
class TileCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString();
        // The recorder outlives a single test, so old lines could satisfy a later search for a
        // message.
        TraceRecorder::clear();
    }

    // Passes a null pointer for a null array. constData() would return a valid pointer even then,
    // so without the distinction the null case could not be tested.
    std::streamoff Add(CSegmentCache &cache, const SOsmTile &tile, const QByteArray &bytes)
    {
        return std::streamoff(cache.AddToCacheOsm(&tile, bytes.isNull() ? nullptr : bytes.constData(), bytes.size()));
    }

    // The bytes the cache holds for a tile; null when it holds none.
    QByteArray Stored(const CSegmentCache &cache, const SOsmTile &tile)
    {
        int size = -1;
        const int64_t at = cache.HasSegOffset(tile, &size);
        // An empty tile also yields an empty array, and Qt compares null and empty arrays as
        // equal. Tests that must tell an empty tile from an absent one ask HasSegOffset directly.
        if (at < 0)
            return QByteArray();
        const QByteArray data = ReadAll(cache.DataFile());
        // The marker text makes a range past the end fail the caller's comparison instead of
        // reading outside the buffer.
        if (at + size > data.size())
            return QByteArray("beyond the data file");
        return QByteArray(data.constData() + at, size);
    }

    QTemporaryDir m_dir;
    std::string m_folder;
};

TEST_F(TileCache, RecordsAndContentsHaveTheirLayout)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    // SOsmTile takes source, level, column, row and flags, while CSegment and the index record put
    // column and row first and the source last. Contents are followed by 16 zero bytes, so b
    // starts at 10 + 16 = 26 and c at 26 + 20 + 16 = 62.
    const SOsmTile a(3, 12, 2145, 1434, 0), b(1, 5, 7, 9, 0), c(0, 14, -1, 2, 0);
    EXPECT_EQ(Add(cache, a, QByteArray(10, 'a')), 0);
    EXPECT_EQ(Add(cache, b, QByteArray(20, 'b')), 26);
    EXPECT_EQ(Add(cache, c, QByteArray("")), 62);

    const QByteArray index = ReadAll(cache.IndexFile());
    ASSERT_EQ(index.size(), 3 * 296);
    const struct {
        int32_t x, y, level, type;
        int64_t content;
        int32_t size;
    } expected[] = {{2145, 1434, 12, 3, 0, 10}, {7, 9, 5, 1, 26, 20}, {-1, 2, 14, 0, 62, 0}};
    for (int n = 0; n < 3; ++n) {
        const int r = n * 296;
        EXPECT_EQ(Int32At(index, r + 0), expected[n].x);
        EXPECT_EQ(Int32At(index, r + 4), expected[n].y);
        EXPECT_EQ(Int32At(index, r + 8), expected[n].level);
        EXPECT_EQ(Int32At(index, r + 12), expected[n].type);
        // The gaps between the fields must be zero as well, so leftover memory written into a
        // record would be caught here.
        EXPECT_TRUE(ZeroRange(index, r + 16, r + 144));
        // Each record stores its own offset in the index file: 0, 296 and 592.
        EXPECT_EQ(Int64At(index, r + 144), r);
        EXPECT_TRUE(ZeroRange(index, r + 152, r + 280));
        EXPECT_EQ(Int64At(index, r + 280), expected[n].content);
        EXPECT_EQ(Int32At(index, r + 288), expected[n].size);
        EXPECT_TRUE(ZeroRange(index, r + 292, r + 296));
    }
    // The file ends at 62, the offset given for c: an empty tile writes neither content nor the
    // zero tail.
    EXPECT_EQ(ReadAll(cache.DataFile()), QByteArray(10, 'a') + QByteArray(16, 0) + QByteArray(20, 'b')
                                             + QByteArray(16, 0));
    int size = -1;
    EXPECT_EQ(cache.HasSegOffset(c, &size), 62);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(Stored(cache, a), QByteArray(10, 'a'));
    EXPECT_EQ(Stored(cache, b), QByteArray(20, 'b'));

    CSegmentCacheSegment rec;
    // GetSeg searches by mKey and fills in the other fields of the same object.
    rec.mKey = CSegment(7, 9, 5, 1);
    ASSERT_TRUE(cache.GetSeg(rec));
    EXPECT_EQ(rec.mOwnPos, 296);
    EXPECT_EQ(rec.mContentPos, 26);
    EXPECT_EQ(rec.mSize, 20);
    // The source belongs to the key here, so the same place with type 2 is not found.
    rec.mKey = CSegment(7, 9, 5, 2);
    EXPECT_FALSE(cache.GetSeg(rec));

    // A miss returns -1 and leaves the caller's size alone.
    size = 1234;
    EXPECT_EQ(cache.HasSegOffset(SOsmTile(3, 12, 2145, 1435, 0), &size), -1);
    EXPECT_EQ(size, 1234);
}

TEST_F(TileCache, EmptyTilesBeforeOthers)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    const SOsmTile a(0, 3, 1, 1, 0), b(0, 3, 2, 1, 0), c(0, 3, 3, 1, 0);
    // Empty tiles take no room in the data file, so all three adds report offset 0. Offset 0 with
    // size 0 is therefore a hit; only a negative offset means a miss.
    EXPECT_EQ(Add(cache, a, QByteArray("")), 0);
    EXPECT_EQ(Add(cache, b, QByteArray()), 0);
    EXPECT_EQ(Add(cache, c, QByteArray("0123456789")), 0);
    CSegmentCache reloaded;
    reloaded.Init(m_folder);
    for (const CSegmentCache *each : {&cache, &reloaded}) {
        int size = -1;
        EXPECT_EQ(each->HasSegOffset(a, &size), 0);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(each->HasSegOffset(b, &size), 0);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(Stored(*each, c), QByteArray("0123456789"));
    }
}

TEST_F(TileCache, FirstRecordOfAKeyWins)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    const SOsmTile tile(1, 8, 100, 200, 0);
    EXPECT_EQ(Add(cache, tile, QByteArray("first")), 0);
    // The repeated add still appends: 5 bytes and 16 zeros put it at 21, and the index gets a
    // second record. Lookups go on using the first one, both now and after a reload.
    EXPECT_EQ(Add(cache, tile, QByteArray("second")), 21);
    EXPECT_EQ(ReadAll(cache.IndexFile()).size(), 2 * 296);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(Stored(cache, tile), QByteArray("first"));
    CSegmentCache reloaded;
    reloaded.Init(m_folder);
    EXPECT_EQ(Stored(reloaded, tile), QByteArray("first"));
}

TEST_F(TileCache, InvalidRecordsStayInTheFileAndAreNotLoaded)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    // Same level, column and row from two sources, to show that marking one leaves the other
    // alone.
    const SOsmTile physical(1, 8, 100, 200, 0), streets(3, 8, 100, 200, 0);
    Add(cache, physical, QByteArray("broken"));
    Add(cache, streets, QByteArray("streets"));
    const QByteArray before = ReadAll(cache.IndexFile());

    EXPECT_TRUE(cache.MarkInvalid(physical));
    const QByteArray after = ReadAll(cache.IndexFile());
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // Bytes 12 to 15 hold the type of the first record. Marking overwrites them with 8, low
        // byte first, and neither moves nor removes anything.
        if (i >= 12 && i < 16)
            EXPECT_EQ(after[i], i == 12 ? char(8) : char(0)) << i;
        else
            ASSERT_EQ(after[i], before[i]) << i;
    }
    EXPECT_EQ(Stored(cache, physical), QByteArray());
    // The key was dropped from memory by the first call, so there is nothing left to mark; a tile
    // that was never added gives the same answer.
    EXPECT_FALSE(cache.MarkInvalid(physical));
    EXPECT_FALSE(cache.MarkInvalid(SOsmTile(1, 9, 1, 1, 0)));
    const auto traces = TraceRecorder::texts(TraceLine::Debug);
    // The message names the old type 1, not the 8 now in the file.
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Segment:Type:1 Xseg=100 Yseg=200 Level=8\n"), traces.end());

    // This becomes the third record. The rule that the first record wins skips invalid ones, so a
    // reload must pass over the first record and serve this one.
    Add(cache, physical, QByteArray("fetched again"));
    CSegmentCache reloaded;
    reloaded.Init(m_folder);
    EXPECT_EQ(Stored(reloaded, physical), QByteArray("fetched again"));
    EXPECT_EQ(Stored(reloaded, streets), QByteArray("streets"));
    EXPECT_EQ(Stored(reloaded, SOsmTile(4, 8, 100, 200, 0)), QByteArray());
    EXPECT_EQ(reloaded.Count(), 2u);
}

TEST_F(TileCache, AddBeforeInitFails)
{
    CSegmentCache cache;
    const SOsmTile tile(1, 8, 1, 1, 0);
    EXPECT_EQ(Add(cache, tile, QByteArray("x")), -1);
    const auto traces = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_NE(std::find(traces.begin(), traces.end(), "****** FileCache nicht initialisiert"), traces.end());
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(TileCache, BadArgumentsStoreNothing)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    const SOsmTile none(EOSM_NONE, 8, 1, 1, 0), tile(1, 8, 1, 1, 0);
    EXPECT_EQ(Add(cache, none, QByteArray("x")), -1);
    // A null pointer is refused only together with a size above zero; with size 0 it stores an
    // empty tile, as EmptyTilesBeforeOthers shows.
    EXPECT_EQ(std::streamoff(cache.AddToCacheOsm(&tile, nullptr, 5)), -1);
    EXPECT_EQ(std::streamoff(cache.AddToCacheOsm(&tile, "abc", -3)), -1);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(ReadAll(cache.IndexFile()).size(), 0);
}

TEST_F(TileCache, DataFileGoneStartsAnew)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    const SOsmTile old(1, 8, 1, 1, 0), fresh(1, 8, 2, 1, 0);
    Add(cache, old, QByteArray("old tile"));
    Add(cache, SOsmTile(1, 8, 3, 1, 0), QByteArray("other"));
    // The index now describes contents that no longer exist. The next add has to drop the old
    // records from memory and file: "old tile" and "new tile" are both 8 bytes at offset 0, so a
    // surviving record would serve the new bytes under the old key.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(cache.DataFile())));
    EXPECT_EQ(Add(cache, fresh, QByteArray("new tile")), 0);
    EXPECT_EQ(Stored(cache, old), QByteArray());
    EXPECT_EQ(Stored(cache, fresh), QByteArray("new tile"));
    EXPECT_EQ(ReadAll(cache.IndexFile()).size(), 296);
    CSegmentCacheSegment rec;
    rec.mKey = CSegment(2, 1, 8, 1);
    ASSERT_TRUE(cache.GetSeg(rec));
    EXPECT_EQ(rec.mOwnPos, 0);
}

TEST_F(TileCache, FoldersInPlaceOfTheFilesChangeNothing)
{
    // A folder under the file's name makes opening it for writing fail, once for the data file and
    // once for the index.
    for (const bool dataIsFolder : {true, false}) {
        QTemporaryDir dir;
        CSegmentCache cache;
        cache.Init(dir.path().toStdString());
        const SOsmTile first(1, 8, 1, 1, 0), second(1, 8, 2, 1, 0);
        Add(cache, first, QByteArray("first"));
        const std::string replaced = dataIsFolder ? cache.DataFile() : cache.IndexFile();
        // Bytes of the file that is still usable; a failed add must leave them as they were, with
        // no record lacking content and no content lacking a record.
        const QByteArray keptBytes = ReadAll(dataIsFolder ? cache.IndexFile() : cache.DataFile());
        ASSERT_TRUE(QFile::remove(QString::fromStdString(replaced)));
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(replaced)));

        // The empty content matters because it has no bytes to write, yet an unusable data file
        // must still make the add fail.
        for (const QByteArray &content : {QByteArray("second"), QByteArray("")}) {
            // Cleared for each content, so the message of the first failure cannot pass for that
            // of the second.
            TraceRecorder::clear();
            EXPECT_EQ(Add(cache, second, content), -1) << dataIsFolder;
            EXPECT_EQ(cache.Count(), 1u);
            EXPECT_EQ(ReadAll(dataIsFolder ? cache.IndexFile() : cache.DataFile()), keptBytes);
            const auto traces = TraceRecorder::texts(TraceLine::Debug);
            const std::string expected = std::string(dataIsFolder ? "***** datfile ERROR=" : "***** idxfile ERROR=")
                                         + "xs=2 ys=1 L=8 Type=1";
            EXPECT_NE(std::find(traces.begin(), traces.end(), expected), traces.end()) << expected;
        }
        EXPECT_EQ(Stored(cache, second), QByteArray());
    }
}

TEST_F(TileCache, PositionsPastTwoGigabytes)
{
    // 2147483658, just above the largest signed 32-bit number, so an offset squeezed into an int
    // would come out wrong.
    const qint64 big = (qint64(1) << 31) + 10;
    {
        // Created before Init and without an index file: the add must append behind the existing
        // bytes and not start the file anew.
        QFile data(m_dir.filePath("osmcache.dat"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        ASSERT_TRUE(data.resize(big));
    }
    // Without a bound: the default one would cut the 2 GB of this test at the opening.
    CSegmentCache cache;
    cache.SetMaxBytes(0);
    cache.Init(m_folder);
    const SOsmTile tile(0, 15, 17000, 11000, 0);
    EXPECT_EQ(Add(cache, tile, QByteArray("far out")), big);
    int size = 0;
    EXPECT_EQ(cache.HasSegOffset(tile, &size), big);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(QFileInfo(m_dir.filePath("osmcache.dat")).size(), big + 7 + 16);
    EXPECT_EQ(QFileInfo(m_dir.filePath("osmcache.idx")).size(), 296);

    CSegmentCache reloaded;
    reloaded.SetMaxBytes(0);
    reloaded.Init(m_folder);
    EXPECT_EQ(reloaded.HasSegOffset(tile, &size), big);
    // Read by seeking, since Stored would load the whole file of more than 2 GB into memory.
    QFile data(m_dir.filePath("osmcache.dat"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    ASSERT_TRUE(data.seek(big));
    EXPECT_EQ(data.read(7), QByteArray("far out"));
}

TEST_F(TileCache, TornAndOutOfBoundsRecordsAreNotLoaded)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    const SOsmTile a(1, 8, 1, 1, 0), b(1, 8, 2, 1, 0), c(1, 8, 3, 1, 0);
    Add(cache, a, QByteArray("aaaa"));
    Add(cache, b, QByteArray("bbbbbbbb"));
    {
        // The data file loses b's bytes and the index gets half a record.
        QFile data(QString::fromStdString(cache.DataFile()));
        // b's content covers bytes 20 to 27; cutting the file at 23 leaves 3 of its 8 bytes.
        ASSERT_TRUE(data.resize(4 + 16 + 3));
        QFile index(QString::fromStdString(cache.IndexFile()));
        ASSERT_TRUE(index.open(QIODevice::Append));
        // 100 bytes are less than a record, like an index write that stopped halfway.
        index.write(QByteArray(100, 'x'));
    }
    CSegmentCache reloaded;
    reloaded.Init(m_folder);
    EXPECT_EQ(Stored(reloaded, a), QByteArray("aaaa"));
    EXPECT_EQ(Stored(reloaded, b), QByteArray());
    EXPECT_EQ(reloaded.Count(), 1u);

    // The next add cuts the torn record off first.
    Add(reloaded, c, QByteArray("cc"));
    // The 100 stray bytes are gone, while b's record keeps its place; c's record therefore starts
    // at 592, a multiple of 296. Appending behind the stray bytes would have shifted it and each
    // record after it.
    EXPECT_EQ(ReadAll(reloaded.IndexFile()).size(), 3 * 296);
    CSegmentCacheSegment rec;
    rec.mKey = CSegment(3, 1, 8, 1);
    ASSERT_TRUE(reloaded.GetSeg(rec));
    EXPECT_EQ(rec.mOwnPos, 2 * 296);
    CSegmentCache again;
    again.Init(m_folder);
    EXPECT_EQ(Stored(again, c), QByteArray("cc"));
    // b's record was marked invalid when it was found out of bounds: c's bytes, which now
    // lie where b's were, are not read as b.
    EXPECT_EQ(Stored(again, b), QByteArray());
    // The mark has to be in the file: c's bytes and zero tail make the data file reach past b's
    // old end at 28 again, so a bounds check alone would accept b on the next start.
    EXPECT_EQ(ReadAll(again.IndexFile())[296 + 12], char(8));
}

TEST_F(TileCache, AGarbledOwnPositionChangesOnlyItsRecord)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    const SOsmTile a(1, 8, 1, 1, 0), b(1, 8, 2, 1, 0);
    Add(cache, a, QByteArray("aaaa"));
    Add(cache, b, QByteArray("bbbb"));
    QFile index(QString::fromStdString(cache.IndexFile()));
    // A position far past the end, the position of a's record, and a negative one. Marking must go
    // by where the record was read: following a stored 0 would invalidate a instead of b.
    for (const qint64 garbled : {qint64(1) << 40, qint64(0), qint64(-296)}) {
        SCOPED_TRACE(garbled);
        ASSERT_TRUE(index.open(QIODevice::ReadWrite));
        index.seek(296 + 12);
        // The previous round left type 8 here, and such a record would not be loaded. The explicit
        // length keeps the three zero bytes, which would otherwise end the string.
        index.write(QByteArray("\x01\0\0\0", 4)); // valid again
        index.seek(296 + 144);
        index.write(reinterpret_cast<const char *>(&garbled), 8);
        index.close();
        // Taken after the garbling, so the comparison also shows that the wrong own position stays
        // as it is and just the type byte changes.
        const QByteArray before = ReadAll(cache.IndexFile());

        CSegmentCache reloaded;
        reloaded.Init(m_folder);
        ASSERT_TRUE(reloaded.MarkInvalid(b));
        QByteArray expected = before;
        expected[296 + 12] = char(8);
        EXPECT_EQ(ReadAll(cache.IndexFile()), expected);
    }
}

TEST_F(TileCache, ClearCacheDeletesBothFiles)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    Add(cache, SOsmTile(1, 8, 1, 1, 0), QByteArray("x"));
    cache.ClearCache();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cache.IndexFile())));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cache.DataFile())));
    // The object stays usable without another Init, and offset 0 shows that the data file was
    // begun again.
    EXPECT_EQ(Add(cache, SOsmTile(1, 8, 1, 1, 0), QByteArray("y")), 0);
}

// A cache grown beyond its bound is cut when it is opened: the newest tiles that fill three
// quarters of the bound stay, readable at their new places, and the oldest go; a cache within
// its bound is left alone.
TEST_F(TileCache, OpeningCutsTheCacheToItsBoundKeepingTheNewest)
{
    CSegmentCache cache;
    cache.SetMaxBytes(0);
    cache.Init(m_folder);
    // Ten tiles of 100 bytes each with the zero tail, the first one added first.
    const auto tile = [](int i) { return SOsmTile(1, 8, i, 1, 0); };
    // 84 bytes and the 16 zeros make 100. Each tile has its own letter, so contents mixed up while
    // being moved would show.
    const auto bytes = [](int i) { return QByteArray(84, char('a' + i)); };
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Add(cache, tile(i), bytes(i)), 100 * i);
    const QString data = QString::fromStdString(cache.DataFile());
    ASSERT_EQ(QFileInfo(data).size(), 1000);

    CSegmentCache within;
    // Exactly at the bound counts as within it, so nothing is cut.
    within.SetMaxBytes(1000);
    within.Init(m_folder);
    EXPECT_EQ(within.Count(), 10u);
    EXPECT_EQ(QFileInfo(data).size(), 1000);

    // 1000 bytes exceed the bound of 800, so the cut goes down to three quarters, 600 bytes, which
    // leaves tiles 4 to 9. The second round opens a file of 600 bytes, now within the bound, and
    // must find the same six tiles without cutting again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "cut" : "opened again");
        CSegmentCache bounded;
        bounded.SetMaxBytes(800);
        bounded.Init(m_folder);
        EXPECT_EQ(bounded.Count(), 6u);
        EXPECT_EQ(QFileInfo(data).size(), 600);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Stored(bounded, tile(i)), i < 4 ? QByteArray() : bytes(i)) << i;
    }
    // The cut must not leave any file ending in .new behind in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.new")}, QDir::Files), QStringList());
    // A tile added after the cut lands after the kept ones.
    CSegmentCache after;
    after.SetMaxBytes(800);
    after.Init(m_folder);
    // Offset 600 also shows that the add continues from the shortened file and not from the old
    // end at 1000.
    EXPECT_EQ(Add(after, tile(10), bytes(10)), 600);
    EXPECT_EQ(Stored(after, tile(10)), bytes(10));
}

} // namespace
