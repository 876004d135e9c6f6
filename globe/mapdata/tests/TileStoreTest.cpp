// Segment containers, the tile manager's use of the tile cache and the elevation grids.

#include "COsmApi.h"
#include "COsmProfileCache.h"
#include "CSegContFile.h"
#include "CSegmentContainer.h"
#include "FileBytes.h"
#include "TraceRecorder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using FileBytes::ReadAll;
using NSegCont::CFile;
using NSegCont::CSegmentContainer;

// The path is fixed at compile time from the build folder, so scont-tool has to be built before
// the test that starts it.
const QString kTool = QStringLiteral(VELMORA_BINARY_DIR "/tools/scont/scont-tool");

// The position counts bytes from the start of the file, not 32-bit fields.
uint32_t UInt32At(const QByteArray &b, int at)
{
    return FileBytes::At<uint32_t>(b, at);
}

// Counts upwards from the first value, so Bytes(4, 'a') is "abcd" and a block read from a shifted
// position does not compare equal. Values wrap after 256 bytes.
QByteArray Bytes(int size, char first)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(first + i);
    return b;
}

// Replaces an existing file. The file is closed on return, so the bytes can be read by another
// object or process straight away; a short write gives false.
bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives each test a temporary folder of its own, which goes away with the fixture. The container
// functions are static and take the folder with every call, so the files in it are the state that
// passes from an Add to a later Get.
class TileStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes into a
        // folder that was not created.
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString();
        TraceRecorder::clear();
    }

    // Adds from memory and swallows the trace lines.
    std::string Add(const CSegment &key, const QByteArray &bytes, int bits = 6)
    {
        // A null array is passed as a null pointer and adds a cell without data. The capture has
        // to end before returning, as only one can be active at a time. The result is the
        // container's path, or an empty string when the add was refused.
        testing::internal::CaptureStdout();
        const std::string path = CSegmentContainer::AddSegment(m_folder, bits, bytes.isNull() ? nullptr : bytes.constData(),
                                                               unsigned(bytes.size()), &key);
        testing::internal::GetCapturedStdout();
        return path;
    }

    // Writes the block to the file named by out and returns the container's answer, which is also
    // true for an empty cell.
    bool Get(const std::string &out, int type, int level, unsigned long x, unsigned long y, int bits = 6)
    {
        testing::internal::CaptureStdout();
        const bool ok = CSegmentContainer::GetSegment(out, m_folder, bits, type, level, x, y);
        testing::internal::GetCapturedStdout();
        return ok;
    }

    QTemporaryDir m_dir;
    std::string m_folder;
};

// Fixes the layout byte by byte: 32 bytes of header, then 64 * 64 index entries of 8 bytes each,
// 32768 in all, then the first block at 32800. The file name is made of type, level, container
// column and container row.
TEST_F(TileStore, NewContainerHasTheHeaderAndTheIndexBeforeTheFirstBlock)
{
    const std::string path = Add(CSegment(5, 2, 3, 0), Bytes(7, 'a'));
    EXPECT_EQ(path, m_folder + "/0_3_0_0.scont");
    const QByteArray b = ReadAll(path);
    ASSERT_EQ(b.size(), 32800 + 7);
    EXPECT_EQ(b.left(4), QByteArray("sCON"));
    EXPECT_EQ(b.at(4), 32);
    EXPECT_EQ(b.mid(5, 3), QByteArray(3, '\0'));
    // Six fields from byte 8 on. Level 3 stands at byte 12, the 6 bits per axis at byte 20 and the
    // container column at byte 24, which the second container below confirms with a 1.
    const uint32_t header[] = {65537, 3, 0, 6, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(UInt32At(b, 8 + 4 * i), header[i]) << "header field at " << 8 + 4 * i;
    // Cell (5, 2) is entry 2 * 64 + 5 = 133.
    EXPECT_EQ(UInt32At(b, 32 + 8 * 133), 32800u);
    EXPECT_EQ(UInt32At(b, 32 + 8 * 133 + 4), 7u);
    // 0x8020 has two bytes that are not zero and the size 7 has one, hence the 3. The count proves
    // that no other entry was touched.
    EXPECT_EQ(std::count(b.constData() + 32, b.constData() + 32800, '\0'), 32768 - 3); // 0x8020 and 7
    EXPECT_EQ(b.mid(32800), Bytes(7, 'a'));

    // Column 70 lies in the next container, cell column 6.
    const std::string next = Add(CSegment(70, 2, 3, 0), Bytes(3, 'x'));
    // 70 = 1 * 64 + 6: the upper part selects the container and the lower six bits the cell.
    EXPECT_EQ(next, m_folder + "/0_3_1_0.scont");
    const QByteArray n = ReadAll(next);
    EXPECT_EQ(UInt32At(n, 24), 1u);
    EXPECT_EQ(UInt32At(n, 32 + 8 * (2 * 64 + 6)), 32800u);
}

// Containers only grow when a block is replaced: the new block is appended and just the index
// entry changes. The old bytes stay in the file but can no longer be reached through the index.
TEST_F(TileStore, ReplacedBlockStaysAndTheEntryPointsAtTheNewOne)
{
    const CSegment key(5, 2, 3, 0);
    Add(key, Bytes(10, 'a'));
    const std::string path = Add(key, Bytes(4, 'k'));
    const QByteArray b = ReadAll(path);
    EXPECT_EQ(b.size(), 32800 + 10 + 4);
    EXPECT_EQ(b.mid(32800, 10), Bytes(10, 'a'));
    unsigned offset = 0;
    unsigned size = 0;
    ASSERT_TRUE(CSegmentContainer::GetSegmentIndexStr(path, 6, 5, 2, &offset, &size));
    // The first block starts at 32800 and is 10 bytes long, so the next one starts at 32810.
    EXPECT_EQ(offset, 32810u);
    EXPECT_EQ(size, 4u);

    const std::string out = m_folder + "/out.bin";
    ASSERT_TRUE(Get(out, 0, 3, 5, 2));
    EXPECT_EQ(ReadAll(out), Bytes(4, 'k'));
}

// Separates two kinds of nothing: a cell that is empty in an existing container, and a container
// that does not exist. Callers that need to know whether a tile is stored have to use HasSegment,
// because GetSegment succeeds on an empty cell.
TEST_F(TileStore, LookupsOfEmptyCellsAndMissingContainers)
{
    const std::string path = Add(CSegment(5, 2, 3, 0), Bytes(4, 'a'));
    const std::string out = m_folder + "/out.bin";

    // An empty cell: an empty file, and the answer is true.
    ASSERT_TRUE(WriteBytes(QString::fromStdString(out), "old"));
    EXPECT_TRUE(Get(out, 0, 3, 6, 2));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out)));
    // The old text is gone, so the output file is emptied and not merely left alone.
    EXPECT_EQ(ReadAll(out).size(), 0);
    // Starting values that cannot be the answer, so the zeros below must have been written by the
    // call.
    unsigned offset = 99;
    unsigned size = 99;
    EXPECT_TRUE(CSegmentContainer::GetSegmentIndex(path.c_str(), 6, 6, 2, &offset, &size));
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(size, 0u);

    // A missing container: false and no output.
    const std::string none = m_folder + "/none.bin";
    EXPECT_FALSE(Get(none, 1, 3, 5, 2));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(none)));
    EXPECT_FALSE(CSegmentContainer::GetSegmentIndexStr(m_folder + "/1_3_0_0.scont", 6, 5, 2, &offset, &size));

    // HasSegment: a cell added without data is present; empty cells and missing containers are not.
    Add(CSegment(9, 9, 3, 0), QByteArray());
    const CSegment withoutData(9, 9, 3, 0);
    const CSegment empty(10, 9, 3, 0);
    const CSegment otherType(9, 9, 3, 1);
    // No data was added here, so presence cannot be judged by the size of the block.
    EXPECT_TRUE(CSegmentContainer::HasSegment(m_folder, 6, &withoutData));
    EXPECT_FALSE(CSegmentContainer::HasSegment(m_folder, 6, &empty));
    EXPECT_FALSE(CSegmentContainer::HasSegment(m_folder, 6, &otherType));

    EXPECT_EQ(CFile::GetFileSize(m_folder + "/missing"), -1);
    EXPECT_EQ(CFile::GetFileSize(path), 32800 + 4);
    EXPECT_EQ(CFile::ReadFile(m_folder + "/missing", 4), nullptr);
}

// Each case breaks one input while the rest would be accepted. A refusal has to come before the
// first write, so the existing container keeps its bytes and no new file appears.
TEST_F(TileStore, RefusedAddsLeaveEveryContainerUnchanged)
{
    const std::string existing = Add(CSegment(1, 1, 3, 0), Bytes(4, 'a'));
    const QByteArray before = ReadAll(existing);
    // The two overloads order their arguments differently: from a file it is input, folder, bits,
    // type, level, x, y; from memory it is folder, bits, data, size, key. The last case reads a
    // file that exists, so that the bits are the reason for the refusal.
    struct Case {
        const char *name;
        std::function<std::string()> add;
    } cases[] = {
        {"unreadable input", [&] { return CSegmentContainer::AddSegment(m_folder + "/no-such-file", m_folder, 6, 0, 3, 2, 1); }},
        {"bits 0", [&] { const CSegment k(2, 1, 3, 0); return CSegmentContainer::AddSegment(m_folder, 0, "ab", 2, &k); }},
        {"bits 11", [&] { const CSegment k(2, 1, 3, 0); return CSegmentContainer::AddSegment(m_folder, 11, "ab", 2, &k); }},
        {"bits 11 from a file", [&] { return CSegmentContainer::AddSegment(existing, m_folder, 11, 1, 3, 2, 1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.add(), "");
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("***** "), std::string::npos) << printed;
        EXPECT_EQ(ReadAll(existing), before);
        // A refused add must not leave a newly created container behind either.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"0_3_0_0.scont"});
    }
}

// The printed steps are compared as one exact string, spaces included, so any change to a trace
// line has to be made here too.
TEST_F(TileStore, AddTracesItsStepsInOrder)
{
    const CSegment key(5, 2, 3, 0);
    testing::internal::CaptureStdout();
    CSegmentContainer::AddSegment(m_folder, 6, "abc", 3, &key);
    CSegmentContainer::AddSegment(m_folder, 6, "de", 2, &key);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string path = m_folder + "/0_3_0_0.scont";
    // Cell (5, 2) gives index 2 * 64 + 5 = 133. The container is created by the first add only,
    // and the second block starts at 32800 + 3 = 32803.
    const std::string expected = " CSegmentContainer::AddSegment Folder:" + m_folder
        + " type:0 level:3 xseg:5 yseg:2\n index=133\n xf=0 yf=0\nCreateSegmentContainer:" + path
        + "\nWriteIndex:133 InputFileIndex:32800\n"
          " CSegmentContainer::AddSegment Folder:" + m_folder
        + " type:0 level:3 xseg:5 yseg:2\n index=133\n xf=0 yf=0\nWriteIndex:133 InputFileIndex:32803\n";
    EXPECT_EQ(printed, expected);

    testing::internal::CaptureStdout();
    CSegmentContainer::GetSegment(m_folder + "/o", m_folder, 6, 0, 3, 5, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GetSegment xseg:5 yseg:2\nInputFileIndex=32803\nInputFileSize =2\n");
}

TEST_F(TileStore, DumpListsTheUsedCellsAndTheHeader)
{
    // With 2 bits a container has 4 * 4 cells. The three tiles share container column 1 and fall
    // on entries 0 * 4 + 1 = 1, 2 * 4 + 3 = 11 and 3 * 4 + 0 = 12.
    Add(CSegment(5, 0, 5, 1), Bytes(10, 'a'), 2);
    Add(CSegment(7, 2, 5, 1), Bytes(20, 'b'), 2);
    const std::string path = Add(CSegment(4, 3, 5, 1), Bytes(5, 'c'), 2);
    ASSERT_EQ(path, m_folder + "/1_5_1_0.scont");

    testing::internal::CaptureStdout();
    EXPECT_TRUE(CSegmentContainer::DumpContainer(path));
    const std::string listing = testing::internal::GetCapturedStdout();
    const QByteArray golden = ReadAll(QStringLiteral(VELMORA_TEST_DATA "/scont-three-blocks.txt"));
    // An unreadable reference file comes back empty; stopping here names that cause instead of a
    // difference in the listing.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(listing, golden.toStdString());

    const QString wrong = m_dir.filePath("wrong.scont");
    QByteArray bytes = ReadAll(path);
    // Changes the first letter of the sCON signature and nothing else.
    bytes[0] = 'x';
    ASSERT_TRUE(WriteBytes(wrong, bytes));
    testing::internal::CaptureStdout();
    // The answer is true for a file that is no container as well, so a caller learns of it from
    // the printed line and not from the return value.
    EXPECT_TRUE(CSegmentContainer::DumpContainer(wrong.toStdString()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "***** file is not a segment container:" + wrong.toStdString() + "\n");
}

// Runs the tool as a separate process, so its argument parsing and exit codes are covered along
// with the container code. The arguments after the folder are bits, type, level, x and y.
TEST_F(TileStore, ToolAddsGetsAndDumps)
{
    const QString input = m_dir.filePath("tile.jpg");
    // 1000 bytes run through all 256 values, so a text-mode conversion on the way would change the
    // result.
    const QByteArray tile = Bytes(1000, '\x10');
    ASSERT_TRUE(WriteBytes(input, tile));
    const QString folder = m_dir.filePath("F");
    ASSERT_TRUE(QDir().mkpath(folder));

    QProcess add;
    add.start(kTool, {"add", input, folder, "6", "0", "3", "5", "2"});
    ASSERT_TRUE(add.waitForFinished(30000));
    EXPECT_EQ(add.exitCode(), 0);
    // Just the end is compared, because other lines may come before the path.
    EXPECT_TRUE(add.readAllStandardOutput().endsWith((folder + "/0_3_0_0.scont\n").toUtf8()));

    QProcess get;
    const QString out = m_dir.filePath("out.jpg");
    get.start(kTool, {"get", out, folder, "6", "0", "3", "5", "2"});
    ASSERT_TRUE(get.waitForFinished(30000));
    EXPECT_EQ(get.exitCode(), 0);
    EXPECT_EQ(ReadAll(out), tile);

    // Exit code 1 means that the arguments were understood but the operation failed; 2 means that
    // they could not be used, as with a word for the bits, a negative column or an unknown
    // command.
    const struct {
        QStringList args;
        int exitCode;
    } failures[] = {
        {{"get", out, folder, "6", "1", "3", "5", "2"}, 1},   // no container of type 1
        {{"add", m_dir.filePath("none"), folder, "6", "0", "3", "5", "2"}, 1},
        {{"add", input, folder, "six", "0", "3", "5", "2"}, 2},
        {{"add", input, folder, "6", "0", "3", "-5", "2"}, 2},
        {{"list"}, 2},
    };
    for (const auto &f : failures) {
        QProcess p;
        p.start(kTool, f.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), f.exitCode) << f.args.join(' ').toStdString();
    }

    // Comes after the failing calls on purpose: the listing still shows the first block at 32800
    // with 1000 bytes, so none of them replaced it.
    QProcess dump;
    dump.start(kTool, {"dump", folder + "/0_3_0_0.scont"});
    ASSERT_TRUE(dump.waitForFinished(30000));
    EXPECT_EQ(dump.exitCode(), 0);
    EXPECT_TRUE(dump.readAllStandardOutput().contains("y=2 x=5 index=133\n  File Index:32800\n  File Size :1000\nHeader"));
}

// The cache maps a tile's source to the container type. Note the argument orders: CSegment takes
// x, y, level, type, while SOsmTile takes source, level, x, y, flags. The folder is set before the
// container exists, so the files are consulted at the time of the question.
TEST_F(TileStore, SegmentCacheAsksTheContainerInItsFolder)
{
    CSegmentCache cache;
    cache.Init(m_folder);
    Add(CSegment(33, 20, 7, EOSM_PHYSICAL), Bytes(3, 'a'));
    EXPECT_TRUE(cache.HasSegOsm(SOsmTile(EOSM_PHYSICAL, 7, 33, 20, 0)));
    // The satellite source leads to a container that does not exist; column 34 below leads to an
    // empty cell of the existing one.
    EXPECT_FALSE(cache.HasSegOsm(SOsmTile(EOSM_SATELLITE, 7, 33, 20, 0)));
    EXPECT_FALSE(cache.HasSegOsm(SOsmTile(EOSM_PHYSICAL, 7, 34, 20, 0)));
    EXPECT_TRUE(cache.HasSeg(CSegment(33, 20, 7, EOSM_PHYSICAL)));
}

// ---- The tile manager's tile cache ----

class TileManagerCache : public TileStore
{
protected:
    // The framework calls only this override, so the base version has to be called by hand;
    // without it m_folder would stay empty. The class state is reset so that no earlier test's
    // cache settings carry over.
    void SetUp() override
    {
        TileStore::SetUp();
        COsmApi::ResetClassStateForTest();
    }
    void TearDown() override { COsmApi::ResetClassStateForTest(); }
};

// An opened cache belongs to its client object. A later InitFileCache without force is ignored,
// even for another folder, and the client keeps its files until it is forced to change.
TEST_F(TileManagerCache, OpensOnceUnlessForced)
{
    const std::string a = m_folder + "/a";
    const std::string b = m_folder + "/b";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(a)) && QDir().mkpath(QString::fromStdString(b)));
    COsmApi api;
    api.InitFileCache(a, false);
    EXPECT_EQ(api.CacheDataFile(), a + "/osmcache.dat");
    api.InitFileCache(b, false);
    EXPECT_EQ(api.CacheDataFile(), a + "/osmcache.dat");
    api.InitFileCache(b, true);
    EXPECT_EQ(api.CacheDataFile(), b + "/osmcache.dat");
    // A second client (a second engine) opens a cache of its own without being forced.
    COsmApi second;
    second.InitFileCache(a, false);
    EXPECT_EQ(second.CacheDataFile(), a + "/osmcache.dat");
    EXPECT_EQ(api.CacheDataFile(), b + "/osmcache.dat");

    // Deleting files that are not there is no error, and the cache stays opened.
    COsmApi::DeleteCacheFiles(m_folder + "/c");
    const SOsmTile tile(EOSM_SATELLITE, 5, 16, 10, 0);
    // At this point the client has b open, and the write makes sure that there is something for
    // the deletion below to remove.
    EXPECT_GE(api.WriteTileToCache(tile, "abc", 3), 0);
    COsmApi::DeleteCacheFiles(b);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(b + "/osmcache.dat")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(b + "/osmcache.idx")));
    // Removing the files does not close the cache: this unforced call is still ignored and the
    // path stays in b.
    api.InitFileCache(a, false);
    EXPECT_EQ(api.CacheDataFile(), b + "/osmcache.dat");
}

// A tile's position is its byte offset in the data file. Writing returns it, looking the tile up
// gives the same one, and the bytes at that place must be the tile's.
TEST_F(TileManagerCache, WrittenTilesAreFoundWithTheirBytes)
{
    COsmApi api;
    api.InitFileCache(m_folder, false);
    const struct {
        SOsmTile tile;
        QByteArray bytes;
    } tiles[] = {
        {SOsmTile(EOSM_SATELLITE, 12, 2143, 1387, 0), Bytes(300, 'j')},
        {SOsmTile(EOSM_STREETS, 12, 2143, 1387, 0), QByteArray("")}, // an empty tile is cached too
        {SOsmTile(EOSM_ELEVATION, 12, 2144, 1387, 0), Bytes(512, '\0')},
    };
    std::vector<int64_t> positions;
    for (const auto &t : tiles)
        positions.push_back(api.WriteTileToCache(t.tile, t.bytes.constData(), t.bytes.size()));
    // Read once after all the writes, so the check also shows that later tiles did not overwrite
    // earlier ones and that the bytes have reached the file.
    const QByteArray data = ReadAll(api.CacheDataFile());
    for (size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(tiles[i].tile.ToString());
        int size = -1;
        const int64_t at = api.CacheHasTile(tiles[i].tile, &size);
        EXPECT_EQ(at, positions[i]);
        ASSERT_GE(at, 0);
        EXPECT_EQ(size, tiles[i].bytes.size());
        EXPECT_EQ(data.mid(int(at), size), tiles[i].bytes);
    }
    int size = 77;
    EXPECT_LT(api.CacheHasTile(SOsmTile(EOSM_SATELLITE, 12, 2145, 1387, 0), &size), 0);
    // Marking a tile that was never written reports false. After a successful mark the lookup
    // answers with a negative position, as it does for an unknown tile.
    EXPECT_FALSE(api.MarkCacheSegmentInvalid(SOsmTile(EOSM_SATELLITE, 12, 2145, 1387, 0)));
    EXPECT_TRUE(api.MarkCacheSegmentInvalid(tiles[0].tile));
    EXPECT_LT(api.CacheHasTile(tiles[0].tile, &size), 0);
}

// ---- Elevation grids ----

constexpr int kSide = 16;

// A 16 x 16 grid of 16-bit samples from f(row, column); released by the fixture.
class ElevationGrids : public ::testing::Test
{
protected:
    void SetUp() override
    {
        COsmProfileCache::ResetGlobalForTest();
        TraceRecorder::clear();
    }
    // The fixture owns the pixels of the grids it handed out, and frees them once here; adding a
    // grid to the cache does not hand them over.
    void TearDown() override
    {
        for (CDataRect &g : m_grids)
            g.DeleteData();
        COsmProfileCache::ResetGlobalForTest();
    }

    // Builds a grid by calling f(row, column) for each sample and returns a reference that a test
    // may hold while it makes further grids.
    CDataRect &Grid(const std::function<int(int, int)> &f)
    {
        CDataRect g;
        g.mWidth = kSide;
        g.mHeight = kSide;
        g.mBits = 16;
        g.mData = new unsigned char[kSide * kSide * 2];
        // The deque's copy takes over the pixel pointer, so g must not be given a DeleteData of
        // its own.
        m_grids.push_back(g);
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                Set(m_grids.back(), r, c, f(r, c));
        return m_grids.back();
    }

    // Samples lie in a byte buffer, so they are copied out instead of being read through a cast
    // pointer. Row 5, column 15 starts at byte 2 * (5 * 16 + 15) = 190.
    static int16_t At(const CDataRect &g, int row, int column)
    {
        int16_t v;
        std::memcpy(&v, g.mData + 2 * (row * g.mWidth + column), 2);
        return v;
    }
    // Values have to fit into 16 signed bits; larger ones would not survive the conversion.
    static void Set(CDataRect &g, int row, int column, int value)
    {
        const int16_t v = int16_t(value);
        std::memcpy(g.mData + 2 * (row * g.mWidth + column), &v, 2);
    }

    static SOsmTile Tile(int level, int x, int y) { return SOsmTile(EOSM_ELEVATION, level, x, y, 0); }

    // Finds a stored grid by level, x and y, leaving the source aside. The result points into the
    // cache's own collection, so it is good only until that entry is removed or the cache is
    // reset; null means that the tile is not stored.
    const SOsmProfileCacheSegment *Stored(const SOsmTile &tile) const
    {
        for (const auto &s : COsmProfileCache::Global().Segments())
            if (s.mTile.mLevel == tile.mLevel && s.mTile.mX == tile.mX && s.mTile.mY == tile.mY)
                return &s;
        return nullptr;
    }

    COsmProfileCache &Cache() { return COsmProfileCache::Global(); }

    // A deque and not a vector: push_back leaves references to earlier elements valid, and the
    // tests rely on that when they hold several grids at once.
    std::deque<CDataRect> m_grids;
};

TEST_F(ElevationGrids, NewGridTakesTheBorderOfEachStoredNeighbour)
{
    // Neighbour offset; which of the new grid's samples must equal which of the neighbour's.
    const struct {
        const char *name;
        int dx, dy;
        std::function<bool(int r, int c)> onBorder;
        std::function<std::pair<int, int>(int r, int c)> from;
    } cases[] = {
        {"east", 1, 0, [](int, int c) { return c == 15; }, [](int r, int) { return std::make_pair(r, 0); }},
        {"west", -1, 0, [](int, int c) { return c == 0; }, [](int r, int) { return std::make_pair(r, 15); }},
        {"south", 0, 1, [](int r, int) { return r == 15; }, [](int, int c) { return std::make_pair(0, c); }},
        {"north", 0, -1, [](int r, int) { return r == 0; }, [](int, int c) { return std::make_pair(15, c); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each direction with an empty cache, so that the single neighbour is the only
        // possible source of a changed border.
        COsmProfileCache::ResetGlobalForTest();
        // 20 is more than the 16 columns, so every sample has a value of its own. For the east
        // case sample (3, 15) must become the neighbour's (3, 0), which is 1060; for the west case
        // (3, 0) must become its (3, 15), which is 1075.
        CDataRect &neighbour = Grid([](int r, int col) { return 1000 + 20 * r + col; });
        Cache().AddProfile(neighbour, Tile(12, 2000 + c.dx, 1300 + c.dy));
        CDataRect &grid = Grid([](int, int) { return 7; });
        Cache().AddProfile(grid, Tile(12, 2000, 1300));
        const SOsmProfileCacheSegment *stored = Stored(Tile(12, 2000, 1300));
        ASSERT_NE(stored, nullptr);
        for (int r = 0; r < kSide; ++r) {
            for (int col = 0; col < kSide; ++col) {
                const auto from = c.from(r, col);
                const int expected = c.onBorder(r, col) ? At(neighbour, from.first, from.second) : 7;
                // AddProfile joins the borders in the caller's grid as well as in the stored one.
                // A caller that builds terrain from its own grid therefore gets the same edge as
                // the cache.
                ASSERT_EQ(At(grid, r, col), expected) << r << "," << col;
                ASSERT_EQ(stored->Sample(r, col), expected) << r << "," << col;
            }
        }
        // The stored neighbour never changes.
        EXPECT_EQ(Stored(Tile(12, 2000 + c.dx, 1300 + c.dy))->Sample(0, 0), 1000);
    }
}

TEST_F(ElevationGrids, OtherLevelsAreNotJoinedAndTheLaterNeighbourWinsTheCorner)
{
    CDataRect &fine = Grid([](int, int) { return 500; });
    // Has the x and y of an east neighbour but another level, where the same numbers mean another
    // place.
    Cache().AddProfile(fine, Tile(14, 2001, 1300));
    CDataRect &grid = Grid([](int, int) { return 7; });
    Cache().AddProfile(grid, Tile(12, 2000, 1300));
    EXPECT_EQ(At(grid, 5, 15), 7);

    COsmProfileCache::ResetGlobalForTest();
    CDataRect &east = Grid([](int, int) { return 100; });
    CDataRect &south = Grid([](int, int) { return 200; });
    // South is added first and still wins the corner, so the order of adding does not decide. The
    // two grids touch only diagonally and do not change each other.
    Cache().AddProfile(south, Tile(12, 2000, 1301));
    Cache().AddProfile(east, Tile(12, 2001, 1300));
    CDataRect &corner = Grid([](int, int) { return 7; });
    Cache().AddProfile(corner, Tile(12, 2000, 1300));
    // The east neighbour lies in an earlier row, so the south one comes later in set order.
    EXPECT_EQ(At(corner, 15, 15), 200);
    EXPECT_EQ(At(corner, 14, 15), 100);
    EXPECT_EQ(At(corner, 15, 14), 200);
    // The corner is 200 while the east grid has 100 at the same point, and the count is still 0: a
    // corner settled by the other neighbour is not reported as a differing border.
    EXPECT_EQ(Cache().TestNeighbours(*Stored(Tile(12, 2000, 1300))), 0);
}

// The first grid for a tile wins. A second one is not stored, and the caller's samples are
// overwritten with the stored ones, so everyone who adds the tile ends up with the same heights.
TEST_F(ElevationGrids, TheSameTileAgainGivesTheStoredGrid)
{
    CDataRect &first = Grid([](int r, int c) { return r * 16 + c; });
    Cache().AddProfile(first, Tile(12, 10, 10));
    CDataRect &again = Grid([](int, int) { return -3; });
    Cache().AddProfile(again, Tile(12, 10, 10));
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            ASSERT_EQ(At(again, r, c), r * 16 + c);
    EXPECT_EQ(Cache().Segments().size(), 1u);
}

TEST_F(ElevationGrids, GridsOfOtherSourcesAreRefused)
{
    CDataRect &grid = Grid([](int, int) { return 9; });
    Cache().AddProfile(grid, SOsmTile(EOSM_SATELLITE, 12, 10, 10, 0));
    EXPECT_TRUE(Cache().Segments().empty());
    // The refused grid is handed back as it came, and the one sign of the refusal is the trace
    // line.
    EXPECT_EQ(At(grid, 0, 0), 9);
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug),
              std::vector<std::string>{"***** COsmProfileCache::AddProfile Fehler: keine DEM-Daten!S=0 L=12 X=10 Y=10"});
}

TEST_F(ElevationGrids, HeightIsBilinearAndTruncated)
{
    Cache().AddProfile(Grid([](int r, int c) { return 100 * c + r; }), Tile(12, 1, 1));
    // This tile is the east neighbour of the first, so its column 0 is taken over from there on
    // adding. The case below reads columns 8 and 9, which keep the values of this formula.
    Cache().AddProfile(Grid([](int r, int c) { return -100 * c - r; }), Tile(12, 2, 1));
    // u runs along the columns and v along the rows, each scaled by 16 and limited to 15. For u =
    // 0.53 and v = 0.27 that is column 8.48 and row 4.32, so 848 + 4.32 = 852.32 becomes 852. The
    // negative grid gives -852, where rounding down would give -853.
    const struct {
        int x;
        double u, v;
        short height;
    } cases[] = {
        {1, 1.0, 0.0, 1500},    // u = 1 reads column 15 on both sides
        {1, 1.0, 1.0, 1515},
        {1, 0.0, 0.0, 0},
        {1, 0.5, 0.5, 808},
        {1, 0.53, 0.27, 852},   // 100 * 8.48 + 4.32
        {2, 0.53, 0.27, -852},  // truncated towards zero
    };
    for (const auto &c : cases) {
        short height = 1;
        EXPECT_TRUE(Cache().GetHeight(Tile(12, c.x, 1), c.u, c.v, height));
        EXPECT_EQ(height, c.height) << c.u << " " << c.v;
    }
    // Set to 1 so that the 0 below shows that the output is written even when the tile is not
    // stored.
    short height = 1;
    EXPECT_FALSE(Cache().GetHeight(Tile(12, 3, 1), 0.5, 0.5, height));
    EXPECT_EQ(height, 0);
}

TEST_F(ElevationGrids, TileManagerHeightFollowsTheReliefSettings)
{
    Cache().AddProfile(Grid([](int r, int c) { return 100 * c + r; }), Tile(12, 1, 1));
    Cache().AddProfile(Grid([](int r, int c) { return 100 * c + r; }), Tile(3, 1, 1));
    COsmApi api;
    short height = 1;
    EXPECT_TRUE(api.GetHeight(Tile(12, 1, 1), 0.5, 0.5, height));
    EXPECT_EQ(height, 808);
    // The level-3 grid is stored just like the other one, so the refusal comes from the tile
    // manager's own rule on levels and not from the cache.
    EXPECT_FALSE(api.GetHeight(Tile(3, 1, 1), 0.5, 0.5, height));
    EXPECT_EQ(height, 0);

    api.SetProfileScale(2.5f, true);
    EXPECT_FLOAT_EQ(api.GetProfileScale(), 2.5f);
    api.SetProfileSwitch(false);
    // With the relief switched off the scale reads as 0, whatever was set before, and heights come
    // back as 0 with a false answer.
    EXPECT_FLOAT_EQ(api.GetProfileScale(), 0.0f);
    height = 1;
    EXPECT_FALSE(api.GetHeight(Tile(12, 1, 1), 0.5, 0.5, height));
    EXPECT_EQ(height, 0);

    // The second argument turns the relief on again; otherwise the height would be 0 as above. A
    // scale of 0 still gives false, but the true height of 808 is filled in, so the output alone
    // does not tell a caller whether relief is in use.
    api.SetProfileScale(0.0f, true);
    EXPECT_FALSE(api.GetHeight(Tile(12, 1, 1), 0.5, 0.5, height));
    EXPECT_EQ(height, 808);
}

TEST_F(ElevationGrids, TestCacheKeepsTheVisibleGrids)
{
    for (int x = 0; x < 4; ++x)
        Cache().AddProfile(Grid([](int, int) { return 1; }), Tile(12, x, 5));
    Cache().AddProfile(Grid([](int, int) { return 1; }), Tile(11, 1, 5));
    // Visible tiles carry sources other than elevation and still keep their grids, so level, x and
    // y decide. The last one has no stored grid and is passed over.
    const std::deque<SOsmTile> visible = {SOsmTile(EOSM_NONE, 12, 1, 5, 0), SOsmTile(EOSM_SATELLITE, 12, 3, 5, 0),
                                          SOsmTile(EOSM_NONE, 12, 7, 7, 0)};
    Cache().TestCache(visible);
    std::vector<int> kept;
    for (const auto &s : Cache().Segments())
        kept.push_back(s.mTile.mLevel * 100 + s.mTile.mX);
    // Each kept grid is written as level * 100 + x. The level-11 grid would show as 1101; it goes,
    // although its x and y match a visible tile.
    EXPECT_EQ(kept, (std::vector<int>{1201, 1203}));
    // One line for the whole pass, although three of the five grids are dropped.
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug), std::vector<std::string>{"TestCache: DeleteData START"});
}

TEST_F(ElevationGrids, CheckCacheCountsBordersThatDiffer)
{
    Cache().AddProfile(Grid([](int, int) { return 1; }), Tile(12, 1, 5));
    Cache().AddProfile(Grid([](int, int) { return 2; }), Tile(12, 2, 5));
    // Leaves only the lines of the check itself to compare.
    TraceRecorder::clear();
    Cache().CheckCache();
    // The second grid took the first one's 1 into its west border when it was added, so the shared
    // border agrees despite the different fill values.
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug),
              (std::vector<std::string>{"TestNeighbour Errors:0", "TestNeighbour mProfileSet.size()=2"}));

    // A grid stored without its neighbour (added before it, then the neighbour's border changed).
    SOsmProfileCacheSegment odd(Tile(12, 3, 5), Grid([](int, int) { return 9; }));
    // This segment never went through AddProfile, so its west border of 9 was not joined to the 2
    // of the grid at x = 2. All 16 samples differ, yet the result is 1: borders are counted, not
    // samples.
    EXPECT_EQ(Cache().TestNeighbours(odd), 1);
}

} // namespace
