// Texture-segment compositing: the arithmetic of every mix mode, the text mask, the flow
// over layer tiles and a whole segment composed from layer containers.
#include "CCutDecomp.h"
#include "CGraflibWebp.h"
#include "CPictureContainer.h"
#include "CRenderSegment.h"
#include "ImageTestUtil.h"
#include "NLittleEndian.h"
#include "PngFileHelpers.h"
#include "TileContainerBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using Bytes_t = std::vector<unsigned char>;
using Tile::CRenderSegment;
using TileContainerBuilder::SPicture;

namespace {

// A 1 x 1 picture of the given bytes (no bytes: no pixels).
Tile::CDataRect Pixel(unsigned bits, const Bytes_t &bytes)
{
    // The caller owns the pixels and has to hand the rect to ImageTestUtil::Release, as the tests
    // below do.
    Tile::CDataRect r;
    if (!bytes.empty())
        ImageTestUtil::Fill(r, 1, 1, bits, bytes);
    else
        r.mBits = bits;
    return r;
}

// One row of the mode table: a single tile pixel is mixed into a single base pixel. The mode is a
// plain int so that a number without a mode of its own, such as 9, can be passed. The depths are
// part of the case because the same mode computes differently for 8-bit, 24-bit and 32-bit tiles.
struct MixCase {
    const char *name;
    int mode;
    unsigned tileBits;
    Bytes_t tile;
    unsigned baseBits;
    Bytes_t base;
    int mask; // -1: no text mask pixel set
    Bytes_t expected;
};

class Mixing : public testing::TestWithParam<MixCase>
{
};

} // namespace

TEST_P(Mixing, ChangesTheBasePixelByTheMode)
{
    const MixCase &c = GetParam();
    Tile::CDataRect tile = Pixel(c.tileBits, c.tile);
    Tile::CDataRect base = Pixel(c.baseBits, c.base);
    // The mask pixel exists in each case. A mask of -1 is stored as 0, the value for "no text
    // here", so a row with -1 and a row with 0 run on the same mask.
    Tile::CDataRect mask = Pixel(8, { static_cast<unsigned char>(c.mask < 0 ? 0 : c.mask) });
    SKvLayer layer;
    layer.mixMode = c.mode;
    // The colour is set whatever the mode, but just the TEXT rows have it in their expected bytes,
    // so another mode that used it would be noticed.
    layer.rgb.Set(10, 20, 30);
    CRenderSegment renderer;
    // RenderRect mixes into the base pixel in place. The base keeps its depth, which is why the
    // expected bytes are three for a 24-bit base and four for a 32-bit one.
    renderer.RenderRect(&tile, &base, &mask, &layer);
    EXPECT_EQ(ImageTestUtil::Bytes(base), c.expected);
    EXPECT_EQ(ImageTestUtil::Bytes(tile), c.tile) << "the tile is left as it was";
    ImageTestUtil::Release(tile);
    ImageTestUtil::Release(base);
    ImageTestUtil::Release(mask);
}

// Each product is cut to a whole number before the sum. In TextHalf the green byte 128 leaves the
// text 127 parts: 10 * 127 / 255 = 4 plus 100 * 128 / 255 = 50 makes 54, and on an alpha base 100
// + 127 = 227. Green 0 is full text, green 255 none, and a tile alpha of 254 leaves the base
// alone. In Shade8HalfText the factor is 128 + 127 * 128 / 255 = 191, so 200 becomes 149. A 32-bit
// shade is dropped entirely where the mask holds as little as 10.
INSTANTIATE_TEST_SUITE_P(
    Modes, Mixing,
    testing::Values(
        // ADD: 100 * 127 / 255 + 200 * 128 / 255 = 49 + 100.
        MixCase{ "AddHalf", SKvLayer::ADD, 32, { 200, 200, 200, 128 }, 24, { 100, 100, 100 }, -1, { 149, 149, 149 } },
        MixCase{ "AddOpaque", SKvLayer::ADD, 32, { 1, 2, 3, 255 }, 24, { 100, 100, 100 }, -1, { 1, 2, 3 } },
        MixCase{ "AddClear", SKvLayer::ADD, 32, { 1, 2, 3, 0 }, 24, { 100, 100, 100 }, -1, { 100, 100, 100 } },
        MixCase{ "AddOnAlpha", SKvLayer::ADD, 32, { 200, 200, 200, 128 }, 32, { 100, 100, 100, 50 }, -1, { 149, 149, 149, 178 } },
        MixCase{ "AddOnAlphaCapped", SKvLayer::ADD, 32, { 200, 200, 200, 128 }, 32, { 100, 100, 100, 200 }, -1, { 149, 149, 149, 255 } },
        MixCase{ "UnknownModeAdds", 9, 32, { 200, 200, 200, 128 }, 24, { 100, 100, 100 }, -1, { 149, 149, 149 } },
        MixCase{ "OpaqueRgbTileAdds", SKvLayer::ADD, 24, { 7, 8, 9 }, 24, { 100, 100, 100 }, -1, { 7, 8, 9 } },
        // TEXT with the colour 10, 20, 30.
        MixCase{ "TextNotOpaque", SKvLayer::TEXT, 32, { 0, 0, 0, 254 }, 24, { 100, 100, 100 }, -1, { 100, 100, 100 } },
        MixCase{ "TextFull", SKvLayer::TEXT, 32, { 0, 0, 0, 255 }, 24, { 100, 100, 100 }, -1, { 10, 20, 30 } },
        MixCase{ "TextNone", SKvLayer::TEXT, 32, { 0, 255, 0, 255 }, 24, { 100, 100, 100 }, -1, { 100, 100, 100 } },
        MixCase{ "TextHalf", SKvLayer::TEXT, 32, { 0, 128, 0, 255 }, 24, { 100, 100, 100 }, -1, { 54, 59, 64 } },
        MixCase{ "TextOnAlpha", SKvLayer::TEXT, 32, { 0, 128, 0, 255 }, 32, { 100, 100, 100, 100 }, -1, { 54, 59, 64, 227 } },
        // SCHUMM, 8 bits: factor s + (255 - s) * m / 255.
        MixCase{ "Shade8NoText", SKvLayer::SCHUMM, 8, { 128 }, 24, { 200, 200, 200 }, 0, { 100, 100, 100 } },
        MixCase{ "Shade8FullText", SKvLayer::SCHUMM, 8, { 128 }, 24, { 200, 200, 200 }, 255, { 200, 200, 200 } },
        MixCase{ "Shade8HalfText", SKvLayer::SCHUMM, 8, { 128 }, 24, { 200, 200, 200 }, 128, { 149, 149, 149 } },
        MixCase{ "Shade8ScalesAlpha", SKvLayer::SCHUMM, 8, { 128 }, 32, { 200, 200, 200, 200 }, 0, { 100, 100, 100, 100 } },
        MixCase{ "Shade8Black", SKvLayer::SCHUMM, 8, { 0 }, 24, { 200, 200, 200 }, 0, { 0, 0, 0 } },
        MixCase{ "Shade32NoText", SKvLayer::SCHUMM, 32, { 0, 0, 0, 255 }, 24, { 200, 200, 200 }, 0, { 0, 0, 0 } },
        MixCase{ "Shade32UnderText", SKvLayer::SCHUMM, 32, { 0, 0, 0, 255 }, 24, { 200, 200, 200 }, 10, { 200, 200, 200 } },
        MixCase{ "Shade32On32BitBase", SKvLayer::SCHUMM, 32, { 0, 0, 0, 255 }, 32, { 200, 200, 200, 9 }, 0, { 200, 200, 200, 9 } },
        // 8-bit tiles of other modes darken.
        MixCase{ "Black8Zero", SKvLayer::ADD, 8, { 0 }, 32, { 200, 100, 50, 255 }, -1, { 0, 0, 0, 0 } },
        MixCase{ "Black8Full", SKvLayer::TEXT, 8, { 255 }, 32, { 200, 100, 50, 255 }, -1, { 200, 100, 50, 255 } },
        MixCase{ "Black8Half", SKvLayer::MULT, 8, { 128 }, 24, { 200, 100, 50 }, -1, { 100, 50, 25 } },
        // MULT, alpha 128: 200 * 127/255 + 200 * (128/255) * (128/255) = 99.61 + 50.39 = 150.0.
        MixCase{ "Multiply", SKvLayer::MULT, 32, { 128, 255, 0, 128 }, 24, { 200, 100, 50 }, -1, { 150, 100, 24 } },
        MixCase{ "MultiplyOnAlpha", SKvLayer::MULT, 32, { 128, 255, 0, 128 }, 32, { 200, 100, 50, 7 }, -1, { 150, 100, 24, 7 } },
        MixCase{ "MultiplyClear", SKvLayer::MULT, 32, { 0, 0, 0, 0 }, 24, { 200, 100, 50 }, -1, { 200, 100, 50 } }),
    [](const testing::TestParamInfo<MixCase> &i) { return std::string(i.param.name); });

TEST(MixingTools, BlackFolieAndCombine)
{
    Tile::CDataRect tile = Pixel(32, { 0, 128, 0, 255 });
    Tile::CDataRect base = Pixel(24, { 200, 100, 50 });
    // The green byte 128 scales all three base channels: 200 * 128 / 255 = 100, then 50 and 25.
    // The zero red and blue bytes of the tile do not blacken their channels.
    CRenderSegment::MixBlack32(&tile, &base);
    EXPECT_EQ(ImageTestUtil::Bytes(base), (Bytes_t{ 100, 50, 25 }));
    // The first tile's pixels are released before the variable takes a new tile. The base is kept,
    // so the next step starts from 100, 50, 25.
    ImageTestUtil::Release(tile);
    tile = Pixel(32, { 255, 200, 0, 255 });
    // Here each channel follows its own tile byte, and without scaling: 255 keeps the 100, while
    // 200 gives 0 and not 50 * 200 / 255 = 39.
    CRenderSegment::MixFolie32(&tile, &base);
    EXPECT_EQ(ImageTestUtil::Bytes(base), (Bytes_t{ 100, 0, 0 }));

    Tile::CDataRect rgba = Pixel(32, { 1, 2, 3, 77 });
    CRenderSegment renderer;
    // The colours come from the 24-bit picture and the alpha from the 32-bit one, joined in the
    // buffer of the 32-bit one. Afterwards both rects point at that buffer, so one pointer has to
    // be cleared before the release or the pixels would be freed twice.
    renderer.CombineMasksPng24WithPng32(&base, &rgba);
    EXPECT_EQ(base.mBits, 32u);
    EXPECT_EQ(base.mData, rgba.mData);
    EXPECT_EQ(ImageTestUtil::Bytes(base), (Bytes_t{ 100, 0, 0, 77 }));
    rgba.mData = nullptr; // shared with base now
    ImageTestUtil::Release(tile);
    ImageTestUtil::Release(base);
}

TEST(TextMask, FirstTextLayerCoveringAPixelWins)
{
    SKvLayer layers[3];
    layers[1].mixMode = SKvLayer::TEXT;
    layers[2].mixMode = SKvLayer::TEXT;
    Tile::CDataRect *tiles = new Tile::CDataRect[3];
    ImageTestUtil::Fill(tiles[0], 2, 1, 24, Bytes_t(6, 100));
    // The first text layer has alpha 0 at the left pixel and 50 at the right; the second has 200
    // at both. The left pixel is therefore still free for the second layer, while the right one
    // stays at 50 although 200 is larger: the order of the layers decides, not the maximum.
    ImageTestUtil::Fill(tiles[1], 2, 1, 32, { 0, 255, 0, 0, 0, 255, 0, 50 });
    ImageTestUtil::Fill(tiles[2], 2, 1, 32, { 0, 255, 0, 200, 0, 255, 0, 200 });
    Tile::CDataRect mask;
    ImageTestUtil::Fill(mask, 2, 1, 8, { 0, 0 });
    CRenderSegment renderer;
    renderer.PrepareTextmask(&mask, tiles, layers, 3);
    EXPECT_EQ(ImageTestUtil::Bytes(mask), (Bytes_t{ 200, 50 }));

    // The run-length form does the same.
    Tile::CCutDecomp cut(&mask);
    // The mask gets a new buffer after the cut object was built on it. The write below still lands
    // in the new pixels, so the object works through the rect and not through a pixel address
    // taken at construction.
    ImageTestUtil::Release(mask);
    ImageTestUtil::Fill(mask, 2, 1, 8, { 0, 9 });
    CPixel32T<unsigned char> covered;
    covered.Set(0, 0, 0, 60);
    // The alpha 60 goes into the pixel that was 0, while the pixel already holding 9 keeps its
    // value.
    cut.WritePixel(&covered, 0, 5);
    EXPECT_EQ(ImageTestUtil::Bytes(mask), (Bytes_t{ 60, 9 }));
    ImageTestUtil::Release(mask);
    // PrepareTextmask leaves the tiles with the caller, so their pixels and then the array are
    // freed here. RenderDataRects takes its array over, and the tests that call it free none of
    // the tiles.
    for (int i = 0; i < 3; ++i)
        ImageTestUtil::Release(tiles[i]);
    delete[] tiles;
}

namespace {

// Tiles of one segment, owned by the array RenderDataRects takes over.
Tile::CDataRect *Tiles(std::initializer_list<std::pair<unsigned, Bytes_t>> pixels)
{
    Tile::CDataRect *tiles = new Tile::CDataRect[pixels.size()];
    int i = 0;
    for (const auto &p : pixels) {
        // An entry without bytes gets a depth but no pixels, which is how a layer whose tile could
        // not be read looks to the renderer.
        if (!p.second.empty())
            ImageTestUtil::Fill(tiles[i], 1, 1, p.first, p.second);
        else
            tiles[i].mBits = p.first;
        ++i;
    }
    return tiles;
}

} // namespace

TEST(CompositingFlow, OneLayerIsTheBaseInTwentyFourBits)
{
    SKvLayer layer;
    CRenderSegment renderer;
    // The single 32-bit tile comes back with its alpha byte 4 dropped and its colours unchanged.
    Tile::CDataRect *result = renderer.RenderDataRects(Tiles({ { 32, { 1, 2, 3, 4 } } }), &layer, 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->mBits, 24u);
    EXPECT_EQ(ImageTestUtil::Bytes(*result), (Bytes_t{ 1, 2, 3 }));
    // The result belongs to the caller in two parts: the pixels go through Release, then the rect
    // itself is deleted.
    ImageTestUtil::Release(*result);
    delete result;
}

TEST(CompositingFlow, AMissingLayerTileIsReportedAndTheOthersMixed)
{
    // The middle layer has a tile of depth 0 without pixels. It costs one message on standard
    // output and must not stop the ADD layer after it: 49 + 100 = 149, as if the gap were not
    // there.
    SKvLayer layers[3];
    layers[2].mixMode = SKvLayer::ADD;
    CRenderSegment renderer;
    testing::internal::CaptureStdout();
    Tile::CDataRect *result = renderer.RenderDataRects(
        Tiles({ { 24, { 100, 100, 100 } }, { 0, {} }, { 32, { 200, 200, 200, 128 } } }), layers, 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** unsupported bits format:0\n");
    EXPECT_EQ(ImageTestUtil::Bytes(*result), (Bytes_t{ 149, 149, 149 }));
    ImageTestUtil::Release(*result);
    delete result;
}

TEST(CompositingFlow, AMissingBaseGivesNoPixels)
{
    SKvLayer layers[2];
    CRenderSegment renderer;
    Tile::CDataRect *result = renderer.RenderDataRects(Tiles({ { 0, {} }, { 32, { 200, 200, 200, 128 } } }), layers, 2);
    // Without a base there is nothing to mix into, so the result is a rect without pixels rather
    // than a null pointer. The caller has to test mData, and here there is just the rect to
    // delete.
    EXPECT_EQ(result->mData, nullptr);
    delete result;
}

TEST(CompositingFlow, ALayerTileOfAnotherSizeIsLeftOut)
{
    SKvLayer layers[3];
    layers[1].mixMode = SKvLayer::TEXT;
    layers[2].mixMode = SKvLayer::SCHUMM;
    Tile::CDataRect *tiles = Tiles({ { 24, { 200, 200, 200 } }, { 0, {} }, { 8, { 128 } } });
    // The entry was created without pixels, so filling it now replaces nothing that would have to
    // be released first.
    ImageTestUtil::Fill(tiles[1], 2, 2, 32, Bytes_t(16, 0)); // text of a 2 x 2 tile over a 1 x 1 base
    CRenderSegment renderer;
    testing::internal::CaptureStdout();
    Tile::CDataRect *result = renderer.RenderDataRects(tiles, layers, 3);
    // A tile of the wrong size is passed over in silence, unlike a missing one, which is reported.
    // The shading then gives 200 * 128 / 255 = 100.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Only the shading is mixed, and no text mask lifts it.
    EXPECT_EQ(ImageTestUtil::Bytes(*result), (Bytes_t{ 100, 100, 100 }));
    ImageTestUtil::Release(*result);
    delete result;
}

namespace {

// Each test gets its own temporary directory, which is removed together with the fixture, so
// containers of the same name in two tests do not meet.
class Segment : public testing::Test
{
protected:
    std::string path(const std::string &name) const { return mDir.path().toStdString() + "/" + name; }
    // A one-level container whose single tile is the given WEBP record.
    std::string container(const std::string &name, const Bytes_t &record)
    {
        // The index and its data file share a stem and differ in the ending, .idx and .dat. Layers
        // are given the index path alone.
        const std::string index = path(name + ".idx");
        std::ofstream(path(name + ".dat"), std::ios::binary).write(reinterpret_cast<const char *>(record.data()), record.size());
        std::vector<Tile::SJpegIndexInfo> tiles(1);
        // The record starts at the first byte of the data file, so the length is the one value of
        // the entry that has to be filled in.
        tiles[0].mLength = int32_t(record.size());
        std::vector<Tile::SMipmapInfo> levels(1);
        levels[0].mTilesAcross = levels[0].mTilesDown = 1;
        // The check is an EXPECT because the function returns a value; the ASSERT macros can stand
        // just in functions returning void.
        EXPECT_TRUE(Tile::CPictureContainer::WriteIndex(index.c_str(), tiles, levels, Tile::CPictureContainer::TypeWebp, nullptr));
        return index;
    }
    static Bytes_t Uniform(unsigned bits, const Bytes_t &value)
    {
        // Bytes 4 to 7 and 8 to 11 are the width and height, low byte first: 0, 1, 0, 0 is 256.
        // One pixel value follows for the whole tile, so it must have bits / 8 bytes: 16 bytes in
        // all for a 32-bit tile, 13 for an 8-bit one.
        const unsigned char header[12] = { 'W', 'P', 1, static_cast<unsigned char>(bits), 0, 1, 0, 0, 0, 1, 0, 0 };
        Bytes_t r(header, header + 12);
        r.resize(12 + value.size());
        std::copy(value.begin(), value.end(), r.begin() + 12);
        return r;
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(Segment, ComposesTheTileOfEveryLayer)
{
    // The shading layer lies before the text layer, yet it must know where the text will be. The
    // text mask is 255 everywhere, so the shade factor is 128 + 127 * 255 / 255 = 255 and the base
    // stays as it was until the text replaces it with its colour.
    SKvLayer layers[4];
    layers[0].SetFile(container("base", Uniform(32, { 200, 100, 50, 255 })).c_str());
    layers[1].SetFile(container("shade", Uniform(8, { 128 })).c_str());
    layers[1].mixMode = SKvLayer::SCHUMM;
    layers[2].SetFile(container("text", Uniform(32, { 0, 0, 0, 255 })).c_str());
    layers[2].mixMode = SKvLayer::TEXT;
    layers[2].rgb.Set(10, 20, 30);
    // No such file exists. The layer counts as one without a tile: one message, and the three
    // layers before it are still composed.
    layers[3].SetFile(path("none.idx").c_str());
    CRenderSegment renderer;
    testing::internal::CaptureStdout();
    Tile::CDataRect *segment = renderer.RenderSegment(layers, 4, 0, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** unsupported bits format:0\n");
    ASSERT_NE(segment->mData, nullptr);
    EXPECT_EQ(segment->mWidth, 256);
    EXPECT_EQ(segment->mBits, 24u);
    // The text covers every pixel: the shading leaves them, the text colours them.
    EXPECT_EQ(Bytes_t(segment->mData, segment->mData + 3), (Bytes_t{ 10, 20, 30 }));
    ImageTestUtil::Release(*segment);
    delete segment;

    // Outside the grid no layer has a tile: no pixels.
    Tile::CDataRect *outside = renderer.RenderSegment(layers, 1, 5, 5, 0);
    EXPECT_EQ(outside->mData, nullptr);
    // A position outside the grid still gives a rect to delete, so a caller cannot tell it from a
    // drawn segment by the pointer.
    delete outside;
}

TEST_F(Segment, EndToEndTheSegmentIsWrittenAsPng)
{
    SPicture basePicture(256, 256);
    for (int i = 0; i < 256 * 256; ++i)
        basePicture.mData[i * 3] = 200, basePicture.mData[i * 3 + 1] = 100, basePicture.mData[i * 3 + 2] = 50;
    ASSERT_TRUE(TileContainerBuilder::Write(path("base.idx"), basePicture, 1, Tile::CPictureContainer::TypeJpeg));
    // Black text over the top-left 100 x 100 pixels, transparent elsewhere.
    SPicture textPicture(100, 100);
    // The picture covers just part of the 256 x 256 tile. Its black pixels have green 0, which is
    // full text, and the padding is transparent, which is no text, so both outcomes can be checked
    // in one tile.
    ASSERT_TRUE(TileContainerBuilder::Write(path("text.idx"), textPicture, 1, Tile::CPictureContainer::TypeWebp));

    SKvLayer layers[3];
    layers[0].SetFile(path("base.idx").c_str());
    layers[1].SetFile(container("shade", Uniform(8, { 128 })).c_str());
    layers[1].mixMode = SKvLayer::SCHUMM;
    layers[2].SetFile(path("text.idx").c_str());
    layers[2].mixMode = SKvLayer::TEXT;
    layers[2].rgb.Set(10, 20, 30);
    CRenderSegment renderer;
    Tile::CDataRect *segment = renderer.RenderSegment(layers, 3, 0, 0, 0);
    ASSERT_NE(segment->mData, nullptr);

    // Left in the test's working folder for a look.
    std::remove("seg-y00-x00-m0.png");
    testing::internal::CaptureStdout();
    // The file name is made from the two positions and the level, and WritePng announces it on
    // standard output.
    EXPECT_TRUE(renderer.WritePng(segment, 0, 0, 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Writing seg-y00-x00-m0.png\n");
    ImageTestUtil::Release(*segment);
    delete segment;

    Tile::CGraflibPng png;
    // Reading may print too; that text is caught and dropped because just the pixels matter from
    // here on.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(png.Read("seg-y00-x00-m0.png", nullptr));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(png.mWidth, 256);
    ASSERT_EQ(png.mBits, 24u);
    // The offset counts three bytes a pixel, which the depth check above guarantees. The tolerance
    // of 6 allows for the loss of the JPEG base: 200, 100, 50 shaded by 128 / 255 should come near
    // 100, 50, 25.
    const auto near = [&](int x, int y, Bytes_t expected) {
        const unsigned char *p = png.mData + (y * 256 + x) * 3;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], expected[c], 6) << x << "," << y << " channel " << c;
    };
    near(10, 10, { 10, 20, 30 });    // text colour, not shaded
    near(200, 200, { 100, 50, 25 }); // shaded base
    png.DeleteData();
}

TEST_F(Segment, WritePngNamesTheFileByPositionAndLevel)
{
    CRenderSegment renderer;
    Tile::CDataRect empty;
    testing::internal::CaptureStdout();
    // The arguments are x, y and level, while the name puts y first and pads both to two digits.
    // The name is printed although the rect has no pixels and the call fails.
    EXPECT_FALSE(renderer.WritePng(&empty, 3, 12, 2));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Writing seg-y12-x03-m2.png\n");
}

TEST_F(Segment, RenderPngComposesWholePictures)
{
    // PNG files hold red, green, blue; the writer is given blue, green, red.
    unsigned char base[] = { 50, 100, 200, 50, 100, 200 };
    ASSERT_EQ(mv_graphics_png_write(path("base.png").c_str(), base, 2, 1, 24), 1);
    // Both pixels are opaque. The first has green 0 and takes the text colour, the second has
    // green 255 and leaves the base. Red and blue are 0 in both, so the channel order of the
    // writer makes no difference here.
    unsigned char text[] = { 0, 0, 0, 255, 0, 255, 0, 255 };
    ASSERT_EQ(mv_graphics_png_write(path("text.png").c_str(), text, 2, 1, 32), 1);
    SKvLayer layers[3];
    layers[0].SetFile(path("base.png").c_str());
    layers[1].SetFile(path("text.png").c_str());
    layers[1].mixMode = SKvLayer::TEXT;
    layers[1].rgb.Set(10, 20, 30);
    layers[2].SetFile(path("relief.tga").c_str());
    CRenderSegment renderer;
    testing::internal::CaptureStdout();
    Tile::CDataRect *result = renderer.RenderPng(layers, 3);
    const std::string out = testing::internal::GetCapturedStdout();
    // The output is searched rather than compared whole, so other lines around the layer list do
    // no harm. The missing third picture is listed with 0 bits and then reported as unsupported.
    EXPECT_NE(out.find("Layers:3\n  Layer:0 Bits:24\n  Layer:1 Bits:32\n  Layer:2 Bits:0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("***** unsupported bits format:0\n"), std::string::npos);
    EXPECT_EQ(ImageTestUtil::Bytes(*result), (Bytes_t{ 10, 20, 30, 200, 100, 50 }));
    ImageTestUtil::Release(*result);
    delete result;
}
