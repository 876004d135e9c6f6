// Picture containers: the index layout, result codes, tiles of every level of every type,
// the tile expansion of the writer, and damaged containers.
#include "CGraflibWebp.h"
#include "CPictureContainer.h"
#include "ImageTestUtil.h"
#include "MemoryCodec.h"
#include "NLittleEndian.h"
#include "TileContainerBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using Bytes_t = std::vector<unsigned char>;
using Tile::CPictureContainer;
using TileContainerBuilder::SPicture;

namespace {

// An image filled by GetSegment; the test owns the pixels.
struct TileImage : Tile::CDataRect {
    // Freeing in the destructor also covers a failing ASSERT, which leaves the test function at
    // once.
    ~TileImage() { delete[] mData; }
};

// Every test has a fresh directory and a fresh reader. The reader keeps files open between calls,
// so within one test the later reads also show whether it notices changes to them.
class Container : public testing::Test
{
protected:
    std::string path(const std::string &name) const { return mDir.path().toStdString() + "/" + name; }
    static Bytes_t load(const std::string &file)
    {
        // A file that cannot be opened gives an empty vector and no error, so tests that need the
        // content check its size or bytes themselves.
        std::ifstream in(file, std::ios::binary);
        return Bytes_t(std::istreambuf_iterator<char>(in), {});
    }
    static void save(const std::string &file, const Bytes_t &bytes)
    {
        // The unnamed stream is closed at the end of the statement, so the bytes are in the file
        // before the next read. An existing file of that name is emptied and written anew, not
        // replaced by another file.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    }

    // A WEBP record of a 256 x 256 tile of one RGBA value.
    static Bytes_t UniformTile(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    {
        // The header is 12 bytes, with width and height as 0, 1, 0, 0 = 256, low byte first. With
        // the four bytes of the one pixel value the record is 16 bytes long, the length the index
        // tests look for.
        Bytes_t t = { 'W', 'P', 1, 32, 0, 1, 0, 0, 0, 1, 0, 0, r, g, b, a };
        return t;
    }

    // The index of test 1: levels of 4 x 3, 2 x 2, 1 x 1 and 1 x 1 tiles, where only
    // entry 15 (tile 1, 1 of level 1) points at a tile.
    std::string writeEntryIndex(int type, std::vector<Tile::SMipmapInfo> *levelsOut = nullptr)
    {
        std::vector<Tile::SMipmapInfo> levels(4);
        const int grid[4][2] = { { 4, 3 }, { 2, 2 }, { 1, 1 }, { 1, 1 } };
        for (int i = 0; i < 4; ++i) {
            // WriteIndex works out the first tile of each level and stores it back into the
            // vector. The preset -1 shows that the numbers checked later really come from it.
            levels[i].mFirstTile = -1;
            levels[i].mTilesAcross = grid[i][0];
            levels[i].mTilesDown = grid[i][1];
        }
        // The grids hold 12 + 4 + 1 + 1 = 18 tiles, and each has an entry even when it is empty.
        std::vector<Tile::SJpegIndexInfo> tiles(18);
        // Forty filler bytes before the tile make its offset differ from 0, so a reader that
        // ignored the offset would not find a WEBP record.
        Bytes_t data(40, 0xEE);
        const Bytes_t tile = UniformTile(10, 20, 30, 255);
        tiles[15].mOffset = int32_t(data.size());
        tiles[15].mLength = int32_t(tile.size());
        data.insert(data.end(), tile.begin(), tile.end());
        save(path("entries.dat"), data);
        Tile::SDims dims;
        // The two pairs of dimensions differ in every number, so a reader that mixed up pairs or
        // width and height would be caught.
        dims.mOrigWidth = 1000;
        dims.mOrigHeight = 700;
        dims.mRealWidth = 990;
        dims.mRealHeight = 690;
        EXPECT_TRUE(CPictureContainer::WriteIndex(path("entries.idx").c_str(), tiles, levels, type, &dims));
        if (levelsOut)
            *levelsOut = levels;
        return path("entries.idx");
    }

    QTemporaryDir mDir;
    CPictureContainer mContainer;
};

} // namespace

TEST_F(Container, IndexLayoutIsByteExact)
{
    std::vector<Tile::SMipmapInfo> levels;
    const std::string index = writeEntryIndex(CPictureContainer::TypeWebp, &levels);
    ASSERT_EQ(levels.size(), 4u);
    // The first tiles are a running sum of the grids: 4 * 3 = 12, 12 + 2 * 2 = 16, 16 + 1 = 17.
    EXPECT_EQ(levels[0].mFirstTile, 0);
    EXPECT_EQ(levels[1].mFirstTile, 12);
    EXPECT_EQ(levels[2].mFirstTile, 16);
    EXPECT_EQ(levels[3].mFirstTile, 17);

    const Bytes_t b = load(index);
    // Header, four level records of 12 bytes and eighteen entries of 8 bytes: 96 + 48 + 144 = 288.
    ASSERT_EQ(b.size(), 96u + 4 * 12 + 18 * 8);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "WEBP");
    // Seven words follow the letters, low byte first. The third, at byte 12, is the number of
    // levels; after it come the original and then the real dimensions.
    const int32_t expectedWords[] = { 9, 0, 4, 1000, 700, 990, 690 };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(NLittleEndian::Get32(b.data() + 4 + 4 * i), expectedWords[i]) << i;
    EXPECT_EQ(Bytes_t(b.begin() + 32, b.begin() + 96), Bytes_t(64, 0));
    // A level record is its first tile, the tiles across and the tiles down.
    const int32_t records[4][3] = { { 0, 4, 3 }, { 12, 2, 2 }, { 16, 1, 1 }, { 17, 1, 1 } };
    for (int l = 0; l < 4; ++l)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(NLittleEndian::Get32(b.data() + 96 + 12 * l + 4 * k), records[l][k]);
    // Tile (1, 1) of level 1 is entry 12 + 1 * 2 + 1 = 15, at byte 96 + 48 + 8 * 15.
    EXPECT_EQ(NLittleEndian::Get32(b.data() + 264), 40);
    // The length follows the offset within an entry: the 12-byte header of the tile plus one RGBA
    // value.
    EXPECT_EQ(NLittleEndian::Get32(b.data() + 268), 16);

    TileImage tile;
    // GetSegment takes x, y and then the level.
    ASSERT_EQ(mContainer.GetSegment(index.c_str(), &tile, 1, 1, 1), 0);
    ASSERT_NE(tile.mData, nullptr);
    EXPECT_EQ(tile.mWidth, 256);
    EXPECT_EQ(tile.mHeight, 256);
    EXPECT_EQ(tile.mBits, 32u);
    EXPECT_EQ(Bytes_t(tile.mData, tile.mData + 4), (Bytes_t{ 10, 20, 30, 255 }));
    // Every other entry is empty: its tile has no pixels.
    for (int level = 0; level < 4; ++level) {
        int across = 0, down = 0;
        ASSERT_EQ(mContainer.GetMipmapInfo(index.c_str(), level, &across, &down), 0);
        EXPECT_EQ(across, records[level][1]);
        EXPECT_EQ(down, records[level][2]);
        for (int y = 0; y < down; ++y)
            for (int x = 0; x < across; ++x) {
                if (level == 1 && x == 1 && y == 1)
                    continue;
                TileImage empty;
                // An empty entry is no error: the code is 0 and the missing pixel pointer is the
                // one sign of it. Callers have to look at both.
                EXPECT_EQ(mContainer.GetSegment(index.c_str(), &empty, x, y, level), 0);
                EXPECT_EQ(empty.mData, nullptr) << level << ": " << x << "," << y;
            }
    }
}

TEST_F(Container, TypeNumbersChooseTheLetters)
{
    // The numbers 0 and 7 both give the JPEG letters, so a number without letters of its own falls
    // back to them and is not refused.
    const std::pair<int, const char *> types[] = { { 2, "TG32" }, { 3, "IPIC" }, { 4, "WEBP" }, { 0, "JIDX" }, { 7, "JIDX" } };
    for (const auto &t : types) {
        const Bytes_t b = load(writeEntryIndex(t.first));
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), t.second) << t.first;
    }
}

// The case struct needs the fixture as a parameter of its function, and the fixture needs the case
// struct as its base's parameter. The declaration breaks the circle.
class ResultCodes;

namespace {

// What each reader answers for one container; outputs are preset to -7.
struct CodeCase {
    // An expected value of -7 means that the reader must leave the output untouched when it fails.
    // The position is listed with the level first, while GetSegment takes the level last.
    const char *name;
    std::function<std::string(ResultCodes &)> make; // returns the index path
    int level, x, y;
    int segment;
    int origDim;
    int origWidth;
    int mipmapInfo;
    int across;
    int count;
    bool pixels;
};

} // namespace

// The rows build their files through functions that stand outside the class, so the protected
// helpers of the fixture are made public here.
class ResultCodes : public Container, public testing::WithParamInterface<CodeCase>
{
public:
    std::string entryIndex(int type) { return writeEntryIndex(type); }
    std::string withLetters(const char *letters)
    {
        // The letters alone are changed; dimensions, records and entries stay valid, so a refusal
        // can come just from the type.
        const std::string index = writeEntryIndex(CPictureContainer::TypeWebp);
        Bytes_t b = load(index);
        std::copy(letters, letters + 4, b.begin());
        save(index, b);
        return index;
    }
    std::string file(const Bytes_t &bytes)
    {
        // No data file is written beside this index, and the rows that use it must already fail on
        // the index.
        save(path("raw.idx"), bytes);
        return path("raw.idx");
    }
    std::string missingData()
    {
        // The index stays whole and still points at a tile, but the file holding the tile is gone.
        const std::string index = writeEntryIndex(CPictureContainer::TypeWebp);
        std::remove(path("entries.dat").c_str());
        return index;
    }
    using Container::path;
};

TEST_P(ResultCodes, EveryReaderAnswersItsCode)
{
    const CodeCase &c = GetParam();
    // The row's function writes the container into this test's directory, so it has to run before
    // the readers.
    const std::string index = c.make(*this);
    TileImage tile;
    EXPECT_EQ(mContainer.GetSegment(index.c_str(), &tile, c.x, c.y, c.level), c.segment);
    EXPECT_EQ(tile.mData != nullptr, c.pixels);
    int w = -7, h = -7;
    EXPECT_EQ(mContainer.GetOrigDim(index.c_str(), &w, &h), c.origDim);
    EXPECT_EQ(w, c.origWidth);
    int across = -7, down = -7;
    EXPECT_EQ(mContainer.GetMipmapInfo(index.c_str(), c.level, &across, &down), c.mipmapInfo);
    EXPECT_EQ(across, c.across);
    int count = -7;
    // In these cases the count answers 0 even if the index is missing; just the untouched -7 shows
    // it. Callers cannot rely on its code alone.
    EXPECT_EQ(mContainer.GetMipmapCount(index.c_str(), &count), 0);
    EXPECT_EQ(count, c.count);
}

// Code 1 stands for a missing index, 2 for a position outside the grid and 3 for an index that
// cannot be used. A missing data file is none of these: it gives 0 without pixels. The readers
// differ in what they need: with the IPIC letters the dimensions and grid are read although the
// tile is refused, and with unknown letters the count is still 4. An index too short to hold a
// count gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultCodes,
    testing::Values(
        CodeCase{ "MissingIndex", [](ResultCodes &t) { return t.path("none.idx"); }, 0, 0, 0, 1, 1, -7, 1, -7, -7, false },
        CodeCase{ "EmptyIndex", [](ResultCodes &t) { return t.file(Bytes_t{}); }, 0, 0, 0, 3, 3, -7, 3, -7, 1, false },
        CodeCase{ "LevelThreeOfOneByOne", [](ResultCodes &t) { return t.entryIndex(4); }, 3, 1, 0, 2, 0, 1000, 0, 1, 4, false },
        CodeCase{ "UnknownLetters", [](ResultCodes &t) { return t.withLetters("ABCD"); }, 1, 1, 1, 3, 3, -7, 3, -7, 4, false },
        CodeCase{ "PictureType", [](ResultCodes &t) { return t.withLetters("IPIC"); }, 1, 1, 1, 3, 0, 1000, 0, 2, 4, false },
        CodeCase{ "TenByteIndex", [](ResultCodes &t) { return t.file(Bytes_t{ 'W', 'E', 'B', 'P', 9, 0, 0, 0, 0, 0 }); },
                  0, 0, 0, 3, 3, -7, 3, -7, 1, false },
        CodeCase{ "DataFileMissing", [](ResultCodes &t) { return t.missingData(); }, 1, 1, 1, 0, 0, 1000, 0, 2, 4, false },
        CodeCase{ "TheOneTile", [](ResultCodes &t) { return t.entryIndex(4); }, 1, 1, 1, 0, 0, 1000, 0, 2, 4, true }),
    [](const testing::TestParamInfo<CodeCase> &i) { return std::string(i.param.name); });

TEST_F(Container, RealDimensionsAreTheSecondPair)
{
    const std::string index = writeEntryIndex(CPictureContainer::TypeJpeg);
    int w = 0, h = 0;
    // The pair is read from the words after the original dimensions, at bytes 24 and 28 of the
    // header.
    EXPECT_EQ(mContainer.GetRealDim(index.c_str(), &w, &h), 0);
    EXPECT_EQ(w, 990);
    EXPECT_EQ(h, 690);
}

namespace {

// A 600 x 400 picture whose top-left 256 x 256 block is one flat colour (a uniform tile in
// level 0) and whose other pixels form a smooth gradient.
void PaintSample(SPicture &p)
{
    for (int y = 0; y < p.mHeight; ++y)
        for (int x = 0; x < p.mWidth; ++x) {
            unsigned char *px = p.At(x, y);
            // For a 256 x 256 picture this branch takes every pixel, so the tests with such a
            // picture work on one flat tile.
            if (x < 256 && y < 256) {
                px[0] = 40, px[1] = 120, px[2] = 200;
            } else {
                // The divisors are fixed to a 600 x 400 picture, where the last column gives 599 *
                // 255 / 600 = 254. In a wider picture the value would pass 255 and wrap, which
                // would put a hard edge into the gradient.
                px[0] = static_cast<unsigned char>(x * 255 / 600);
                px[1] = static_cast<unsigned char>(y * 255 / 400);
                px[2] = 90;
            }
        }
}

// The depth tells whether the type carries alpha. The tolerance is 0 for the lossless type, so
// there every colour byte must match.
struct TypeCase {
    const char *name;
    int type;
    unsigned bits;
    double tolerance; // mean absolute error of the colour inside the picture
};

class RoundTrip : public Container, public testing::WithParamInterface<TypeCase>
{
};

} // namespace

TEST_P(RoundTrip, EveryTileOfEveryLevelReadsBack)
{
    const TypeCase &c = GetParam();
    SPicture picture(600, 400);
    PaintSample(picture);
    const std::string index = path("map.idx");
    ASSERT_TRUE(TileContainerBuilder::Write(index, picture, 4, c.type));

    int count = 0;
    mContainer.GetMipmapCount(index.c_str(), &count);
    ASSERT_EQ(count, 4);
    int w = 0, h = 0;
    mContainer.GetOrigDim(index.c_str(), &w, &h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 400);

    // The levels are 600 x 400, 300 x 200, 150 x 100 and 75 x 50 pixels. Cut into 256-pixel tiles
    // and rounded up, that is 3 x 2, 2 x 1 and twice 1 x 1.
    const int grid[4][2] = { { 3, 2 }, { 2, 1 }, { 1, 1 }, { 1, 1 } };
    // The reference starts as a copy of the source picture and is halved step by step beside the
    // levels read. It never passes through the codec, so coding errors do not add up in it.
    SPicture level(600, 400);
    std::memcpy(level.mData, picture.mData, size_t(600) * 400 * 3);
    for (int l = 0; l < 4; ++l) {
        if (l > 0) {
            SPicture half((level.mWidth + 1) / 2, (level.mHeight + 1) / 2);
            TileContainerBuilder::Halve(level, half);
            // The level takes over the halved pixels with their size, and the old ones leave with
            // the local picture. Pointer, width and height must be exchanged together, or At would
            // address the wrong row.
            std::swap(level.mData, half.mData);
            std::swap(level.mWidth, half.mWidth);
            std::swap(level.mHeight, half.mHeight);
        }
        int across = 0, down = 0;
        ASSERT_EQ(mContainer.GetMipmapInfo(index.c_str(), l, &across, &down), 0);
        ASSERT_EQ(across, grid[l][0]);
        ASSERT_EQ(down, grid[l][1]);
        for (int ty = 0; ty < down; ++ty)
            for (int tx = 0; tx < across; ++tx) {
                TileImage tile;
                ASSERT_EQ(mContainer.GetSegment(index.c_str(), &tile, tx, ty, l), 0);
                ASSERT_NE(tile.mData, nullptr) << l << ": " << tx << "," << ty;
                ASSERT_EQ(tile.mWidth, 256);
                ASSERT_EQ(tile.mHeight, 256);
                ASSERT_EQ(tile.mBits, c.bits);
                const int bpp = int(c.bits / 8);
                double error = 0, outsideError = 0;
                int inside = 0, outside = 0;
                for (int y = 0; y < 256; ++y)
                    for (int x = 0; x < 256; ++x) {
                        // The tile pixel is turned into a position in the level. Tile (2, 1) of
                        // level 0 starts at 512, 256, so just its first 88 columns and 144 rows
                        // lie inside the picture.
                        const int px = tx * 256 + x, py = ty * 256 + y;
                        const unsigned char *got = tile.mData + (y * 256 + x) * bpp;
                        if (px < level.mWidth && py < level.mHeight) {
                            for (int k = 0; k < 3; ++k)
                                error += std::abs(int(got[k]) - int(level.At(px, py)[k]));
                            ++inside;
                            if (bpp == 4) {
                                ASSERT_EQ(got[3], 255);
                            }
                        } else if (bpp == 4) {
                            ASSERT_EQ(got[3], 0) << "outside the picture is transparent";
                        } else {
                            outsideError += got[0] + got[1] + got[2];
                            ++outside;
                        }
                    }
                // The division cannot be by zero: the grid is rounded up from the picture size, so
                // each tile holds at least one pixel of it.
                EXPECT_LE(error / (3.0 * inside), c.tolerance) << l << ": " << tx << "," << ty;
                // Without alpha the outside is black, up to the codec's ringing at the edge.
                if (outside > 0 && bpp == 3) {
                    EXPECT_LE(outsideError / (3.0 * outside), c.tolerance) << l << ": " << tx << "," << ty;
                }
                // The flat tile must come back exactly although the type's tolerance is 6: a tile
                // of one value is expected to lose nothing.
                if (l == 0 && tx == 0 && ty == 0 && c.type == CPictureContainer::TypeWebp) {
                    EXPECT_EQ(Bytes_t(tile.mData, tile.mData + 4), (Bytes_t{ 40, 120, 200, 255 }));
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Types, RoundTrip,
                         testing::Values(TypeCase{ "Jpeg", CPictureContainer::TypeJpeg, 24, 4.0 },
                                         TypeCase{ "Tga32", CPictureContainer::TypeTga32, 32, 0.0 },
                                         TypeCase{ "Webp", CPictureContainer::TypeWebp, 32, 6.0 }),
                         [](const testing::TestParamInfo<TypeCase> &i) { return std::string(i.param.name); });

TEST_F(Container, WriteGrafSegmentExpandPadsTheLastTile)
{
    // The picture reaches 300 - 256 = 44 pixels into the second row and column of tiles, so tile
    // (1, 1) is mostly padding.
    SPicture picture(300, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            unsigned char *p = picture.At(x, y);
            // The values wrap at 256, so column 256 + x holds the byte x. The expected pixels
            // below are computed with the same cast.
            p[0] = static_cast<unsigned char>(x), p[1] = static_cast<unsigned char>(y), p[2] = 7;
        }
    // The codec collects its output in memory, so the lines can be compared without a file. Size
    // and depth are set before it is opened for writing.
    CMemoryCodec<SKrvRules> writer;
    writer.mWidth = 256;
    writer.mHeight = 256;
    writer.mBits = 32;
    ASSERT_TRUE(writer.OpenWriteLine("lines"));
    // The source has three bytes a pixel and the writer four: picture pixels get alpha 255, and
    // the padding is four zero bytes.
    CPictureContainer::WriteGrafSegmentExpand(&writer, &picture, 1, 1);
    ASSERT_EQ(writer.written.size(), size_t(256) * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const unsigned char *got = writer.written.data() + (y * 256 + x) * 4;
            const Bytes_t pixel(got, got + 4);
            if (y < 44 && x < 44) {
                ASSERT_EQ(pixel, (Bytes_t{ static_cast<unsigned char>(256 + x), static_cast<unsigned char>(256 + y), 7, 255 }));
            } else {
                ASSERT_EQ(pixel, Bytes_t(4, 0)) << x << "," << y;
            }
        }
}

namespace {

// A case changes the bytes of an intact container and names the request that should meet the
// damage. Either of the two files can be left alone.
struct DamageCase {
    const char *name;
    std::function<void(Bytes_t &index, Bytes_t &data)> damage;
    int level, x, y;
    int segment;
};

class DamagedContainer : public Container, public testing::WithParamInterface<DamageCase>
{
};

// Index of test 1: header 96, records at 96 (4 x 12), entries at 144; entry 15 at 264.
void SetWord(Bytes_t &b, size_t at, int32_t v)
{
    // The four bytes are written low byte first, as the index stores them. All of them must lie
    // inside the vector, since nothing is appended.
    NLittleEndian::Put32(b.data() + at, v);
}

} // namespace

TEST_P(DamagedContainer, GivesACodeOrNoPixels)
{
    const DamageCase &c = GetParam();
    const std::string index = writeEntryIndex(CPictureContainer::TypeWebp);
    Bytes_t idx = load(index);
    Bytes_t data = load(path("entries.dat"));
    // Damage is done to copies in memory and both files are then written back, so all that differs
    // from a good container is what the row changed.
    c.damage(idx, data);
    save(index, idx);
    save(path("entries.dat"), data);
    TileImage tile;
    EXPECT_EQ(mContainer.GetSegment(index.c_str(), &tile, c.x, c.y, c.level), c.segment);
    EXPECT_EQ(tile.mData, nullptr);
    int across = -7, down = -7;
    // The answer is left unchecked because it differs from row to row; the call makes this reader
    // go through the damaged index too. The codes for damaged grids have a test of their own
    // below.
    mContainer.GetMipmapInfo(index.c_str(), c.level, &across, &down);
}

// A bad request gives 2, a bad index 3, and a bad entry or tile 0 without pixels. The index cut to
// 268 bytes ends in the middle of entry 15, which takes bytes 264 to 271. A first tile of -100
// leads to entry -100 + 2 + 1 = -97, before the entries. The data file has 40 + 16 = 56 bytes, so
// a length of 17 runs one byte over. Offset 0x7ffffff0 plus 16 is 2^31, one more than a signed
// 32-bit number can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedContainer,
    testing::Values(
        DamageCase{ "LevelCountZero", [](Bytes_t &i, Bytes_t &) { SetWord(i, 12, 0); }, 0, 0, 0, 3 },
        DamageCase{ "LevelCountThousand", [](Bytes_t &i, Bytes_t &) { SetWord(i, 12, 1000); }, 1, 1, 1, 3 },
        DamageCase{ "NegativeX", [](Bytes_t &, Bytes_t &) {}, 1, -1, 1, 2 },
        DamageCase{ "NegativeY", [](Bytes_t &, Bytes_t &) {}, 1, 1, -1, 2 },
        DamageCase{ "LevelBeyondCount", [](Bytes_t &, Bytes_t &) {}, 4, 0, 0, 2 },
        DamageCase{ "NegativeLevel", [](Bytes_t &, Bytes_t &) {}, -1, 0, 0, 2 },
        DamageCase{ "CutInTheRecords", [](Bytes_t &i, Bytes_t &) { i.resize(120); }, 3, 0, 0, 3 },
        DamageCase{ "CutBeforeTheEntry", [](Bytes_t &i, Bytes_t &) { i.resize(268); }, 1, 1, 1, 3 },
        DamageCase{ "HugeGridPointsPastTheIndex", [](Bytes_t &i, Bytes_t &) { SetWord(i, 96 + 12 + 4, 1 << 30); }, 1, 1, 1, 3 },
        DamageCase{ "NegativeFirstTile", [](Bytes_t &i, Bytes_t &) { SetWord(i, 96 + 12, -100); }, 1, 1, 1, 3 },
        DamageCase{ "EntryBeyondTheData", [](Bytes_t &i, Bytes_t &) { SetWord(i, 268, 17); }, 1, 1, 1, 0 },
        DamageCase{ "NegativeOffset", [](Bytes_t &i, Bytes_t &) { SetWord(i, 264, -8); }, 1, 1, 1, 0 },
        DamageCase{ "OffsetNearTwoGiB", [](Bytes_t &i, Bytes_t &) { SetWord(i, 264, 0x7ffffff0); }, 1, 1, 1, 0 },
        DamageCase{ "TileClaims4096", [](Bytes_t &, Bytes_t &d) {
                       NLittleEndian::Put32(d.data() + 40 + 4, 4096);
                       NLittleEndian::Put32(d.data() + 40 + 8, 4096);
                   }, 1, 1, 1, 0 }),
    [](const testing::TestParamInfo<DamageCase> &i) { return std::string(i.param.name); });

TEST_F(Container, JpegTileClaimingMoreThanOneTileIsRefused)
{
    SPicture picture(256, 256);
    PaintSample(picture);
    const std::string index = path("jpeg.idx");
    ASSERT_TRUE(TileContainerBuilder::Write(index, picture, 1, CPictureContainer::TypeJpeg));
    Bytes_t data = load(path("jpeg.dat"));
    // The baseline frame header: FF C0, length, precision, height, width.
    size_t sof = 0;
    // The search starts behind the two bytes of the start marker, so 0 can stand for "not found".
    // The bound i + 9 keeps the size bytes, which go up to sof + 8, inside the data.
    for (size_t i = 2; i + 9 < data.size() && !sof; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xC0)
            sof = i;
    ASSERT_NE(sof, 0u);
    TileImage good;
    // The tile is read once before the change, so that the refusal below can be put down to the
    // new size alone.
    ASSERT_EQ(mContainer.GetSegment(index.c_str(), &good, 0, 0, 0), 0);
    ASSERT_NE(good.mData, nullptr);
    // JPEG stores sizes with the high byte first: 0x10, 0x00 is 4096. The compressed data is
    // unchanged, so just the claim in the header is too large.
    data[sof + 5] = 0x10, data[sof + 6] = 0x00; // height 4096
    data[sof + 7] = 0x10, data[sof + 8] = 0x00; // width 4096
    save(path("jpeg.dat"), data);
    TileImage refused;
    EXPECT_EQ(mContainer.GetSegment(index.c_str(), &refused, 0, 0, 0), 0);
    EXPECT_EQ(refused.mData, nullptr);
}

TEST_F(Container, TgaTileClaimingMoreThanOneTileIsRefused)
{
    SPicture picture(256, 256);
    PaintSample(picture);
    const std::string index = path("tga.idx");
    ASSERT_TRUE(TileContainerBuilder::Write(index, picture, 1, CPictureContainer::TypeTga32));
    TileImage good;
    ASSERT_EQ(mContainer.GetSegment(index.c_str(), &good, 0, 0, 0), 0);
    ASSERT_NE(good.mData, nullptr);
    EXPECT_EQ(Bytes_t(good.mData, good.mData + 4), (Bytes_t{ 40, 120, 200, 255 }));
    Bytes_t data = load(path("tga.dat"));
    // The TGA header keeps width and height at bytes 12 to 15 with the low byte first, so the
    // bytes stand the other way round than in JPEG. The single tile starts the data file, which is
    // why the header offsets can be used directly.
    data[12] = 0x00, data[13] = 0x10; // width 4096
    data[14] = 0x00, data[15] = 0x10; // height 4096
    save(path("tga.dat"), data);
    TileImage refused;
    EXPECT_EQ(mContainer.GetSegment(index.c_str(), &refused, 0, 0, 0), 0);
    EXPECT_EQ(refused.mData, nullptr);
}

// The grid of a level sizes the renderer's tile table: a record whose grid is negative or
// whose entries run past the end of the index is refused before anyone allocates by it.
TEST_F(Container, MipmapInfoRefusesGridsTheIndexDoesNotHold)
{
    // The whole entry range of a level has to lie in the index. The file has 288 bytes and entry
    // 17 of level 3 takes the last eight, so losing one byte refuses level 3. The entries of level
    // 0 end at 144 + 12 * 8 = 240, so that level is still answered from the same file.
    const struct {
        const char *name;
        std::function<void(Bytes_t &)> damage;
        int level;
        int result;
    } cases[] = {
        { "Intact", [](Bytes_t &) {}, 3, 0 },
        { "HugeGrid", [](Bytes_t &i) { SetWord(i, 96 + 12 + 4, 1 << 30); }, 1, 3 },
        // 8 * (first + across * down) wraps past 2^63 to a small number.
        { "GridProductWraps", [](Bytes_t &i) { SetWord(i, 96 + 12 + 4, 1 << 30), SetWord(i, 96 + 12 + 8, 1 << 30); }, 1, 3 },
        { "FirstTileBeyondEntries", [](Bytes_t &i) { SetWord(i, 96 + 36, 0x7fffffff); }, 3, 3 },
        { "NegativeAcross", [](Bytes_t &i) { SetWord(i, 96 + 4, -4); }, 0, 3 },
        { "NegativeDown", [](Bytes_t &i) { SetWord(i, 96 + 36 + 8, -1); }, 3, 3 },
        { "NegativeFirstTile", [](Bytes_t &i) { SetWord(i, 96 + 12, -100); }, 1, 3 },
        { "LastEntryCutOff", [](Bytes_t &i) { i.resize(i.size() - 1); }, 3, 3 },
        { "LastEntryCutOffLowerLevelsFit", [](Bytes_t &i) { i.resize(i.size() - 1); }, 0, 0 },
    };
    for (const auto &c : cases) {
        // The index is written afresh for each case, so one damage does not carry over into the
        // next.
        const std::string index = writeEntryIndex(CPictureContainer::TypeWebp);
        Bytes_t idx = load(index);
        c.damage(idx);
        save(index, idx);
        int across = -7, down = -7;
        EXPECT_EQ(mContainer.GetMipmapInfo(index.c_str(), c.level, &across, &down), c.result) << c.name;
        // A refused level must leave the output as it was, so no caller picks up a grid that
        // failed the check.
        if (c.result != 0) {
            EXPECT_EQ(across, -7) << c.name;
        }
    }
}

namespace {

// The tile at entry `n` as the JPEG codec decodes it straight from the data file: what
// reading through the container must give, byte for byte.
Bytes_t DecodeFromDataFile(const std::string &dataFile, const Bytes_t &index, int levels, int n)
{
    // The entries follow the header and the level records. With four levels, entry 5 lies 12 * 4 +
    // 8 * 5 = 88 bytes behind the header.
    const size_t at = size_t(CPictureContainer::kHeaderSize + 12 * levels + 8 * n);
    Tile::SFileReadInfo read;
    read.mFilePosition = unsigned(NLittleEndian::Get32(index.data() + at));
    read.mFileSize = NLittleEndian::Get32(index.data() + at + 4);
    Tile::CGraflibJpeg codec;
    // A failed decode gives an empty vector, which would equal the Pixels of a tile that also
    // failed.
    if (!codec.Read(dataFile.c_str(), &read) || !codec.mData)
        return {};
    Bytes_t pixels(codec.mData, codec.mData + size_t(codec.mWidth) * codec.mHeight * codec.mBits / 8);
    // The pixels are copied out first, then the buffer the codec allocated is freed here.
    delete[] codec.mData;
    return pixels;
}

Bytes_t Pixels(const TileImage &tile)
{
    // A tile without pixels becomes an empty vector, so comparing it with a decoded one fails
    // cleanly instead of reading through a null pointer.
    if (!tile.mData)
        return {};
    return Bytes_t(tile.mData, tile.mData + size_t(tile.mWidth) * tile.mHeight * tile.mBits / 8);
}

} // namespace

// One object reads the tiles of a map in any order, and of a second map in between, with
// its files kept open: every tile is the codec's own decode of the tile in the data file.
TEST_F(Container, KeptFilesReadEveryTileAsTheCodecDecodesIt)
{
    SPicture picture(600, 400);
    PaintSample(picture);
    SPicture other(300, 300);
    // The pattern is grey and changes from pixel to pixel, unlike the smooth sample, so a tile
    // taken from the wrong container cannot match.
    for (int y = 0; y < other.mHeight; ++y)
        for (int x = 0; x < other.mWidth; ++x)
            other.At(x, y)[0] = other.At(x, y)[1] = other.At(x, y)[2] = static_cast<unsigned char>(x ^ y);
    const std::string map = path("map.idx");
    const std::string second = path("second.idx");
    ASSERT_TRUE(TileContainerBuilder::Write(map, picture, 4, CPictureContainer::TypeJpeg));
    ASSERT_TRUE(TileContainerBuilder::Write(second, other, 4, CPictureContainer::TypeJpeg));
    const Bytes_t mapIndex = load(map);
    const Bytes_t secondIndex = load(second);

    // Level 0 of the map is 3 x 2 tiles (entries 0 to 5), level 1 is 2 x 1 (6, 7).
    const struct {
        int x, y, level, entry;
    } reads[] = { { 2, 1, 0, 5 }, { 0, 0, 0, 0 }, { 1, 0, 1, 7 }, { 1, 1, 0, 4 }, { 2, 0, 0, 2 }, { 0, 1, 0, 3 } };
    int done = 0;
    // At level 0 the entry is y * 3 + x, so tile (2, 1) is entry 5; level 1 starts at 6, so its
    // tile (1, 0) is 7. The order jumps forwards and backwards so that no read can depend on the
    // file position left by the one before.
    for (const auto &r : reads) {
        TileImage tile;
        ASSERT_EQ(mContainer.GetSegment(map.c_str(), &tile, r.x, r.y, r.level), 0);
        const Bytes_t expected = DecodeFromDataFile(path("map.dat"), mapIndex, 4, r.entry);
        // Without this check two failed reads, both empty, would count as equal.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Pixels(tile), expected) << r.level << ": " << r.x << "," << r.y;
        // After every second read the same object turns to the other map and then back again. That
        // map is 300 x 300, 2 x 2 tiles at level 0, so tile (1, 1) is its entry 3.
        if (++done % 2 == 0) {
            TileImage between;
            ASSERT_EQ(mContainer.GetSegment(second.c_str(), &between, 1, 1, 0), 0);
            EXPECT_EQ(Pixels(between), DecodeFromDataFile(path("second.dat"), secondIndex, 4, 3));
        }
    }
}

// Files kept open between tiles are still the files under their names: a data file cut
// since the last tile gives tiles beyond its end without pixels, one replaced by another
// container is read as the new one, and a removed one is gone.
TEST_F(Container, KeptFilesFollowWhatLiesUnderTheirNames)
{
    SPicture picture(600, 400);
    PaintSample(picture);
    const std::string map = path("map.idx");
    ASSERT_TRUE(TileContainerBuilder::Write(map, picture, 4, CPictureContainer::TypeJpeg));
    const Bytes_t index = load(map);
    const Bytes_t data = load(path("map.dat"));
    TileImage first;
    // This read makes the object open both files; everything that follows changes them behind its
    // back.
    ASSERT_EQ(mContainer.GetSegment(map.c_str(), &first, 0, 0, 0), 0);
    ASSERT_NE(first.mData, nullptr);

    // Cut in place just before the end of tile 1: tile 0 still reads, tile 1 does not.
    const size_t entry1 = size_t(CPictureContainer::kHeaderSize + 12 * 4 + 8);
    const size_t end1 = size_t(NLittleEndian::Get32(index.data() + entry1) + NLittleEndian::Get32(index.data() + entry1 + 4));
    // The file keeps its name and loses everything from the last byte of tile 1 on. The index
    // still describes the full length, so the reader has to compare the entry with the present
    // size of the data file, not with one remembered from the first read.
    save(path("map.dat"), Bytes_t(data.begin(), data.begin() + long(end1) - 1));
    TileImage cut;
    EXPECT_EQ(mContainer.GetSegment(map.c_str(), &cut, 1, 0, 0), 0);
    EXPECT_EQ(cut.mData, nullptr);
    // Tile 0 lies before the cut, so it must read exactly as it did before: a shortened file does
    // not spoil the tiles still whole.
    TileImage stillThere;
    ASSERT_EQ(mContainer.GetSegment(map.c_str(), &stillThere, 0, 0, 0), 0);
    EXPECT_EQ(Pixels(stillThere), Pixels(first));

    // Another picture written elsewhere and moved over both files.
    SPicture flat(600, 400);
    for (int y = 0; y < flat.mHeight; ++y)
        for (int x = 0; x < flat.mWidth; ++x)
            flat.At(x, y)[0] = 200, flat.At(x, y)[1] = 30, flat.At(x, y)[2] = 60;
    ASSERT_TRUE(TileContainerBuilder::Write(path("new.idx"), flat, 4, CPictureContainer::TypeJpeg));
    // A rename puts a different file under the name, while a descriptor opened earlier still leads
    // to the old one on POSIX systems. Both files are moved before the next read, because an index
    // fits just the data file it was written with.
    ASSERT_EQ(std::rename(path("new.dat").c_str(), path("map.dat").c_str()), 0);
    ASSERT_EQ(std::rename(path("new.idx").c_str(), map.c_str()), 0);
    TileImage replaced;
    ASSERT_EQ(mContainer.GetSegment(map.c_str(), &replaced, 1, 0, 0), 0);
    // The expected bytes are taken with the index now under the name, since the new tiles have
    // other offsets and lengths.
    EXPECT_EQ(Pixels(replaced), DecodeFromDataFile(path("map.dat"), load(map), 4, 1));

    // A removed index is not read on through the descriptor still held.
    std::remove(map.c_str());
    // The answer is the code for a missing index, the same as if it had never been opened.
    TileImage gone;
    EXPECT_EQ(mContainer.GetSegment(map.c_str(), &gone, 0, 0, 0), 1);
}
