// The PNG codec in the atlas program's picture and tile sets, and the tile set's file
// helpers.
#include "ImageFixtures.h"
#include "ImageTestUtil.h"
#include "PictureImages.h"
#include "PngFixtures.h"
#include "TileImages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace ImageFixtures;
using PngFixtures::SPng;

namespace {

using ImageTestUtil::Owned;

// The status hook is a plain function pointer with no room for a context, so the recorded codes
// have to live in a global. SetUp empties it for each test.
std::vector<int> gStatus;
void RecordStatus(int status)
{
    gStatus.push_back(status);
}

class PngVariants : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        gStatus.clear();
    }
    // The hook is global too. Resetting it keeps RecordStatus from being called in tests that did
    // not ask for it.
    void TearDown() override { PngStatusFunction = nullptr; }
    std::string Path(const char *name) const { return mDir.filePath(name).toStdString(); }
    std::string Fixture(const char *name, const SPng &png)
    {
        const std::string path = Path(name);
        EXPECT_TRUE(PngFixtures::Write(path, png));
        return path;
    }
    QTemporaryDir mDir;
};

// The row must hold as many bytes as the colour type has channels: one for a palette index, two
// for grey with alpha, three for RGB and four for RGBA.
SPng OnePixel(int colorType, std::vector<unsigned char> row)
{
    SPng p;
    p.width = 1;
    p.height = 1;
    p.colorType = colorType;
    p.rows = { std::move(row) };
    return p;
}

} // namespace

TEST_F(PngVariants, PictureSetHandsOutTheFileChannelsAtItsPosition)
{
    SPng palette;
    palette.width = 3;
    palette.height = 1;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.rows = { { 2, 0, 1 } };
    palette.palette = PngFixtures::Palette(3);
    // The palette has alpha values as well, yet the case below expects 8 bits and the bare
    // indices, so neither colours nor transparency may be expanded.
    palette.transparency = { 5, 6, 7 };
    struct Case {
        const char *name;
        SPng png;
        unsigned bits;
        Bytes pixels;
    };
    const Case cases[] = {
        { "palette as indices", palette, 8, { 2, 0, 1 } },
        { "grey with alpha", OnePixel(PNG_COLOR_TYPE_GRAY_ALPHA, { 9, 99 }), 16, { 9, 99 } },
        { "RGB", OnePixel(PNG_COLOR_TYPE_RGB, { 1, 2, 3 }), 24, { 1, 2, 3 } },
        { "RGBA", OnePixel(PNG_COLOR_TYPE_RGB_ALPHA, { 1, 2, 3, 4 }), 32, { 1, 2, 3, 4 } },
    };
    const int fds = OpenFileDescriptors();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The PNG is placed behind 1000 filler bytes that are no PNG signature, so a reader that
        // ignored mFilePosition would fail at once.
        Bytes file(1000, 0xEE);
        const Bytes png = ReadAll(Fixture("p.png", c.png));
        file.insert(file.end(), png.begin(), png.end());
        const std::string path = Path("container.bin");
        WriteAll(path, file);
        Owned<ZEPH_CGraflibPng> reader;
        ZEPH_SFileReadInfo info;
        info.mFilePosition = 1000;
        ASSERT_TRUE(reader.Read(path.c_str(), &info));
        EXPECT_EQ(reader.mBits, c.bits);
        EXPECT_EQ(reader.Pixels(), c.pixels);
    }
    EXPECT_EQ(OpenFileDescriptors(), fds);
}

TEST_F(PngVariants, AtlasReadPngReportsFailuresOnlyAndLeavesTheFileToItsCaller)
{
    PngStatusFunction = RecordStatus;
    const std::string good = Fixture("good.png", OnePixel(PNG_COLOR_TYPE_RGB, { 1, 2, 3 }));
    Bytes corrupt = ReadAll(good);
    // Byte 20 is the first byte of the height, after 8 bytes of signature, 8 of chunk length and
    // type and 4 of width.
    corrupt[20] ^= 0xFF; // the header's checksum no longer matches
    const std::string bad = Path("bad.png");
    WriteAll(bad, corrupt);

    FILE *file = fopen(bad.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    SPngReadState state;
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_png<SZephRules>(file, 0, &state), 0);
    testing::internal::GetCapturedStderr();
    // Comparing the whole vector also proves that the failure was reported exactly once.
    EXPECT_EQ(gStatus, std::vector<int>{ 102 });
    EXPECT_EQ(fclose(file), 0) << "the file is still open for its caller";

    gStatus.clear();
    file = fopen(good.c_str(), "rb");
    // The same state is used again after the failed read. After a success the caller first
    // releases it with finish_read and then closes the file; the failed read above needs only the
    // fclose.
    ASSERT_EQ(read_png<SZephRules>(file, 0, &state), 1);
    finish_read(&state);
    fclose(file);
    EXPECT_TRUE(gStatus.empty());

    // The picture codec closes the file on every path.
    const int fds = OpenFileDescriptors();
    Owned<ZEPH_CGraflibPng> png;
    testing::internal::CaptureStderr();
    // Unlike read_png, the codec opens the file itself, so the descriptor count shows whether it
    // also closed it after the error.
    EXPECT_FALSE(png.Read(bad.c_str(), nullptr));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(OpenFileDescriptors(), fds);
}

TEST_F(PngVariants, PictureSetWritesByDepth)
{
    Owned<ZEPH_CGraflibPng> png;
    png.mWidth = 1;
    png.mHeight = 1;
    png.mBits = 24;
    png.mData = new unsigned char[3]{ 1, 2, 3 };
    const std::string path = Path("w.png");
    ASSERT_TRUE(png.Write(path.c_str(), false, nullptr));
    Owned<ZEPH_CGraflibPng> back;
    ASSERT_TRUE(back.Read(path.c_str(), nullptr));
    // The writer swaps red and blue but the reader does not swap them back, so 1, 2, 3 in memory
    // returns as 3, 2, 1.
    EXPECT_EQ(back.Pixels(), (Bytes{ 3, 2, 1 }));
    // The picture data stays as it was; the depth alone makes Write refuse.
    png.mBits = 4;
    EXPECT_FALSE(png.Write(Path("four.png").c_str(), false, nullptr));
}

TEST_F(PngVariants, TileSetGoesThroughTheFileHelpers)
{
    struct Case {
        unsigned bits;
        Bytes memory;
        Bytes inFile; // as a plain reader of the file sees it
        const char *lines;
    };
    // Two pixels give rows of 2, 6 and 8 bytes. Red and blue change places on the way to the file
    // while alpha stays last: 1, 2, 3, 4 becomes 3, 2, 1, 4. Grey has nothing to swap.
    const Case cases[] = {
        { 8, { 10, 20 }, { 10, 20 }, "Width is 2, height is 1\nRow bytes = 2\nColortype = 0\n" },
        { 24, { 1, 2, 3, 4, 5, 6 }, { 3, 2, 1, 6, 5, 4 },
          "Width is 2, height is 1\nRow bytes = 6\nColortype = 2\nPNG_COLOR_TYPE_RGB\n" },
        { 32, { 1, 2, 3, 4, 5, 6, 7, 8 }, { 3, 2, 1, 4, 7, 6, 5, 8 },
          "Width is 2, height is 1\nRow bytes = 8\nColortype = 6\nPNG_COLOR_TYPE_RGB_ALPHA\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        Owned<Tile::CGraflibPng> writer;
        writer.mWidth = 2;
        writer.mHeight = 1;
        writer.mBits = c.bits;
        writer.mData = new unsigned char[c.memory.size()];
        std::memcpy(writer.mData, c.memory.data(), c.memory.size());
        const std::string path = Path("tile.png");
        ASSERT_EQ(writer.Write(path.c_str(), false, nullptr), 1);

        Owned<ZEPH_CGraflibPng> plain;
        // The picture codec returns the file's bytes unswapped, so it shows what was really
        // stored, independently of the tile reader.
        ASSERT_TRUE(plain.Read(path.c_str(), nullptr));
        EXPECT_EQ(plain.Pixels(), c.inFile);

        // Reading back through the helpers gives the file's order; the position is ignored.
        Owned<Tile::CGraflibPng> reader;
        Tile::SFileReadInfo info;
        // Far beyond the end of this small file, so the read could not succeed if the position
        // were used.
        info.mFilePosition = 1000;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(reader.Read(path.c_str(), &info));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.lines);
        EXPECT_EQ(reader.mBits, c.bits);
        EXPECT_EQ(reader.Pixels(), c.inFile);
        // The tile reader leaves the file's order in place; a caller that wants the memory order
        // back has to swap by itself. At 8 bits the call changes nothing.
        reader.SwapRedBlue();
        EXPECT_EQ(reader.Pixels(), c.memory);
    }
    SPng palette = OnePixel(PNG_COLOR_TYPE_PALETTE, { 0 });
    palette.palette = PngFixtures::Palette(1);
    Fixture("pal.png", palette);
    testing::internal::CaptureStdout();
    Owned<Tile::CGraflibPng> indices;
    ASSERT_TRUE(indices.Read(Path("pal.png").c_str(), nullptr));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("PNG_COLOR_TYPE_PALETTE \n"), std::string::npos);
}

TEST_F(PngVariants, FileHelpersFailCleanly)
{
    const std::string good = Fixture("good.png", OnePixel(PNG_COLOR_TYPE_RGB, { 1, 2, 3 }));
    Bytes b = ReadAll(good);
    // A PNG ends with a 12-byte IEND chunk, so cutting 20 bytes also removes the last 8 bytes of
    // the chunk before it.
    b.resize(b.size() - 20);
    const std::string bad = Path("bad.png");
    WriteAll(bad, b);
    // A text chunk beyond the cap is refused, not read on.
    const std::string text = Fixture("text.png", PngFixtures::WithText(OnePixel(PNG_COLOR_TYPE_RGB, { 1, 2, 3 }), 9u << 20));
    const int fds = OpenFileDescriptors();
    // Three different failures must end alike: a truncated file, a text chunk of 9 MiB (9 << 20
    // bytes) and a path that does not exist.
    for (const std::string &path : { bad, text, Path("missing.png") }) {
        // Starts as a non-null value that is never dereferenced, so the null check below proves
        // that the helper itself resets the pointer on failure.
        char *data = reinterpret_cast<char *>(1);
        int w = 0, bits = 0;
        unsigned h = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(mv_graphics_png_read(path.c_str(), &data, &w, &h, &bits), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(data, nullptr);
    }
    EXPECT_EQ(OpenFileDescriptors(), fds);
    unsigned char px[4] = {};
    // Refused for its depth of 4 bits. The next call has a valid depth and fails only because the
    // folder does not exist.
    EXPECT_EQ(mv_graphics_png_write(Path("x.png").c_str(), px, 1, 1, 4), 0);
    EXPECT_EQ(mv_graphics_png_write(Path("no/dir/x.png").c_str(), px, 1, 1, 24), 0);
}
