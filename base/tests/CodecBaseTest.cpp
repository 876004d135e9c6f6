/*
 * Runs the pixel operations of the codec base class on small pictures held in memory and compares
 * the resulting bytes, size and depth with values worked out by hand. Picture fills itself from a
 * byte list, the operation changes or replaces its buffer, and ImageTestUtil::Bytes copies the
 * result out for comparison. Where an operation prints, stdout is captured around the call and the
 * text is compared exactly. A saved mData pointer is compared where an operation should leave the
 * buffer alone. DownScaleFix2 is driven by a table of cases; the other operations have tests of
 * their own.
 */
#include "CGraflib.h"
#include "ImageTestUtil.h"
#include "MemoryCodec.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using ImageTestUtil::Fill;
using Bytes_t = std::vector<unsigned char>;

namespace {

// A picture held by a concrete codec; the test owns and frees the buffer.
struct Picture : CMemoryCodec<SGlobeRules> {
    // Leaves the picture without pixels, for tests that set only the size and depth fields.
    Picture() = default;
    Picture(int w, int h, unsigned bits, const Bytes_t &bytes) { Fill(*this, w, h, bits, bytes); }
    ~Picture() override
    {
        // Frees whichever buffer the last operation left behind, so an operation that replaces
        // mData has to allocate with new[].
        delete[] mData;
    }
};

Bytes_t Plain(size_t n, unsigned char v)
{
    // Round brackets ask for n copies of v; braces would select the constructor that takes a list
    // of elements.
    return Bytes_t(n, v);
}

std::vector<int16_t> Samples16(const Picture &p)
{
    // Assumes 16 bits per pixel without looking at mBits; with a smaller depth the copy would run
    // past the buffer.
    std::vector<int16_t> s(size_t(p.mWidth) * p.mHeight);
    // memcpy avoids reading the byte buffer through an int16_t pointer, which the language's
    // aliasing rules do not allow.
    std::memcpy(s.data(), p.mData, s.size() * 2);
    return s;
}

Bytes_t Words16(std::initializer_list<int16_t> samples)
{
    // The bytes come out in the machine's own order, the same order in which Samples16 reads them
    // back.
    Bytes_t b(samples.size() * 2);
    std::memcpy(b.data(), std::data(samples), b.size());
    return b;
}

struct ReduceCase {
    const char *name;
    int width;
    int height;
    unsigned bits;
    Bytes_t pixels; // empty: every byte 255
    int newWidth;
    int newHeight;
    Bytes_t expected; // empty: every byte 255
};

class DownScaleFix2Test : public testing::TestWithParam<ReduceCase>
{
};

} // namespace

// Each result pixel is the mean of the source pixels in its box, taken per channel. The table
// gives small cases with exact results and large white ones, where a sum that overflows or a wrong
// divisor would show as a value other than 255.
TEST_P(DownScaleFix2Test, AveragesEachBoxRoundedHalfUp)
{
    const ReduceCase &c = GetParam();
    const size_t bytes = size_t(c.width) * c.height * c.bits / 8;
    Picture p(c.width, c.height, c.bits, c.pixels.empty() ? Plain(bytes, 255) : c.pixels);
    unsigned char *out = p.DownScaleFix2(c.newWidth, c.newHeight);
    ASSERT_NE(out, nullptr);
    // mData is read after the call, so this shows that the returned pointer is the picture's
    // current buffer, not that the buffer stayed in place. The picture still owns it and the test
    // must not free it.
    EXPECT_EQ(out, p.mData);
    EXPECT_EQ(p.mWidth, c.newWidth);
    EXPECT_EQ(p.mHeight, c.newHeight);
    EXPECT_EQ(p.mBits, c.bits);
    const size_t newBytes = size_t(c.newWidth) * c.newHeight * c.bits / 8;
    const Bytes_t expected = c.expected.empty() ? Plain(newBytes, 255) : c.expected;
    const Bytes_t got = ImageTestUtil::Bytes(p);
    ASSERT_EQ(got.size(), expected.size());
    // Stops at the first wrong byte. The message gives the start of the last row, so a fault
    // confined to that row is easy to recognise.
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "byte " << i << " (last row starts at "
                                       << newBytes - size_t(c.newWidth) * c.bits / 8 << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DownScaleFix2Test,
    testing::Values(
        ReduceCase{ "ramp4x4", 4, 4, 8, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }, 2, 2, { 3, 5, 11, 13 } },
        ReduceCase{ "white512to256", 512, 512, 8, {}, 256, 256, {} },
        ReduceCase{ "white512to100", 512, 512, 8, {}, 100, 100, {} },
        ReduceCase{ "white1024to16", 1024, 1024, 8, {}, 16, 16, {} },
        ReduceCase{ "white4096x2048to1024x512", 4096, 2048, 8, {}, 1024, 512, {} },
        ReduceCase{ "white32bit4096x2048to1024x512", 4096, 2048, 32, {}, 1024, 512, {} },
        ReduceCase{ "white24bit512to100", 512, 512, 24, {}, 100, 100, {} },
        ReduceCase{ "channels24", 2, 2, 24, { 4, 8, 12, 8, 16, 24, 12, 24, 36, 16, 32, 48 }, 1, 1, { 10, 20, 30 } },
        ReduceCase{ "channels32", 2, 2, 32, { 4, 8, 12, 0, 8, 16, 24, 1, 12, 24, 36, 0, 16, 32, 48, 1 }, 1, 1, { 10, 20, 30, 1 } },
        ReduceCase{ "signed16", 2, 1, 16, Words16({ -100, 50 }), 1, 1, Words16({ -25 }) }),
    [](const testing::TestParamInfo<ReduceCase> &info) { return std::string(info.param.name); });

// A refusal returns null, prints the depth and leaves buffer, width and pixels as they were, so
// the caller can go on using the picture.
TEST(CodecBase, DownScaleFix2RefusesUnsupportedDepths)
{
    Picture p(4, 2, 4, { 1, 2, 3, 4 });
    unsigned char *data = p.mData;
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.DownScaleFix2(2, 1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** unsupported bitcount:4\n");
    EXPECT_EQ(p.mData, data);
    EXPECT_EQ(p.mWidth, 4);
    EXPECT_EQ(ImageTestUtil::Bytes(p), (Bytes_t{ 1, 2, 3, 4 }));
}

// Each side comes down to the largest power of two not above it: 300 to 256 and 200 to 128.
TEST(CodecBase, ScalePotenz2HalvesTowardsThePictureSize)
{
    Picture p(300, 200, 8, Plain(300 * 200, 9));
    p.ScalePotenz2(64, 1024);
    EXPECT_EQ(p.mWidth, 256);
    EXPECT_EQ(p.mHeight, 128);
    EXPECT_EQ(p.mData[0], 9);

    // Fetched again after the first call, which may have replaced the buffer. An equal pointer
    // after the second call shows that a picture already of the right size is not reallocated.
    unsigned char *data = p.mData;
    p.ScalePotenz2(64, 256); // already 256 x 128
    EXPECT_EQ(p.mData, data);
}

// The turn is counter-clockwise: new pixel (x, y) comes from old pixel (2 - y, x) in a picture 3
// wide. New (1, 0) is old (2, 1), which holds 12.
TEST(CodecBase, Rotate90TurnsTheTopRightPixelToTheTopLeft)
{
    for (unsigned bits : { 8u, 16u, 24u, 32u }) {
        SCOPED_TRACE(bits);
        // Counts bytes per pixel, not bits.
        const int bpp = int(bits / 8);
        // Pixel (x, y) of the 3 x 2 picture holds the value 10 * y + x in every byte.
        Bytes_t in;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                in.insert(in.end(), size_t(bpp), static_cast<unsigned char>(10 * y + x));
        Picture p(3, 2, bits, in);
        p.Rotate90();
        // The loops below index with a row length of 2, so a wrong size has to end the test first.
        ASSERT_EQ(p.mWidth, 2);
        ASSERT_EQ(p.mHeight, 3);
        const int expected[3][2] = { { 2, 12 }, { 1, 11 }, { 0, 10 } };
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                for (int k = 0; k < bpp; ++k)
                    EXPECT_EQ(p.mData[(y * 2 + x) * bpp + k], expected[y][x]) << x << "," << y;
    }
}

// Pixels change places but the bytes inside a pixel keep their order. The 16-bit picture uses
// equal byte pairs and cannot show that; the 24-bit one can, since 1, 2, 3 has to stay together.
TEST(CodecBase, XflipMirrorsEveryRow)
{
    Picture p(3, 2, 16, { 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6 });
    p.Xflip();
    EXPECT_EQ(ImageTestUtil::Bytes(p), (Bytes_t{ 3, 3, 2, 2, 1, 1, 6, 6, 5, 5, 4, 4 }));

    Picture q(2, 1, 24, { 1, 2, 3, 4, 5, 6 });
    q.Xflip();
    EXPECT_EQ(ImageTestUtil::Bytes(q), (Bytes_t{ 4, 5, 6, 1, 2, 3 }));
}

// The width grows from 300 to 512, the next multiple of 256, and the 212 new columns are split
// evenly, 106 on each side. The height already fits, so its offset is 0.
TEST(CodecBase, EnhanceBlockCentresThePictureOnTheLargerCanvas)
{
    Bytes_t in(300 * 256);
    // Values run from 1 to 250 and are never 0, so a picture pixel cannot be mistaken for the zero
    // border.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<unsigned char>(1 + i % 250);
    Picture p(300, 256, 8, in);
    testing::internal::CaptureStdout();
    p.EnhanceBlock(256, 256);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "offx=106 offy=0\n");
    ASSERT_EQ(p.mWidth, 512);
    ASSERT_EQ(p.mHeight, 256);
    for (int y = 0; y < 256; ++y) {
        const unsigned char *row = p.mData + y * 512;
        for (int x = 0; x < 512; ++x) {
            // The picture covers columns 106 to 405, because 106 + 300 = 406 is the first column
            // after it.
            const bool inside = x >= 106 && x < 406;
            ASSERT_EQ(row[x], inside ? in[size_t(y) * 300 + x - 106] : 0) << x << "," << y;
        }
    }

    unsigned char *data = p.mData;
    testing::internal::CaptureStdout();
    // The canvas is now 512 x 256 and needs no growth: nothing is printed and the buffer stays.
    p.EnhanceBlock(256, 256);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(p.mData, data);
}

// Packed pixels are read from the high bits down. Byte 0x12 gives indices 1 and 2, and 0xA0 gives
// 1, 0, 1 and five zeros.
TEST(CodecBase, PaletteConversionsKeepEveryPixelInPlace)
{
    // The three channels use separate ranges, from 0, 100 and 200 upwards, so swapped channels
    // show as clearly as a wrong index. With 16 entries, the 8-bit pictures below must not use an
    // index above 15.
    CPixel24 palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i].Set(static_cast<unsigned char>(i), static_cast<unsigned char>(100 + i), static_cast<unsigned char>(200 + i));
    // Views the buffer as packed CPixel24 values, so the depth is checked first; the ASSERT leaves
    // only the lambda.
    auto expectIndices = [&](const Picture &p, const std::vector<int> &indices) {
        ASSERT_EQ(p.mBits, 24u);
        const CPixel24 *px = reinterpret_cast<const CPixel24 *>(p.mData);
        for (size_t i = 0; i < indices.size(); ++i)
            EXPECT_EQ(px[i], palette[indices[i]]) << "pixel " << i;
    };

    Picture four(4, 2, 4, { 0x12, 0x34, 0x56, 0x78 });
    four.Convert4BitPalToRGB(palette);
    expectIndices(four, { 1, 2, 3, 4, 5, 6, 7, 8 });

    Picture one(16, 1, 1, { 0xA0, 0x01 });
    one.Convert1BitPalToRGB(palette);
    expectIndices(one, { 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 });

    Picture eight(3, 1, 8, { 15, 0, 7 });
    eight.Convert8BitPalToRGB(palette);
    expectIndices(eight, { 15, 0, 7 });

    // The table is looked up with the palette index, not the colour: index 3 gives alpha 252 and
    // index 9 gives 246.
    unsigned char alpha[256];
    for (int i = 0; i < 256; ++i)
        alpha[i] = static_cast<unsigned char>(255 - i);
    Picture rgba(2, 1, 8, { 3, 9 });
    rgba.ConvertPalToRGBA(palette, alpha);
    EXPECT_EQ(rgba.mBits, 32u);
    EXPECT_EQ(ImageTestUtil::Bytes(rgba), (Bytes_t{ 3, 103, 203, 252, 9, 109, 209, 246 }));
}

TEST(CodecBase, GreyConversions)
{
    // Each 16-bit pixel is a grey byte followed by an alpha byte. The grey is repeated for red,
    // green and blue, and the alpha is kept.
    Picture greyAlpha(2, 1, 16, { 10, 200, 30, 0 });
    greyAlpha.ConvertTransparentGreyToRGBA();
    EXPECT_EQ(greyAlpha.mBits, 32u);
    EXPECT_EQ(ImageTestUtil::Bytes(greyAlpha), (Bytes_t{ 10, 10, 10, 200, 30, 30, 30, 0 }));

    Picture grey(2, 1, 8, { 7, 250 });
    grey.Convert8BitToRGB();
    EXPECT_EQ(ImageTestUtil::Bytes(grey), (Bytes_t{ 7, 7, 7, 250, 250, 250 }));
    // A second call must leave the picture alone; treating 24-bit data as 8-bit grey would triple
    // it again.
    grey.Convert8BitToRGB(); // already 24-bit
    EXPECT_EQ(grey.mBits, 24u);

    Picture nibbles(4, 1, 4, { 0xAB, 0x0F });
    nibbles.Convert4bitto8bit();
    EXPECT_EQ(nibbles.mBits, 8u);
    // The nibbles are widened without scaling, so 0xF stays 15 and does not become 255.
    EXPECT_EQ(ImageTestUtil::Bytes(nibbles), (Bytes_t{ 0xA, 0xB, 0x0, 0xF }));
}

// The last argument is the row length in bytes, as the calls show: 3 for three 8-bit pixels, 4 for
// two 16-bit ones and 8 for two 32-bit ones. The pixels come from the rows passed in, and the
// result goes to the caller's buffer.
TEST(CodecBase, DownScaleLine2HalvesARowPair)
{
    // 3 pixels wide: the odd last column is dropped.
    Picture p(3, 2, 8, Plain(6, 0));
    const unsigned char rows[6] = { 1, 2, 99, 3, 5, 99 };
    // The filler 0xEE shows whether a byte was written; the second one has to survive because the
    // odd column yields no output.
    unsigned char out[2] = { 0xEE, 0xEE };
    p.DownScaleLine2(const_cast<unsigned char *>(rows), out, 3);
    // 11 >> 2 is 2: this method cuts the fraction off, whereas DownScaleFix2 would round 2.75 up
    // to 3.
    EXPECT_EQ(out[0], (1 + 2 + 3 + 5) >> 2);
    EXPECT_EQ(out[1], 0xEE);

    // 16-bit samples are unsigned here: four times 40000 averages to 40000.
    Picture w(2, 2, 16, Plain(8, 0));
    // The sum 160001 does not fit in 16 bits and has to be formed in a wider type; its quarter,
    // 40000.25, is cut to 40000.
    const uint16_t samples[4] = { 40000, 40000, 40000, 40001 };
    uint16_t half = 0;
    w.DownScaleLine2(const_cast<uint16_t *>(samples), &half, 4);
    EXPECT_EQ(half, 40000);

    Picture c(2, 2, 32, Plain(16, 0));
    const unsigned char px[16] = { 0, 4, 8, 12, 4, 8, 12, 16, 8, 12, 16, 20, 12, 16, 20, 24 };
    unsigned char o[4] = {};
    c.DownScaleLine2(const_cast<unsigned char *>(px), o, 8);
    EXPECT_EQ(Bytes_t(o, o + 4), (Bytes_t{ 6, 10, 14, 18 }));
}

// One call turns four rows of 12 bytes into a single pixel, the mean of 16. With another depth, or
// fewer than four pixels in a row, it writes nothing.
TEST(CodecBase, DownScaleLine4QuartersOnly24BitRowsOfAtLeastFourPixels)
{
    Bytes_t rows(4 * 4 * 3);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<unsigned char>(i % 3 == 0 ? 16 : (i % 3 == 1 ? 32 : i / 3));
    Picture p(4, 4, 24, rows);
    unsigned char out[3] = {};
    p.DownScaleLine4(rows.data(), out, 12);
    // Third channel: the pixel indices 0..15 average to 7.5, shifted down to 7.
    EXPECT_EQ(Bytes_t(out, out + 3), (Bytes_t{ 16, 32, 7 }));

    // Shared by both refused calls, so a write by either would show.
    unsigned char untouched[3] = { 1, 2, 3 };
    Picture narrow(3, 4, 24, Plain(36, 200));
    narrow.DownScaleLine4(narrow.mData, untouched, 9);
    EXPECT_EQ(Bytes_t(untouched, untouched + 3), (Bytes_t{ 1, 2, 3 }));
    Picture grey(4, 4, 8, Plain(16, 200));
    grey.DownScaleLine4(grey.mData, untouched, 4);
    EXPECT_EQ(Bytes_t(untouched, untouched + 3), (Bytes_t{ 1, 2, 3 }));
}

// Reads two rows, writes one, and never holds a whole picture in the test's view: input comes from
// source and output collects in written. The odd fifth column and third row are dropped, so their
// 100s and 50s must not enter the sums, which are 14 >> 2 = 3 and 23 >> 2 = 5.
TEST(CodecBase, CopyScaled2HalvesAFileRowByRow)
{
    CMemoryCodec<SGlobeRules> src;
    src.sourceWidth = 5;
    src.sourceHeight = 3;
    src.sourceBits = 8;
    src.source = { 1, 2, 3, 4, 100, //
                   5, 6, 7, 9, 100, //
                   50, 50, 50, 50, 50 };
    CMemoryCodec<SGlobeRules> dst;
    ASSERT_TRUE(src.CopyScaled2(&dst, "in", "out"));
    EXPECT_EQ(dst.mWidth, 2);
    EXPECT_EQ(dst.mHeight, 1);
    EXPECT_EQ(dst.mBits, 8u);
    EXPECT_EQ(dst.written, (Bytes_t{ (1 + 2 + 5 + 6) >> 2, (3 + 4 + 7 + 9) >> 2 }));
    EXPECT_TRUE(src.readClosed);
    EXPECT_TRUE(dst.writeClosed);

    CMemoryCodec<SGlobeRules> cannotWrite;
    EXPECT_FALSE(src.CopyScaled2(&cannotWrite, "in", ""));
    // A source codec without any picture set makes the copy return false as well.
    CMemoryCodec<SGlobeRules> empty;
    EXPECT_FALSE(empty.CopyScaled2(&dst, "in", "out"));
}

// Splitting gives one array per channel with one byte per pixel. planes[1][2] is the second
// channel of the third pixel, 7, 8, 9, hence 8.
TEST(CodecBase, SplitAndJoinBitplanesRestoreThePicture)
{
    const Bytes_t in = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    Picture p(2, 2, 24, in);
    char *planes[3] = {};
    p.SplitBitplanes(&planes[0], &planes[1], &planes[2]);
    ASSERT_NE(planes[0], nullptr);
    EXPECT_EQ(planes[1][2], 8);
    EXPECT_EQ(ImageTestUtil::Bytes(p), in);
    p.JoinBitplanes(planes[0], planes[1], planes[2]);
    EXPECT_EQ(ImageTestUtil::Bytes(p), in);
    // The arrays come from SplitBitplanes but belong to the caller, and JoinBitplanes does not
    // take them over.
    for (char *plane : planes)
        delete[] plane;

    Picture grey(2, 1, 8, { 1, 2 });
    // Starts as null so that a refused split of an 8-bit picture can be seen by the pointers
    // staying null.
    char *none[3] = {};
    grey.SplitBitplanes(&none[0], &none[1], &none[2]);
    EXPECT_EQ(none[0], nullptr);
}

TEST(CodecBase, SixteenBitWordOperations)
{
    Picture rgb(1, 1, 24, { 1, 2, 3 });
    testing::internal::CaptureStdout();
    rgb.SwapWords();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*****  CGraflib::SwapWords Error: mBits=24\n");
    EXPECT_EQ(ImageTestUtil::Bytes(rgb), (Bytes_t{ 1, 2, 3 }));

    Picture words(2, 1, 16, { 0x12, 0x34, 0xAB, 0xCD });
    words.SwapWords();
    EXPECT_EQ(ImageTestUtil::Bytes(words), (Bytes_t{ 0x34, 0x12, 0xCD, 0xAB }));

    // Both shifts move a sample by 32768, half the 16-bit range. 0 becomes 32768, and -1, which is
    // 65535 unsigned, wraps round to 32767. The second shift restores the original samples.
    Picture offset(2, 1, 16, Words16({ 0, -1 }));
    offset.ShiftWordsSigned();
    uint16_t s[2];
    std::memcpy(s, offset.mData, 4);
    EXPECT_EQ(s[0], 32768);
    EXPECT_EQ(s[1], 32767);
    testing::internal::CaptureStdout();
    offset.ShiftWordsUnsigned();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WordCount=2\n");
    EXPECT_EQ(Samples16(offset), (std::vector<int16_t>{ 0, -1 }));
}

TEST(CodecBase, InfoAndErrorLines)
{
    // Only the fields are set and no buffer exists, which is why the last line of the output reads
    // "Data  =0".
    Picture p;
    p.mWidth = 3;
    p.mHeight = 2;
    p.mBits = 24;
    testing::internal::CaptureStdout();
    p.ShowInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Width =3\nHeight=2\nBits  =24\nData  =0\n");

    testing::internal::CaptureStdout();
    // Code 1 is reported as a read error and code 2 as a write error; a default exception falls
    // through to the unknown case with no file name.
    p.ShowError(CGraflibException(1, "a.tga"));
    p.ShowError(CGraflibException(2, "b.tga"));
    p.ShowError(CGraflibException());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OPENREAD ERROR File=a.tga\nOPENWRITE ERROR File=b.tga\nUNKNOWN ERROR File=\n");
}

TEST(CodecBase, ShowDebugInfoTracesAtTheCodecsLevel)
{
    // The recorder is shared, so lines left by earlier tests would break the count of one below.
    TraceRecorder::clear();
    Picture p;
    p.mWidth = 5;
    p.mHeight = 4;
    p.mBits = 32;
    // An unusual level, so that the check shows the codec's own setting being passed on to the
    // trace.
    p.mDebugLevel = 7;
    p.ShowDebugInfo();
    const std::vector<TraceLine> lines = TraceRecorder::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, TraceLine::Debug);
    EXPECT_EQ(lines[0].text, "W=5 H=4 Bits=32");
    EXPECT_EQ(lines[0].level, 7);
}
