/*
 * Reads and writes small PNG files and compares depth and pixels with values worked out by hand.
 * Input files come from a separate fixture writer, so the reader is not checked only against the
 * codec's own output, and many pictures are decoded both from disk and from memory. Damaged or
 * oversized files have to be refused without a picture or an open file left behind. The status
 * callback is a process-wide function pointer: a test sets it, the recorder collects its calls in
 * a global list, and the fixture resets it afterwards.
 */
#include "BaseVariants.h"
#include "CGraflibPng.h"
#include "ImageFixtures.h"
#include "ImageTestUtil.h"
#include "PngFile.h"
#include "PngFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ImageFixtures;
using PngFixtures::Palette;
using PngFixtures::SPng;

namespace {

using Png = ImageTestUtil::Owned<CGraflibPng>;

// The callback is a plain function without a context argument, so its calls are collected in a
// global. It keeps its contents between tests and has to be cleared before use.
std::vector<int> gStatus;
void RecordStatus(int status)
{
    gStatus.push_back(status);
}

class PngCodec : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    // Removes the hook even when a test stops early, so later tests do not report to the recorder.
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

// Builds a picture of one row. The row is passed already packed, with the leftmost pixel in the
// highest bits, so its length depends on width and depth. The transparency list may be shorter
// than the palette, in which case PNG treats the remaining entries as opaque.
SPng PalettePng(int w, int depth, std::vector<unsigned char> packedRow, int entries,
                std::vector<unsigned char> transparency)
{
    SPng p;
    p.width = w;
    p.height = 1;
    p.bitDepth = depth;
    p.colorType = PNG_COLOR_TYPE_PALETTE;
    p.rows = { std::move(packedRow) };
    p.palette = Palette(entries);
    p.transparency = std::move(transparency);
    return p;
}

// The RGB(A) bytes of palette entries (i, 100 + i, 200 + i), with an alpha each when given.
Bytes Expected(const std::vector<int> &indices, const std::vector<int> &alphas = {})
{
    Bytes b;
    for (size_t k = 0; k < indices.size(); ++k) {
        // The colour follows the palette index, but the alpha follows the position k. Index 3
        // gives 3, 103, 203, and its alpha is whatever the caller lists at the same place.
        const int i = indices[k];
        b.insert(b.end(), { static_cast<unsigned char>(i), static_cast<unsigned char>(100 + i),
                            static_cast<unsigned char>(200 + i) });
        if (!alphas.empty())
            b.push_back(static_cast<unsigned char>(alphas[k]));
    }
    return b;
}

} // namespace

TEST_F(PngCodec, ReadsEveryKindIntoUsablePixels)
{
    struct Case {
        const char *name;
        SPng png;
        unsigned bits;
        Bytes pixels;
    };
    SPng greyAlpha;
    greyAlpha.width = 2;
    greyAlpha.height = 1;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha.rows = { { 10, 200, 30, 0 } };
    SPng grey16;
    grey16.width = 2;
    grey16.height = 1;
    grey16.bitDepth = 16;
    grey16.colorType = PNG_COLOR_TYPE_GRAY;
    grey16.rows = { { 0x12, 0x34, 0xAB, 0xCD } };
    SPng rgb;
    rgb.width = 2;
    rgb.height = 2;
    rgb.rows = { { 1, 2, 3, 4, 5, 6 }, { 7, 8, 9, 10, 11, 12 } };
    SPng interlaced;
    // Nine is one more than the 8 x 8 pattern of the interlacing, so the passes also have to
    // handle an incomplete repeat at the right and bottom edges.
    interlaced.width = 9;
    interlaced.height = 9;
    interlaced.interlaced = true;
    Bytes gradient = Gradient(9, 9);
    for (int y = 0; y < 9; ++y)
        interlaced.rows.emplace_back(gradient.begin() + y * 27, gradient.begin() + (y + 1) * 27);
    // One transparency entry still gives 24 bits without alpha, while two or three give 32. Index
    // 5 lies beyond three entries and so gets alpha 255. Packed rows unpack from the high bits:
    // 0xA0 is 1, 0, 1 at one bit, and 0x12 0x30 is 1, 2, 3, 0 at four bits, with the last one
    // unused at width 3. At two bits 0x1B holds 0, 1, 2, 3 and stays a single byte, unless
    // transparency is present: then 0x18 expands to 0, 1, 2 with alpha.
    const Case cases[] = {
        { "palette, one transparency entry", PalettePng(2, 8, { 0, 3 }, 4, { 0 }), 24, Expected({ 0, 3 }) },
        { "palette, three transparency entries", PalettePng(3, 8, { 0, 2, 5 }, 6, { 10, 20, 30 }), 32,
          Expected({ 0, 2, 5 }, { 10, 30, 255 }) },
        { "grey with alpha", greyAlpha, 32, { 10, 10, 10, 200, 30, 30, 30, 0 } },
        { "16-bit grey, most significant byte first", grey16, 16, { 0x12, 0x34, 0xAB, 0xCD } },
        { "RGB", rgb, 24, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
        { "interlaced RGB", interlaced, 24, gradient },
        // Sub-byte palettes: one index per byte before the palette is applied.
        { "1-bit palette, 3 wide", PalettePng(3, 1, { 0xA0 }, 2, {}), 24, Expected({ 1, 0, 1 }) },
        { "1-bit palette, 3 wide, transparency", PalettePng(3, 1, { 0xA0 }, 2, { 0, 128 }), 32,
          Expected({ 1, 0, 1 }, { 128, 0, 128 }) },
        { "4-bit palette, 3 wide", PalettePng(3, 4, { 0x12, 0x30 }, 4, {}), 24, Expected({ 1, 2, 3 }) },
        { "4-bit palette, 3 wide, transparency", PalettePng(3, 4, { 0x12, 0x30 }, 4, { 9, 8, 7 }), 32,
          Expected({ 1, 2, 3 }, { 8, 7, 255 }) },
        { "4-bit palette, 4 wide", PalettePng(4, 4, { 0x12, 0x30 }, 4, {}), 24, Expected({ 1, 2, 3, 0 }) },
        { "2-bit palette stays packed", PalettePng(4, 2, { 0x1B }, 4, {}), 2, { 0x1B } },
        { "2-bit palette with transparency", PalettePng(3, 2, { 0x18 }, 4, { 1, 2, 3 }), 32,
          Expected({ 0, 1, 2 }, { 1, 2, 3 }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so it has to be read before the next round.
        const std::string path = Fixture("case.png", c.png);
        Png png;
        ASSERT_TRUE(png.Read(path.c_str(), nullptr));
        EXPECT_EQ(png.mWidth, c.png.width);
        EXPECT_EQ(png.mHeight, c.png.height);
        EXPECT_EQ(png.mBits, c.bits);
        EXPECT_EQ(png.Pixels(), c.pixels);
        // The same bytes decoded from memory, as a tile arrives, give the same picture.
        const Bytes bytes = ReadAll(path);
        Png fromMemory;
        ASSERT_TRUE(fromMemory.ReadMemory(bytes.data(), int(bytes.size()), "case.png"));
        EXPECT_EQ(fromMemory.mWidth, c.png.width);
        EXPECT_EQ(fromMemory.mHeight, c.png.height);
        EXPECT_EQ(fromMemory.mBits, c.bits);
        EXPECT_EQ(fromMemory.Pixels(), c.pixels);
    }
}

TEST_F(PngCodec, ReadsAPictureInsideALargerFile)
{
    SPng rgb;
    rgb.width = 1;
    rgb.height = 1;
    rgb.rows = { { 40, 50, 60 } };
    Bytes file(1000, 0);
    const Bytes png = ReadAll(Fixture("one.png", rgb));
    file.insert(file.end(), png.begin(), png.end());
    const std::string path = Path("container.bin");
    WriteAll(path, file);
    Png reader;
    SFileReadInfo info;
    // The offset alone is enough to find the picture; the file size in info keeps its default.
    info.mFilePosition = 1000;
    ASSERT_TRUE(reader.Read(path.c_str(), &info));
    EXPECT_EQ(reader.Pixels(), (Bytes{ 40, 50, 60 }));
    Png fromStart;
    // Without read info the reader starts at byte 0, where the zeros do not form a PNG signature.
    EXPECT_FALSE(fromStart.Read(path.c_str(), nullptr));
}

TEST_F(PngCodec, FailuresLeaveNoFileOpen)
{
    SPng rgb;
    rgb.width = 4;
    rgb.height = 4;
    const Bytes g = Gradient(4, 4);
    for (int y = 0; y < 4; ++y)
        rgb.rows.emplace_back(g.begin() + y * 12, g.begin() + (y + 1) * 12);
    Bytes corrupt = ReadAll(Fixture("good.png", rgb));
    // The remaining half still begins with a valid signature, so the reader accepts the start and
    // fails later, when it already holds resources to release.
    corrupt.resize(corrupt.size() / 2);
    const std::string corruptPath = Path("corrupt.png");
    WriteAll(corruptPath, corrupt);

    gStatus.clear();
    PngStatusFunction = RecordStatus;
    const int fds = OpenFileDescriptors();
    for (const std::string &path : { Path("missing.png"), corruptPath }) {
        Png png;
        EXPECT_FALSE(png.Read(path.c_str(), nullptr)) << path;
        EXPECT_EQ(png.mData, nullptr);
    }
    const Bytes notAPng = { 'G', 'I', 'F', '8', '9', 'a' };
    // Covers a truncated picture, a foreign signature and a length of zero, for which data() may
    // be a null pointer.
    for (const Bytes &bytes : { corrupt, notAPng, Bytes{} }) {
        Png png;
        EXPECT_FALSE(png.ReadMemory(bytes.data(), int(bytes.size()), "memory")) << bytes.size();
        EXPECT_EQ(png.mData, nullptr);
    }
    EXPECT_EQ(OpenFileDescriptors(), fds);
    EXPECT_TRUE(gStatus.empty()) << "the globe program reports only success";
    Png good;
    ASSERT_TRUE(good.Read(Path("good.png").c_str(), nullptr));
    // Exactly one entry of 1 shows that the successful read reported once and that the failures
    // before it added nothing.
    EXPECT_EQ(gStatus, std::vector<int>{ 1 });
}

// A chunk beyond the cap is one of libpng's benign errors: read on, it would be allocated
// whole. Both forms of the reader refuse the file instead.
TEST_F(PngCodec, ChunksBeyondTheCapRefuseThePicture)
{
    SPng rgb;
    rgb.width = 2;
    rgb.height = 2;
    const Bytes g = Gradient(2, 2);
    for (int y = 0; y < 2; ++y)
        rgb.rows.emplace_back(g.begin() + y * 6, g.begin() + (y + 1) * 6);
    // A text chunk claiming 1.86 GB, of which the file holds a few bytes.
    Bytes claiming = ReadAll(Fixture("claim.png", PngFixtures::WithText(rgb, 100)));
    // Only the claimed length changes while the file stays small, so the reader has to judge the
    // chunk by its header before it reserves memory.
    ASSERT_TRUE(PngFixtures::ClaimTextLength(claiming, 0x6ee6b280u));
    WriteAll(Path("claim.png"), claiming);

    // The cap lies between the two honest sizes: 1000 bytes of text are accepted, and 9u << 20,
    // which is 9437184 bytes, is refused.
    const struct {
        const char *name;
        std::string path;
        bool readable;
    } cases[] = {
        { "SmallText", Fixture("small.png", PngFixtures::WithText(rgb, 1000)), true },
        { "TextBeyondTheCap", Fixture("large.png", PngFixtures::WithText(rgb, 9u << 20)), false },
        { "TextClaimingGigabytes", Path("claim.png"), false },
    };
    for (const auto &c : cases) {
        // Keeps library messages about the refused chunks out of the test output. The captured
        // text is dropped at the end of the round.
        testing::internal::CaptureStderr();
        Png globe;
        EXPECT_EQ(globe.Read(c.path.c_str(), nullptr), c.readable) << c.name;
        EXPECT_EQ(globe.mData != nullptr, c.readable) << c.name;
        FILE *file = fopen(c.path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        SPngReadState state;
        // The lower reader returns 1 or 0 and works on a file that the caller opened and has to
        // close. After a success the state still holds the read, so finish_read has to run before
        // fclose; after a failure it is not called.
        EXPECT_EQ(read_png<SZephRules>(file, 0, &state), c.readable ? 1 : 0) << c.name;
        if (c.readable)
            finish_read(&state);
        fclose(file);
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(PngCodec, WritersStoreBlueGreenRedMemoryAsRedGreenBlue)
{
    for (unsigned bits : { 24u, 32u }) {
        SCOPED_TRACE(bits);
        // The writer takes memory as blue, green, red. The bytes 1, 2, 3 are therefore stored as
        // red 3, green 2, blue 1, and the reader, which delivers red first, returns 3, 2, 1. A
        // fourth byte is alpha and keeps its place.
        const Bytes memory = bits == 24 ? Bytes{ 1, 2, 3 } : Bytes{ 1, 2, 3, 4 };
        const Bytes swapped = bits == 24 ? Bytes{ 3, 2, 1 } : Bytes{ 3, 2, 1, 4 };
        Png writer;
        writer.Set(1, 1, bits, memory);
        const std::string path = Path("bgr.png");
        ASSERT_TRUE(writer.Write(path.c_str(), nullptr));
        Png back;
        ASSERT_TRUE(back.Read(path.c_str(), nullptr));
        EXPECT_EQ(back.Pixels(), swapped);

        // After the swap the same picture comes back in its original order. Pixels that are
        // already red first, such as those from Read, need this call before Write to keep their
        // colours.
        writer.SwapRedBlue();
        ASSERT_TRUE(writer.Write(path.c_str(), nullptr));
        Png again;
        ASSERT_TRUE(again.Read(path.c_str(), nullptr));
        EXPECT_EQ(again.Pixels(), memory);
    }
}

TEST_F(PngCodec, GreyRoundTrips)
{
    for (unsigned bits : { 8u, 16u }) {
        SCOPED_TRACE(bits);
        // Sixteen-bit samples are held high byte first in memory as well as in the file. A byte
        // swap in only one direction would turn 0x12 0x34 into 0x34 0x12 and fail the comparison.
        const Bytes px = bits == 8 ? Bytes{ 0, 127, 255, 9 } : Bytes{ 0x12, 0x34, 0xFF, 0x00, 0x00, 0x01, 0x80, 0x80 };
        Png writer;
        writer.Set(2, 2, bits, px);
        const std::string path = Path("grey.png");
        ASSERT_TRUE(writer.Write(path.c_str(), nullptr));
        Png back;
        ASSERT_TRUE(back.Read(path.c_str(), nullptr));
        EXPECT_EQ(back.mBits, bits);
        EXPECT_EQ(back.Pixels(), px);
    }
}

TEST_F(PngCodec, UnwritableDepthsWriteNoFile)
{
    Png oneBit;
    oneBit.Set(8, 1, 1, { 0xFF });
    const std::string path = Path("one.png");
    // As with the JPEG writer, the depth is refused before a file is created, and the check below
    // would find even an empty one.
    EXPECT_FALSE(oneBit.Write(path.c_str(), nullptr));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));

    Bytes px(8, 1);
    // The free functions report failure as 0. This one refuses its arguments without creating the
    // file, while the greyscale call below fails because its folder does not exist.
    EXPECT_EQ(write_png(path.c_str(), 2, 2, 2, px.data()), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_EQ(write_pngGrayscale(Path("no/such/dir.png").c_str(), 2, 2, px.data(), 1), 0);
}
