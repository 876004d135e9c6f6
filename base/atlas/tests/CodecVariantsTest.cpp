// The atlas program's alpha, depth and scaling operations of its picture and tile sets,
// and where they differ from the shared raster and codec base.
#include "CGraflib.h"
#include "ImageTestUtil.h"
#include "MemoryCodec.h"
#include "PictureImages.h"
#include "TileImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ImageTestUtil::Fill;
using Bytes_t = std::vector<unsigned char>;

namespace {

// A picture held by a concrete codec of one set; the test owns the buffer.
template <class Rules>
struct Picture : CMemoryCodec<Rules> {
    Picture() = default;
    Picture(int w, int h, unsigned bits, const Bytes_t &bytes) { Fill(*this, w, h, bits, bytes); }
    ~Picture() override { delete[] this->mData; }
};
using TilePicture = Picture<SKrvRules>;
using ZephPicture = Picture<SZephRules>;
using GlobePicture = Picture<SGlobeRules>;

// The plain rectangle does not free its pixels, so this wrapper does. It deletes whatever mData
// points at in the end, including a buffer that an operation put in place of the first one.
struct ZephRect : ZEPH_CDataRect {
    ZephRect(int w, int h, unsigned bits, const Bytes_t &bytes) { Fill(*this, w, h, bits, bytes); }
    ~ZephRect() { delete[] mData; }
};
struct TileRect : Tile::CDataRect {
    TileRect() = default;
    TileRect(int w, int h, unsigned bits, const Bytes_t &bytes) { Fill(*this, w, h, bits, bytes); }
    ~TileRect() { delete[] mData; }
};

} // namespace

TEST(TileAlpha, InterleaveAlphaFillsInPlaceOrWidens)
{
    TilePicture alpha(2, 1, 8, { 7, 9 });
    TilePicture rgba(2, 1, 32, { 1, 2, 3, 4, 5, 6, 7, 8 });
    // The address is kept to show that a 32-bit picture is filled in its own buffer: 7 and 9
    // replace the old alpha values 4 and 8.
    unsigned char *before = rgba.mData;
    ASSERT_TRUE(rgba.InterleaveAlpha(&alpha));
    EXPECT_EQ(rgba.mData, before);
    EXPECT_EQ(ImageTestUtil::Bytes(rgba), (Bytes_t{ 1, 2, 3, 7, 5, 6, 7, 9 }));

    // A 24-bit picture has no room for the alpha, so its 6 bytes become 8 and the depth changes
    // with them.
    TilePicture rgb(2, 1, 24, { 1, 2, 3, 4, 5, 6 });
    ASSERT_TRUE(rgb.InterleaveAlpha(&alpha));
    EXPECT_EQ(rgb.mBits, 32u);
    EXPECT_EQ(ImageTestUtil::Bytes(rgb), (Bytes_t{ 1, 2, 3, 7, 4, 5, 6, 9 }));

    TilePicture narrow(1, 1, 8, { 7 });
    TilePicture other(2, 1, 32, { 1, 2, 3, 4, 5, 6, 7, 8 });
    // A partner of another width is refused before any pixel is changed.
    EXPECT_FALSE(other.InterleaveAlpha(&narrow));
    EXPECT_EQ(ImageTestUtil::Bytes(other), (Bytes_t{ 1, 2, 3, 4, 5, 6, 7, 8 }));
    TilePicture grey(2, 1, 8, { 1, 2 });
    // An 8-bit picture cannot receive alpha, even when the sizes agree.
    EXPECT_FALSE(grey.InterleaveAlpha(&alpha));
}

TEST(PictureAlpha, PureBlackBecomesTransparent)
{
    // The second pixel is off black by 1 in its last channel, which is enough to make it opaque
    // with alpha 255.
    ZephRect p(2, 1, 24, { 0, 0, 0, 0, 0, 1 });
    ASSERT_TRUE(p.InterleaveAlpha());
    EXPECT_EQ(ImageTestUtil::Bytes(p), (Bytes_t{ 0, 0, 0, 0, 0, 0, 1, 255 }));
    // Only 24-bit pictures are keyed.
    EXPECT_FALSE(p.InterleaveAlpha());
    EXPECT_EQ(p.mBits, 32u);
}

TEST(TileDepth, Convert32to24DropsEveryFourthByte)
{
    TileRect p(2, 1, 32, { 1, 2, 3, 4, 5, 6, 7, 8 });
    p.Convert32to24();
    EXPECT_EQ(p.mBits, 24u);
    EXPECT_EQ(ImageTestUtil::Bytes(p), (Bytes_t{ 1, 2, 3, 5, 6, 7 }));
    // Another depth stays as it is.
    p.Convert32to24();
    EXPECT_EQ(ImageTestUtil::Bytes(p), (Bytes_t{ 1, 2, 3, 5, 6, 7 }));
}

TEST(TileDepth, Convert24to32ReleasesOrHandsBackTheOldBuffer)
{
    // With true the old buffer is deleted and null comes back; the new alpha is 255 for both
    // pixels.
    TileRect released(1, 2, 24, { 1, 2, 3, 4, 5, 6 });
    EXPECT_EQ(released.Convert24to32(true), nullptr);
    EXPECT_EQ(ImageTestUtil::Bytes(released), (Bytes_t{ 1, 2, 3, 255, 4, 5, 6, 255 }));

    TileRect kept(1, 1, 24, { 9, 8, 7 });
    // With false the old pixels come back to the caller, who must delete them; the picture already
    // points at its new buffer.
    unsigned char *old = kept.Convert24to32(false);
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old, kept.mData);
    EXPECT_EQ(Bytes_t(old, old + 3), (Bytes_t{ 9, 8, 7 }));
    EXPECT_EQ(ImageTestUtil::Bytes(kept), (Bytes_t{ 9, 8, 7, 255 }));
    delete[] old;

    // Another depth returns the current buffer and changes nothing.
    TileRect grey(1, 1, 8, { 5 });
    // The pointer returned here is still the picture's own buffer, so deleting it as in the case
    // above would free it twice.
    EXPECT_EQ(grey.Convert24to32(true), grey.mData);
    EXPECT_EQ(grey.mBits, 8u);
}

TEST(TileDepth, TestZeroFindsOneRepeatedByte)
{
    struct Case {
        int w, h;
        unsigned bits;
        Bytes_t bytes;
        bool uniform;
    };
    // Any repeated byte passes, not only 0, as the row of fours shows. One differing byte at the
    // very end is enough to fail, and a picture without pixels counts as uniform.
    const Case cases[] = {
        { 2, 2, 8, { 4, 4, 4, 4 }, true },
        { 2, 1, 24, { 0, 0, 0, 0, 0, 0 }, true },
        { 2, 1, 24, { 0, 0, 0, 0, 0, 1 }, false },
        { 2, 2, 8, { 4, 4, 4, 5 }, false },
        { 0, 0, 32, {}, true },
    };
    for (const Case &c : cases) {
        TileRect p(c.w, c.h, c.bits, c.bytes);
        EXPECT_EQ(p.TestZero(), c.uniform) << c.bytes.size() << " bytes";
    }
    TileRect empty;
    EXPECT_TRUE(empty.TestZero());
}

TEST(TileDepth, ShowWritesOneLine)
{
    TileRect p(3, 2, 8, Bytes_t(6, 0));
    testing::internal::CaptureStdout();
    p.Show();
    const std::string out = testing::internal::GetCapturedStdout();
    // D is the buffer's address as a decimal number, so the expected text has to be built at run
    // time.
    EXPECT_EQ(out, "B=8 W=3 H=2 D=" + std::to_string(reinterpret_cast<uintptr_t>(p.mData)) + "\n");
}

TEST(PictureGrey, GreyScale24bitTakesTheMeanRoundedDown)
{
    // (10 + 20 + 31) / 3 = 20.33, cut to 20 and written to all three channels.
    ZephPicture p(1, 1, 24, { 10, 20, 31 });
    p.GreyScale24bit();
    EXPECT_EQ(ImageTestUtil::Bytes(p), (Bytes_t{ 20, 20, 20 }));
}

TEST(PictureCanvas, EnhanceBlockPlacesThePictureAtTheTopCentredAcross)
{
    Bytes_t pixels(200 * 100 * 3, 0x55);
    ZephRect p(200, 100, 24, pixels);
    p.mPalette = reinterpret_cast<unsigned char *>(&p); // a stray pointer the operation drops
    testing::internal::CaptureStdout();
    p.EnhanceBlock(256, 256);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(p.mWidth, 256);
    ASSERT_EQ(p.mHeight, 256);
    EXPECT_EQ(p.mPalette, nullptr);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The left margin is (256 - 200) / 2 = 28, so the picture covers columns 28 to 227 and
            // rows 0 to 99. The rest is 0. The first byte of each pixel stands for all three.
            const bool inside = y < 100 && x >= 28 && x < 228;
            ASSERT_EQ(p.mData[(y * 256 + x) * 3], inside ? 0x55 : 0) << x << "," << y;
        }
    // The codec of the picture set enlarges the same way.
    ZephPicture codec(2, 1, 8, { 1, 2 });
    // Here the margin is (4 - 2) / 2 = 1: the first row becomes 0, 1, 2, 0 and two zero rows
    // follow.
    codec.Enhance(4, 3);
    EXPECT_EQ(ImageTestUtil::Bytes(codec), (Bytes_t{ 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
}

TEST(LineHalving, EachSetHasItsOwnDepthRule)
{
    // Two equal rows of two 32-bit pixels. The 8 passed below equals the bytes of one row, as does
    // the 2 for four pixels of 4 bits.
    const Bytes_t rows = { 10, 20, 30, 40, 50, 60, 70, 80, 10, 20, 30, 40, 50, 60, 70, 80 };
    ZephPicture zeph(2, 2, 32, rows);
    // The filler 0xEE shows that the picture set writes nothing at all for 32 bits.
    Bytes_t out(4, 0xEE);
    zeph.DownScaleLine2(zeph.mData, out.data(), 8);
    EXPECT_EQ(out, Bytes_t(4, 0xEE));

    TilePicture tile(2, 2, 32, rows);
    tile.DownScaleLine2(tile.mData, out.data(), 8);
    // Each channel is averaged over the 2 x 2 block on its own: (10 + 50) / 2 = 30 for the first,
    // (40 + 80) / 2 = 60 for the fourth.
    EXPECT_EQ(out, (Bytes_t{ 30, 40, 50, 60 }));

    // Neither set halves 4-bit lines, but only the tile set reports it on standard output; the
    // globe's set stays silent.
    TilePicture nibbles(4, 2, 4, { 0x12, 0x34, 0x56, 0x78 });
    testing::internal::CaptureStdout();
    nibbles.DownScaleLine2(nibbles.mData, out.data(), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "***** Bitcount of 4 not supported in CGraflib::DownScaleLine2\n");
    GlobePicture globe(4, 2, 4, { 0x12, 0x34, 0x56, 0x78 });
    testing::internal::CaptureStdout();
    globe.DownScaleLine2(globe.mData, out.data(), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(TileReduction, KeepsTheUpperRowsAndCanKeepItsSource)
{
    const Bytes_t column = { 0, 10, 20, 30, 40, 50 };
    GlobePicture globe(1, 6, 8, column);
    ASSERT_NE(globe.DownScaleFix2(1, 2), nullptr);
    // Going from 6 rows to 2, the globe's set averages three rows at a time: (0 + 10 + 20) / 3 =
    // 10 and (30 + 40 + 50) / 3 = 40.
    EXPECT_EQ(ImageTestUtil::Bytes(globe), (Bytes_t{ 10, 40 }));

    TilePicture tile(1, 6, 8, column);
    ASSERT_NE(tile.DownScaleFix2(1, 2), nullptr);
    // The tile set averages pairs instead, (0 + 10) / 2 = 5 and (20 + 30) / 2 = 25. Two rows are
    // then complete, and the last pair, 40 and 50, has no part in the result.
    EXPECT_EQ(ImageTestUtil::Bytes(tile), (Bytes_t{ 5, 25 }));

    TilePicture kept(1, 6, 8, column);
    unsigned char *source = kept.mData;
    // With true as the third argument the picture keeps its buffer and its size, and the reduced
    // pixels belong to the caller, who deletes them.
    unsigned char *reduced = kept.DownScaleFix2(1, 2, true);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(kept.mData, source);
    EXPECT_EQ(kept.mHeight, 6);
    EXPECT_EQ(ImageTestUtil::Bytes(kept), column);
    EXPECT_EQ(Bytes_t(reduced, reduced + 2), (Bytes_t{ 5, 25 }));
    delete[] reduced;

    TilePicture rgba(2, 2, 32, Bytes_t(16, 100));
    testing::internal::CaptureStdout();
    rgba.DownScaleFix2(1, 1, false);
    // The tile set announces a 32-bit reduction with this line, so the output is captured and
    // compared exactly.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Scale 32 Bit\n");
    EXPECT_EQ(ImageTestUtil::Bytes(rgba), Bytes_t(4, 100));
}

TEST(TilePalette, ConvertPalToRGBLooksUpEveryIndex)
{
    CPixel24 palette[256] = {};
    palette[1].Set(10, 20, 30);
    palette[2].Set(40, 50, 60);
    // Index 2 comes before index 1, so the colours must appear in the order of the pixels and not
    // in that of the palette.
    TilePicture p(2, 1, 8, { 2, 1 });
    p.ConvertPalToRGB(palette);
    EXPECT_EQ(p.mBits, 24u);
    EXPECT_EQ(ImageTestUtil::Bytes(p), (Bytes_t{ 40, 50, 60, 10, 20, 30 }));
}

namespace {

struct CombineCase {
    const char *name;
    unsigned baseBits;
    unsigned overlayBits;
    int overlayWidth;
    unsigned char alpha;
    bool ok;
    EGraflibError code;
    unsigned char expectedRed; // base red after the call
};

class CombineWithAlphaTest : public testing::TestWithParam<CombineCase>
{
};

} // namespace

TEST_P(CombineWithAlphaTest, BlendsOrRecordsWhyNot)
{
    const CombineCase &c = GetParam();
    // The last error is kept outside the pictures, so one left by an earlier case would otherwise
    // be read as this case's result.
    Tile::CGraflib::ClearError();
    // Every base byte is 200 and every overlay byte 100, which lets the first byte alone tell how
    // far the blend went.
    TilePicture base(1, 1, c.baseBits, Bytes_t(c.baseBits / 8, 200));
    Bytes_t overlayBytes(size_t(c.overlayWidth) * c.overlayBits / 8, 100);
    // Only a 32-bit overlay has an alpha byte, the fourth of its pixel.
    if (c.overlayBits == 32)
        overlayBytes[3] = c.alpha;
    TileRect overlay(c.overlayWidth, 1, c.overlayBits, overlayBytes);
    EXPECT_EQ(base.CombineWithAlpha(&overlay), c.ok);
    EXPECT_EQ(base.mData[0], c.expectedRed);
    const SGraflibError &e = Tile::CGraflib::LastError();
    EXPECT_EQ(e.mCode, c.code);
    // The function name is recorded only with an error, so it is not looked at after a success.
    if (!c.ok) {
        EXPECT_EQ(e.mFunction, "CombineWithAlpha");
    }
}

// For "half", (200 * 127 + 100 * 128) / 255 = 149.8, cut to 149; alpha 255 gives the overlay's 100
// and alpha 0 keeps the base's 200. A base that is not 24 bits deep is reported as unsupported, an
// overlay without alpha or of another size as a wrong partner, and in these cases the base keeps
// its 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombineWithAlphaTest,
    testing::Values(CombineCase{ "half", 24, 32, 1, 128, true, GRAFLIB_NO_ERROR, 149 },
                    CombineCase{ "opaque", 24, 32, 1, 255, true, GRAFLIB_NO_ERROR, 100 },
                    CombineCase{ "clear", 24, 32, 1, 0, true, GRAFLIB_NO_ERROR, 200 },
                    CombineCase{ "base32", 32, 32, 1, 128, false, GRAFLIB_UNSUPPORTED, 200 },
                    CombineCase{ "overlay24", 24, 24, 1, 0, false, GRAFLIB_WRONG_PARTNER, 200 },
                    CombineCase{ "otherSize", 24, 32, 2, 128, false, GRAFLIB_WRONG_PARTNER, 200 }),
    [](const testing::TestParamInfo<CombineCase> &i) { return std::string(i.param.name); });

TEST(TileAlpha, SeparateAlphaSplitsColourAndAlpha)
{
    TilePicture rgba(2, 1, 32, { 1, 2, 3, 4, 5, 6, 7, 8 });
    TilePicture colour;
    TilePicture alpha;
    // The targets start empty and take size, depth and pixels from the call; their destructors
    // free the new buffers. The source keeps its own four channels.
    ASSERT_TRUE(rgba.SeparateAlpha(&colour, &alpha));
    EXPECT_EQ(colour.mBits, 24u);
    EXPECT_EQ(ImageTestUtil::Bytes(colour), (Bytes_t{ 1, 2, 3, 5, 6, 7 }));
    EXPECT_EQ(alpha.mBits, 8u);
    EXPECT_EQ(alpha.mWidth, 2);
    EXPECT_EQ(ImageTestUtil::Bytes(alpha), (Bytes_t{ 4, 8 }));
    EXPECT_EQ(ImageTestUtil::Bytes(rgba), (Bytes_t{ 1, 2, 3, 4, 5, 6, 7, 8 }));
    // Either target may be left out.
    TilePicture alphaOnly;
    EXPECT_TRUE(rgba.SeparateAlpha(nullptr, &alphaOnly));
    EXPECT_EQ(ImageTestUtil::Bytes(alphaOnly), (Bytes_t{ 4, 8 }));

    Tile::CGraflib::ClearError();
    TilePicture rgb(1, 1, 24, { 1, 2, 3 });
    TilePicture untouched;
    // A 24-bit picture has no alpha to split off. The call fails before it gives the target a
    // buffer, and the error names the function.
    EXPECT_FALSE(rgb.SeparateAlpha(&untouched, nullptr));
    EXPECT_EQ(untouched.mData, nullptr);
    EXPECT_EQ(Tile::CGraflib::LastError().mCode, GRAFLIB_UNSUPPORTED);
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "SeparateAlpha");
}
