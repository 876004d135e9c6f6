// The TGA codec of the atlas program's tile set: 32-bit tiles and the error record.
#include "ImageFixtures.h"
#include "ImageTestUtil.h"
#include "TileImages.h"
#include "TraceRecorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ImageFixtures;

namespace {

using Tga = ImageTestUtil::Owned<Tile::CGraflibTga>;

// Builds the 18-byte TGA header. Width and height go into their low bytes only, so sizes above 255
// would be cut.
Bytes Header(int type, int width, int height, int bits, int descriptor)
{
    Bytes h(18, 0);
    h[2] = static_cast<unsigned char>(type);
    h[12] = static_cast<unsigned char>(width);
    h[14] = static_cast<unsigned char>(height);
    h[16] = static_cast<unsigned char>(bits);
    h[17] = static_cast<unsigned char>(descriptor);
    return h;
}

class TgaVariants : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The error record is static, so a failure from an earlier test would otherwise still be
        // in it.
        Tile::CGraflib::ClearError();
        TraceRecorder::clear();
    }
    std::string File(const char *name, const Bytes &bytes)
    {
        const std::string path = mDir.filePath(name).toStdString();
        WriteAll(path, bytes);
        return path;
    }
    std::string Path(const char *name) const { return mDir.filePath(name).toStdString(); }
    // Reads the record of the latest failure, so call it right after the operation that is
    // expected to fail.
    void ExpectError(EGraflibError code, const char *function, const std::string &file)
    {
        EXPECT_EQ(Tile::CGraflib::LastError().mCode, code);
        EXPECT_EQ(Tile::CGraflib::LastError().mFunction, function);
        EXPECT_EQ(Tile::CGraflib::LastError().mFile, file);
    }
    QTemporaryDir mDir;
};

} // namespace

TEST_F(TgaVariants, ThirtyTwoBitTilesArriveAsRedGreenBlueAlpha)
{
    // Two rows, stored bottom-up, pixels blue, green, red, alpha.
    Bytes raw = Header(2, 1, 2, 32, 0);
    // The file holds the lower row first: 3, 2, 1, 4 becomes 1, 2, 3, 4 in the second row of the
    // result. In the packed form a head byte of 0x00 announces one literal pixel.
    raw.insert(raw.end(), { 3, 2, 1, 4, 7, 6, 5, 8 });
    Bytes packed = Header(10, 1, 2, 32, 0);
    packed.insert(packed.end(), { 0x00, 3, 2, 1, 4, 0x00, 7, 6, 5, 8 });
    for (const Bytes &file : { raw, packed }) {
        Tga tga;
        ASSERT_TRUE(tga.Read(File("t.tga", file).c_str(), nullptr));
        EXPECT_EQ(tga.mBits, 32u);
        EXPECT_EQ(tga.Pixels(), (Bytes{ 5, 6, 7, 8, 1, 2, 3, 4 }));
    }
    EXPECT_TRUE(TraceRecorder::lines().empty()) << "the atlas program traces nothing";

    Tga tile;
    tile.mWidth = 130;
    tile.mHeight = 1;
    tile.mBits = 32;
    tile.mData = new unsigned char[130 * 4];
    // Pixels 0 to 127 are all 0, 1, 2, 3; the last two are 9, 9, 9, 9.
    for (int i = 0; i < 130 * 4; ++i)
        tile.mData[i] = static_cast<unsigned char>(i < 128 * 4 ? i % 4 : 9);
    const std::string path = Path("tile.tga");
    const int length = tile.Write(path.c_str(), false, nullptr);
    const Bytes written = ReadAll(path);
    ASSERT_EQ(written.size(), size_t(length));
    EXPECT_EQ(written[2], 10);
    // Each packet is a head byte and one pixel of 4 bytes. A run stops at 127 pixels, so the 128
    // equal ones need two packets, and the file has 33 bytes.
    EXPECT_EQ(length, 18 + 5 + 5 + 5) << "127 equal, 1 equal, then 2 equal pixels";
    Tga back;
    ASSERT_TRUE(back.Read(path.c_str(), nullptr));
    // Write stores the bytes in the order given, while Read exchanges red and blue, so one more
    // exchange restores the original.
    back.SwapRedBlue();
    EXPECT_EQ(back.Pixels(), Bytes(tile.mData, tile.mData + 130 * 4));
}

TEST_F(TgaVariants, FailuresAreRecorded)
{
    Bytes type4 = Header(4, 1, 1, 24, 0x20);
    // Pixel data is present, so only the type in the header can be the reason for the failure.
    type4.insert(type4.end(), { 1, 2, 3 });
    const std::string type4Path = File("type4.tga", type4);
    Tga tga;
    EXPECT_FALSE(tga.Read(type4Path.c_str(), nullptr));
    ExpectError(GRAFLIB_UNSUPPORTED_TYPE, "Read", type4Path);

    Bytes depth15 = Header(2, 1, 1, 15, 0x20);
    depth15.insert(depth15.end(), { 1, 2 });
    const std::string depthPath = File("depth15.tga", depth15);
    EXPECT_FALSE(tga.Read(depthPath.c_str(), nullptr));
    ExpectError(GRAFLIB_UNSUPPORTED, "Read", depthPath);

    const std::string missing = Path("missing.tga");
    EXPECT_FALSE(tga.Read(missing.c_str(), nullptr));
    ExpectError(GRAFLIB_CANNOT_READ, "Read", missing);

    Tga writer;
    writer.mWidth = 1;
    writer.mHeight = 1;
    writer.mBits = 24;
    writer.mData = new unsigned char[3]{ 1, 2, 3 };
    const std::string nowhere = Path("no/such/dir/x.tga");
    // Write gives the file length, so 0 stands for failure.
    EXPECT_EQ(writer.Write(nowhere.c_str(), false, nullptr), 0);
    ExpectError(GRAFLIB_CANNOT_WRITE, "Write", nowhere);
}

TEST_F(TgaVariants, UnsupportedDepthStillGetsARowWriterHeader)
{
    Tga writer;
    writer.mWidth = 2;
    writer.mHeight = 1;
    writer.mBits = 4;
    const std::string path = Path("four.tga");
    // Opening succeeds although 4 bits are unsupported; only the error record tells. The row is
    // then refused, and closing leaves a file of just the header, with type 0 and the depth as
    // given.
    EXPECT_TRUE(writer.OpenWriteLine(path.c_str()));
    ExpectError(GRAFLIB_UNSUPPORTED, "OpenWriteLine", path);
    const unsigned char row[1] = { 0x12 };
    EXPECT_FALSE(writer.WriteLine(row));
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "WriteLine");
    writer.CloseWriteLine();
    const Bytes b = ReadAll(path);
    ASSERT_EQ(b.size(), 18u);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[16], 4);

    EXPECT_EQ(writer.Write(Path("four2.tga").c_str(), false, nullptr), 0);
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "Write");
}
