/*
 * Checks the pixel structs, a bounds-tolerant array, the raster rectangle CDataRect and the block
 * copies against small buffers whose bytes are written out by hand. A typical test lets Fill give
 * a rectangle its size, depth and pixels, runs one operation and compares the resulting bytes with
 * the expected ones. CDataRect is trivially copyable and so has no destructor that frees, which is
 * why buffers are handed back by explicit calls, once per buffer even where two rectangles point
 * at the same one. Tests of refusals also check that the pixels stay as they were.
 */
#include "CBlockOperations.h"
#include "CDataRect.h"
#include "CSafeArray.h"
#include "ImageTestUtil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using ImageTestUtil::Fill;
using ImageTestUtil::Release;
using Bytes_t = std::vector<unsigned char>;

TEST(Pixel, PackedValueHoldsRedInTheLowestByte)
{
    CPixel24 p;
    p.Set(0x332211u);
    EXPECT_EQ(p.r, 0x11);
    EXPECT_EQ(p.g, 0x22);
    EXPECT_EQ(p.b, 0x33);
}

TEST(Pixel, Pixel32IntIsRedFirstAndArgbRotatesAlphaToTheFront)
{
    CPixel32 p;
    p.Set(1, 2, 3, 4);
    // 16909060 is 0x01020304: red sits in the highest byte and alpha in the lowest, the reverse of
    // the packed value that CPixel24::Set takes.
    EXPECT_EQ(p.GetInt(), 16909060u);
    p.RGBA_to_ARGB();
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&p);
    EXPECT_EQ(Bytes_t(bytes, bytes + 4), (Bytes_t{ 4, 1, 2, 3 }));
}

TEST(Pixel, BrightnessIgnoresAlphaAndEqualityComparesEveryByte)
{
    CPixel32 a;
    CPixel32 b;
    a.Set(10, 20, 30, 0);
    b.Set(10, 20, 30, 255);
    // Brightness is the plain sum 10 + 20 + 30, not an average, so white gives 3 * 255 = 765 and
    // the result does not fit in a byte.
    EXPECT_EQ(a.Brightness(), 60);
    EXPECT_EQ(a.Brightness(), b.Brightness());
    EXPECT_NE(a, b);
    b.a = 0;
    EXPECT_EQ(a, b);

    CPixel24 c;
    CPixel24 d;
    c.Set(255, 255, 255);
    d.Set(255, 255, 254);
    EXPECT_EQ(c.Brightness(), 765);
    EXPECT_NE(c, d);
    d.SwapRedBlue();
    EXPECT_EQ(d.r, 254);
    EXPECT_EQ(d.b, 255);
}

TEST(Pixel, PalettesAreArraysOfPixels)
{
    // The cast works only while CPixel24 is exactly three bytes without padding: palette[1] then
    // starts at byte 3, which holds 4.
    const unsigned char bytes[6] = { 1, 2, 3, 4, 5, 6 };
    const CPixel24 *palette = reinterpret_cast<const CPixel24 *>(bytes);
    EXPECT_EQ(palette[1].r, 4);
    EXPECT_EQ(palette[1].b, 6);
}

TEST(SafeArray, IndexOutsideReadsTheFirstElement)
{
    int values[3] = { 7, 8, 9 };
    CSafeArray<int> a(values, 3);
    EXPECT_EQ(a[2], 9);
    // An index outside 0 to 2 falls back to element 0, so a caller cannot tell a bad index from a
    // real read of the first element.
    EXPECT_EQ(a[3], 7);
    EXPECT_EQ(a[-1], 7);
    EXPECT_EQ(a.Count(), 3);
}

TEST(Raster, NewRectangleIsEmpty)
{
    CDataRect r;
    EXPECT_EQ(r.mData, nullptr);
    EXPECT_EQ(r.mPalette, nullptr);
    EXPECT_EQ(r.mWidth, 0);
    EXPECT_EQ(r.mHeight, 0);
    EXPECT_EQ(r.mBits, 0u);
    // Copying a rectangle copies its pointers, not its pixels, and no destructor runs. Adding one,
    // or a copy constructor of its own, would break this assertion and the code that relies on
    // such copies.
    static_assert(std::is_trivially_copyable_v<CDataRect>, "rectangles are handed on by copying");
}

TEST(Raster, SubBytePixelAccess)
{
    CDataRect r;
    // 4 pixels wide, 4 bits: two bytes per row; byte 3 is the second byte of row 1.
    Fill(r, 4, 2, 4, { 0x12, 0x34, 0x56, 0x78 });
    // Pixel (3, 1) lies in byte 1 * 2 + 3 / 2 = 3, which is 0x78. An odd x takes the low half, 8,
    // and an even x the high half, so (2, 1) gives 7.
    EXPECT_EQ(r.GetPixel4Bit(3, 1), 0x8);
    EXPECT_EQ(r.GetPixel4Bit(2, 1), 0x7);
    EXPECT_EQ(r.GetPixel4Bit(0, 0), 0x1);
    Release(r);

    // 16 pixels wide, 1 bit: x = 9 is mask 64 of byte 1.
    Fill(r, 16, 1, 1, { 0x00, 0x40 });
    // The leftmost pixel is the highest bit of its byte: x = 9 is bit 1 from the top of byte 1,
    // and 128 >> 1 = 64. The neighbours 8 and 10 are read to catch a shift by one.
    EXPECT_EQ(r.GetPixel1Bit(9, 0), 1);
    EXPECT_EQ(r.GetPixel1Bit(8, 0), 0);
    EXPECT_EQ(r.GetPixel1Bit(10, 0), 0);
    EXPECT_EQ(r.GetPixel1BitOffset(0, 9), 1);
    Release(r);
}

TEST(Raster, InterleaveAlphaRefusesAMismatchedPartnerAndChangesNothing)
{
    // Each case breaks a single condition: equal size, 24-bit colour or 8-bit alpha.
    struct Case {
        const char *name;
        unsigned colourBits;
        int alphaWidth;
        unsigned alphaBits;
    };
    const Case cases[] = {
        { "alpha one pixel narrower", 24, 1, 8 },
        { "32-bit colour", 32, 2, 8 },
        { "24-bit alpha", 24, 2, 24 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDataRect colour;
        CDataRect alpha;
        Fill(colour, 2, 2, c.colourBits, Bytes_t(4 * c.colourBits / 8, 9));
        Fill(alpha, c.alphaWidth, 2, c.alphaBits, Bytes_t(c.alphaWidth * 2 * c.alphaBits / 8, 7));
        // The pointers are kept because equal bytes alone would not show that a refused call had
        // swapped in a new buffer.
        unsigned char *colourData = colour.mData;
        unsigned char *alphaData = alpha.mData;
        EXPECT_FALSE(colour.InterleaveAlpha(&alpha));
        EXPECT_EQ(colour.mData, colourData);
        EXPECT_EQ(alpha.mData, alphaData);
        EXPECT_EQ(colour.mBits, c.colourBits);
        EXPECT_EQ(ImageTestUtil::Bytes(colour), Bytes_t(4 * c.colourBits / 8, 9));
        Release(colour);
        Release(alpha);
    }
    CDataRect colour;
    Fill(colour, 1, 1, 24, { 1, 2, 3 });
    EXPECT_FALSE(colour.InterleaveAlpha(static_cast<const CDataRect *>(nullptr)));
    Release(colour);
}

TEST(Raster, InterleaveAlphaTakesTheAlphaPictureAsFourthBytes)
{
    CDataRect colour;
    CDataRect alpha;
    Fill(colour, 2, 1, 24, { 1, 2, 3, 4, 5, 6 });
    Fill(alpha, 2, 1, 8, { 100, 200 });
    ASSERT_TRUE(colour.InterleaveAlpha(&alpha));
    EXPECT_EQ(colour.mBits, 32u);
    EXPECT_EQ(ImageTestUtil::Bytes(colour), (Bytes_t{ 1, 2, 3, 100, 4, 5, 6, 200 }));
    Release(colour);
    Release(alpha);

    Fill(colour, 2, 1, 24, { 1, 2, 3, 4, 5, 6 });
    // The cast to unsigned char picks the overload that gives every pixel one constant alpha. The
    // first call leaves the picture at 32 bits, so the second is refused.
    ASSERT_TRUE(colour.InterleaveAlpha(static_cast<unsigned char>(77)));
    EXPECT_EQ(ImageTestUtil::Bytes(colour), (Bytes_t{ 1, 2, 3, 77, 4, 5, 6, 77 }));
    EXPECT_FALSE(colour.InterleaveAlpha(static_cast<unsigned char>(77))) << "already 32-bit";
    Release(colour);
}

TEST(Raster, ColourKeyMakesExactlyThatColourTransparent)
{
    CDataRect r;
    Fill(r, 4, 1, 24, { 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0 });
    // Three values name a colour key. The pixels are (0,0,0), (0,0,1), (1,0,0) and (0,0,0), so the
    // first and last get alpha 0 and the two near misses get 255.
    ASSERT_TRUE(r.InterleaveAlpha(0, 0, 0));
    EXPECT_EQ(r.mBits, 32u);
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 0, 0, 0, 0, 0, 0, 1, 255, 1, 0, 0, 255, 0, 0, 0, 0 }));

    // On a 32-bit picture the key replaces every alpha.
    ASSERT_TRUE(r.SetAlpha(1, 0, 0));
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 0, 0, 0, 255, 0, 0, 1, 255, 1, 0, 0, 0, 0, 0, 0, 255 }));
    Release(r);
}

TEST(Raster, DepthSpecificOperationsRefuseOtherDepths)
{
    CDataRect r;
    Fill(r, 2, 1, 24, { 1, 2, 3, 4, 5, 6 });
    unsigned char *data = r.mData;
    EXPECT_FALSE(r.SetAlpha(1, 2, 3));
    EXPECT_FALSE(r.RGBA_to_ARGB());
    EXPECT_EQ(r.mData, data);
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 1, 2, 3, 4, 5, 6 }));
    Release(r);

    Fill(r, 2, 1, 8, { 1, 2 });
    // An 8-bit picture has no colour channels to compare with a key, so the call is refused.
    // SwapRedBlue is not checked for a result here; the unchanged bytes show that it did nothing.
    EXPECT_FALSE(r.InterleaveAlpha(0, 0, 0));
    r.SwapRedBlue();
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 1, 2 }));
    Release(r);
}

TEST(Raster, RgbaToArgbAndSwapRedBlue)
{
    CDataRect r;
    Fill(r, 2, 1, 32, { 1, 2, 3, 4, 5, 6, 7, 8 });
    ASSERT_TRUE(r.RGBA_to_ARGB());
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 4, 1, 2, 3, 8, 5, 6, 7 }));
    // The swap exchanges bytes 0 and 2 of a pixel whatever they mean. After the rotation to alpha
    // first it therefore exchanges alpha and green: 4, 1, 2, 3 becomes 2, 1, 4, 3.
    r.SwapRedBlue();
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 2, 1, 4, 3, 6, 5, 8, 7 }));
    Release(r);

    Fill(r, 2, 1, 24, { 1, 2, 3, 4, 5, 6 });
    r.SwapRedBlue();
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 3, 2, 1, 6, 5, 4 }));
    Release(r);
}

TEST(Raster, YflipSwapsRowsFromTheOutsideIn)
{
    CDataRect r;
    Fill(r, 2, 3, 8, { 1, 2, 3, 4, 5, 6 });
    // With three rows the outer two change places and the middle one stays. A single row, as in
    // the next picture, must come through untouched.
    r.Yflip();
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 5, 6, 3, 4, 1, 2 }));
    Release(r);

    Fill(r, 3, 1, 24, { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    r.Yflip();
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    Release(r);

    // A 1-bit picture flips whole byte rows too.
    Fill(r, 8, 2, 1, { 0xf0, 0x0f });
    r.Yflip();
    EXPECT_EQ(ImageTestUtil::Bytes(r), (Bytes_t{ 0x0f, 0xf0 }));
    Release(r);
}

TEST(Raster, InfoNamesSizeDepthAndBuffer)
{
    CDataRect r;
    r.mWidth = 3;
    r.mHeight = 2;
    r.mBits = 24;
    // The text can be made without a buffer: d prints as 0 while mData is null.
    EXPECT_EQ(r.info(), "w=3 h=2 b=24 d=0");
}

TEST(Raster, CopyDataFromSharesOneBuffer)
{
    CDataRect a;
    CDataRect b;
    Fill(a, 2, 1, 8, { 1, 2 });
    Fill(b, 1, 1, 8, { 9 });
    b.CopyDataFrom(a); // releases b's own buffer
    EXPECT_EQ(b.mData, a.mData);
    EXPECT_EQ(b.mWidth, 2);
    EXPECT_EQ(b.mBits, 8u);
    // Taking over the buffer one already holds keeps it alive.
    b.CopyDataFrom(&b);
    EXPECT_EQ(ImageTestUtil::Bytes(b), (Bytes_t{ 1, 2 }));
    // Both rectangles hold the same pointer and nothing counts the holders. Clearing it here
    // leaves b as the one holder, so DeleteData frees the buffer once.
    a.mData = nullptr; // the source forgets it
    b.DeleteData();
    EXPECT_EQ(b.mData, nullptr);
}

TEST(Raster, CopyRealDataFromGivesIndependentPixelsAndPalette)
{
    CDataRect source;
    Fill(source, 2, 2, 8, { 0, 1, 2, 3 });
    // The 768 bytes are 256 entries of three bytes, zeroed by the trailing parentheses. The
    // rectangle takes over the array, so the test does not delete it; byte 3 is the first byte of
    // entry 1.
    source.AdoptPalette(new unsigned char[768]());
    source.mPalette[3] = 42;

    CDataRect copy;
    copy.CopyRealDataFrom(&source);
    ASSERT_NE(copy.mData, source.mData);
    ASSERT_NE(copy.mPalette, source.mPalette);
    EXPECT_EQ(ImageTestUtil::Bytes(copy), ImageTestUtil::Bytes(source));
    EXPECT_EQ(copy.mPalette[3], 42);
    // Changing the source after the copy proves that the two share no memory, which equal contents
    // alone would not.
    source.mData[0] = 99;
    source.mPalette[3] = 0;
    EXPECT_EQ(copy.mData[0], 0);
    EXPECT_EQ(copy.mPalette[3], 42);
    // Both holders free what they hold; ASan reports any double free.
    Release(source);
    Release(copy);

    // A source with a size but no pixels is still copied: the target takes the size, and its own
    // one-pixel buffer is dropped rather than kept under the wrong dimensions.
    CDataRect empty;
    empty.mWidth = 5;
    empty.mHeight = 5;
    empty.mBits = 24;
    Fill(copy, 1, 1, 8, { 1 });
    copy.CopyRealDataFrom(&empty);
    EXPECT_EQ(copy.mData, nullptr);
    EXPECT_EQ(copy.mWidth, 5);

    // A target with a palette of its own frees it (the sanitizer build's leak check sees
    // it otherwise); one that shares the source's palette keeps the source's intact.
    CDataRect paletted;
    Fill(paletted, 1, 1, 8, { 2 });
    paletted.AdoptPalette(new unsigned char[768]());
    paletted.CopyRealDataFrom(&empty);
    EXPECT_EQ(paletted.mPalette, nullptr);
    Release(paletted);
    Fill(source, 1, 1, 8, { 3 });
    source.AdoptPalette(new unsigned char[768]());
    source.mPalette[5] = 7;
    CDataRect sharing;
    // This shares pixels and palette. The pixel pointer is then cleared so that the palette is the
    // one thing still shared when the deep copy starts; freeing it there would destroy the
    // source's palette.
    sharing.CopyDataFrom(&source);
    sharing.mData = nullptr; // the pixels stay the source's
    sharing.CopyRealDataFrom(&source);
    ASSERT_NE(sharing.mPalette, source.mPalette);
    EXPECT_EQ(source.mPalette[5], 7);
    EXPECT_EQ(sharing.mPalette[5], 7);
    Release(source);
    Release(sharing);
    Release(copy);
}

TEST(Raster, PictureWithoutPixelsConvertsToAnEmptyBufferOfTheNewDepth)
{
    CDataRect r;
    // Zero width means zero pixels, so a missing buffer is no obstacle. The conversion still
    // allocates, and that buffer has to be released.
    r.mWidth = 0;
    r.mHeight = 3;
    r.mBits = 24;
    ASSERT_TRUE(r.InterleaveAlpha(static_cast<unsigned char>(255)));
    EXPECT_EQ(r.mBits, 32u);
    EXPECT_NE(r.mData, nullptr);
    Release(r);

    // Pixels promised by the size but no buffer: nothing to convert.
    r.mWidth = 2;
    r.mHeight = 2;
    r.mBits = 24;
    EXPECT_FALSE(r.InterleaveAlpha(static_cast<unsigned char>(255)));
    EXPECT_EQ(r.mBits, 24u);
}

TEST(BlockOperations, CopyBlockTakesTheBlockAtItsPosition)
{
    CDataRect src;
    Fill(src, 4, 3, 8, { 0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23 });
    CDataRect dst;
    Fill(dst, 2, 2, 8, Bytes_t(4, 0));
    // The target supplies the block size, 2 by 2, and the position counts pixels, not blocks:
    // columns 1 and 2 of rows 1 and 2 hold 11, 12, 21 and 22.
    CBlockOperations::CopyBlock(&dst, &src, 1, 1, 1);
    EXPECT_EQ(ImageTestUtil::Bytes(dst), (Bytes_t{ 11, 12, 21, 22 }));
    Release(src);
    Release(dst);
}

TEST(BlockOperations, CopyBlock2PastesTheTopLeftBlock)
{
    CDataRect src;
    Fill(src, 2, 2, 16, { 1, 1, 2, 2, 3, 3, 4, 4 });
    CDataRect dst;
    Fill(dst, 3, 3, 16, Bytes_t(18, 0));
    // The block goes to column 1 of row 1 in a target 3 pixels wide, at 2 bytes a pixel, so its
    // first byte lands at (1 * 3 + 1) * 2 = 8.
    CBlockOperations::CopyBlock2(&dst, &src, 1, 1, 2, 2, 2);
    EXPECT_EQ(ImageTestUtil::Bytes(dst), (Bytes_t{ 0, 0, 0, 0, 0, 0, //
                                     0, 0, 1, 1, 2, 2, //
                                     0, 0, 3, 3, 4, 4 }));
    CBlockOperations::CopyBlock2(&dst, &src, 0, 0, 2, 0, 2);
    EXPECT_EQ(dst.mData[0], 0) << "a height of 0 copies nothing";
    Release(src);
    Release(dst);
}

TEST(BlockOperations, WriteBlockPlacesRowsInARawImageFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("raw.bin").toStdString();
    ASSERT_TRUE(CFileIO::WriteFile(path.c_str(), std::string(4 * 3, '.').data(), 4 * 3));

    CDataRect layout; // a raw file 4 pixels wide; two rows are written
    layout.mWidth = 4;
    layout.mHeight = 2;
    CDataRect block;
    Fill(block, 2, 2, 8, { 'a', 'b', 'c', 'd' });
    CFileIO file;
    ASSERT_TRUE(file.OpenFileChange(path.c_str(), 0));
    // A row starts at y * 4 + x in the file, so the block's rows go to offsets 5 and 9. The dots
    // around them must survive, which is why the file was opened for change and not written anew.
    CBlockOperations::WriteBlock(&file, &layout, &block, 1, 1, 1);
    file.CloseFile();
    int size = 0;
    char *bytes = CFileIO::ReadFile(path.c_str(), &size);
    // Rows of the 4-pixel-wide file: "....", ".ab.", ".cd."
    EXPECT_EQ(std::string(bytes, size), ".....ab..cd.");
    delete[] bytes;
    Release(block);
}
