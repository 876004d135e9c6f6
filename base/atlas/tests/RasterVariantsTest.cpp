// The raster image and the codec base in the atlas program's two sets: the same
// operations under their names, and the places where the sets differ.
#include "CGraflib.h"
#include "MemoryCodec.h"
#include "PictureImages.h"
#include "TileImages.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

template <class Rules>
struct RasterPicture : CMemoryCodec<Rules> {
    RasterPicture(int w, int h, unsigned bits, std::vector<unsigned char> bytes)
    {
        this->mWidth = w;
        this->mHeight = h;
        this->mBits = bits;
        this->mData = new unsigned char[bytes.size()];
        std::copy(bytes.begin(), bytes.end(), this->mData);
    }
    ~RasterPicture() override { delete[] this->mData; }
};

template <class T>
class RasterSets : public testing::Test
{
};
using RasterRuleSets = testing::Types<SGlobeRules, SZephRules, SKrvRules>;
TYPED_TEST_SUITE(RasterSets, RasterRuleSets);

// Detects a member mDebugLevel.
template <class T, class = void>
struct HasDebugLevel : std::false_type {
};
template <class T>
struct HasDebugLevel<T, std::void_t<decltype(std::declval<T &>().mDebugLevel)>> : std::true_type {
};

} // namespace

TYPED_TEST(RasterSets, OneImplementationServesEverySet)
{
    TraceRecorder::clear();
    RasterPicture<TypeParam> p(4, 4, 8, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 });
    ASSERT_NE(p.DownScaleFix2(2, 2), nullptr);
    // The tile set's reduction cuts the height into one box more and keeps the upper ones.
    constexpr bool tile = std::is_same_v<TypeParam, SKrvRules>;
    const std::vector<unsigned char> expected = tile ? std::vector<unsigned char>{ 1, 3, 6, 8 }
                                                     : std::vector<unsigned char>{ 3, 5, 11, 13 };
    EXPECT_EQ(std::vector<unsigned char>(p.mData, p.mData + 4), expected);
    p.Rotate90();
    EXPECT_EQ(p.mData[0], expected[1]);
    // Only the globe program's codecs trace, and only they carry a trace level.
    constexpr bool globe = std::is_same_v<TypeParam, SGlobeRules>;
    EXPECT_EQ(HasDebugLevel<CGraflibT<TypeParam>>::value, globe);
    EXPECT_TRUE(TraceRecorder::lines().empty());
}

TEST(RasterVariants, NamesOfTheAtlasSets)
{
    static_assert(std::is_same_v<Tile::CDataRect, CDataRectT<SKrvRules>>);
    static_assert(std::is_same_v<Tile::CGraflib, CGraflibT<SKrvRules>>);
    static_assert(std::is_same_v<ZEPH_CDataRect, CDataRectT<SZephRules>>);
    static_assert(!std::is_same_v<Tile::CDataRect, CDataRect>);
    static_assert(sizeof(ZEPH_CPixel32) == 4 && sizeof(ZEPH_CPixel24) == 3);
    // Tile code passes its own file object to the codecs.
    static_assert(std::is_convertible_v<Tile::CFileIO *, decltype(Tile::SFileReadInfo{}.mFile)>);
}

TEST(RasterVariants, PicturePixelReadsItsIntLittleEndian)
{
    ZEPH_CPixel32 picture;
    picture.Set(1, 2, 3, 4);
    EXPECT_EQ(picture.GetInt(), 0x04030201u);
    CPixel32 globe;
    globe.Set(1, 2, 3, 4);
    EXPECT_EQ(globe.GetInt(), 0x01020304u);
}
