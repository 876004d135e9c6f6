// The atlas program's RGBA picture format: layout, round trip, refused files and the crop
// to the opaque area.
#include "NLittleEndian.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads four bytes from offset `at` without a range check, so the caller must know that at + 4
// lies within the string.
int32_t Le32(const std::string &bytes, size_t at)
{
    return NLittleEndian::Get32(reinterpret_cast<const unsigned char *>(bytes.data()) + at);
}

// Overwrites four bytes in place and never lengthens the string; the field must already be there.
void PutLe32(std::string &bytes, size_t at, int32_t value)
{
    NLittleEndian::Put32(reinterpret_cast<unsigned char *>(&bytes[at]), value);
}

// A picture of w x h pixels whose colour is a smooth gradient and whose alpha is
// alphaAt(x, y).
template <class AlphaAt>
void Fill(ZEPH_CGraflibAlpha &picture, int w, int h, AlphaAt alphaAt)
{
    // Expects a picture that holds no pixels yet, since the mData pointer is overwritten without
    // freeing what it pointed to.
    picture.mWidth = w;
    picture.mHeight = h;
    picture.mBits = 32;
    picture.mData = new unsigned char[size_t(w) * h * 4];
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char *p = picture.mData + (size_t(y) * w + x) * 4;
            // The three formulas stay inside a byte: red runs from 40 to at most 189, green from
            // 60 to at most 179, blue from 200 down to at least 101. For w = 64 and x = 63, red is
            // 40 + 9450 / 64 = 187. Small steps between neighbours keep the JPEG loss low, which
            // the round trip relies on.
            p[0] = static_cast<unsigned char>(40 + 150 * x / w);
            p[1] = static_cast<unsigned char>(60 + 120 * y / h);
            p[2] = static_cast<unsigned char>(200 - 100 * (x + y) / (w + h));
            p[3] = alphaAt(x, y);
        }
    }
}

// Drops the alpha of a 32-bit picture.
void ToRgb(ZEPH_CGraflibAlpha &picture)
{
    // The colours must be taken out before the old pixels are freed. The new buffer then belongs
    // to the picture, and mBits has to change with it, because it tells the picture's methods how
    // many bytes a pixel takes.
    unsigned char *rgb = picture.Extract24Bit();
    delete[] picture.mData;
    picture.mData = rgb;
    picture.mBits = 24;
}

// Neighbouring pixels get very different alphas, so a lossy or smoothed alpha part would show up
// in the exact comparison. Each row is shifted by three: (0, 0) gives index 0 and alpha 0, (0, 1)
// gives index 3 and alpha 255, (1, 1) gives 4 % 4 = 0 and alpha 0 again.
unsigned char PatternAlpha(int x, int y)
{
    static const unsigned char kValues[4] = {0, 1, 128, 255};
    return kValues[(x + 3 * y) % 4];
}

class Ialpha : public testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    std::string Path(const char *name) const { return mDir.filePath(name).toStdString(); }
    void Save(const std::string &path, const std::string &bytes) const
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string Load(const std::string &path) const
    {
        // A file that can't be opened gives an empty string, so callers check the size before they
        // look at single bytes.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A valid file of a 16 x 8 picture.
    std::string ValidFile() const
    {
        ZEPH_CGraflibAlpha picture;
        Fill(picture, 16, 8, PatternAlpha);
        return picture.Encode();
    }

    QTemporaryDir mDir;
};

TEST_F(Ialpha, WriteLaysOutHeaderJpegAndGreyPngWithoutStrayFiles)
{
    // The listing of the working directory is compared after Write, to catch helper files left
    // there. The picture itself goes to the temporary folder and doesn't disturb the comparison.
    const QStringList before = QDir::current().entryList(QDir::Files);
    ZEPH_CGraflibAlpha picture;
    Fill(picture, 2, 1, [](int x, int) { return static_cast<unsigned char>(x ? 255 : 7); });
    const std::string path = Path("two.ialpha");
    ASSERT_TRUE(picture.Write(path.c_str()));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before);

    const std::string bytes = Load(path);
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(0, 4), "IALP");
    EXPECT_EQ(Le32(bytes, 4), 2);
    EXPECT_EQ(Le32(bytes, 8), 1);
    EXPECT_EQ(Le32(bytes, 12), 32);
    // The header takes 32 bytes: the magic, then width, height, bits, the length n of the colour
    // part, the length k of the alpha part and two zero fields. The colour part starts at 32 and
    // the alpha part at 32 + n.
    const int32_t n = Le32(bytes, 16);
    const int32_t k = Le32(bytes, 20);
    EXPECT_EQ(Le32(bytes, 24), 0);
    EXPECT_EQ(Le32(bytes, 28), 0);
    // These lower bounds keep the byte accesses below in range. A PNG has an 8-byte signature and
    // a 25-byte IHDR chunk, 33 bytes in all, before anything else, so offsets 24 and 25 exist once
    // k is above 33.
    ASSERT_GT(n, 4);
    ASSERT_GT(k, 33);
    EXPECT_EQ(bytes.size(), size_t(32 + n + k));

    const std::string jpeg = bytes.substr(32, size_t(n));
    // A JPEG stream starts with the marker FF D8 and ends with FF D9. Finding both at the edges of
    // the n bytes shows that the stored length fits the colour part exactly.
    EXPECT_EQ(uint8_t(jpeg[0]), 0xFF);
    EXPECT_EQ(uint8_t(jpeg[1]), 0xD8);
    EXPECT_EQ(uint8_t(jpeg[size_t(n) - 2]), 0xFF);
    EXPECT_EQ(uint8_t(jpeg[size_t(n) - 1]), 0xD9);
    const std::string png = bytes.substr(size_t(32 + n));
    // The PNG signature has a non-text byte before the letters, hence offset 1. The first chunk's
    // type follows 8 signature bytes and 4 length bytes, hence 12.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(int(uint8_t(png[24])), 8); // depth
    EXPECT_EQ(int(uint8_t(png[25])), 0); // grey
    // The last chunk has no data, so the file ends with its 4-byte type and a 4-byte checksum; the
    // type therefore starts 8 bytes before the end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

TEST_F(Ialpha, ColourPartHasQuality80)
{
    // The encoder's quantisation tables at quality 80 are the standard ones scaled to 40 %:
    // the luminance table's first entry 16 becomes 6.
    ZEPH_CGraflibAlpha picture;
    Fill(picture, 8, 8, PatternAlpha);
    const std::string bytes = picture.Encode();
    const std::string jpeg = bytes.substr(32, size_t(Le32(bytes, 16)));
    const size_t dqt = jpeg.find("\xFF\xDB");
    ASSERT_NE(dqt, std::string::npos);
    // Behind the 2 marker bytes come 2 length bytes and 1 byte for precision and table number, so
    // the first entry is at offset 5. At 40 % the 16 becomes 6.4, stored as 6.
    EXPECT_EQ(int(uint8_t(jpeg[dqt + 5])), 6);
}

TEST_F(Ialpha, PictureOfOtherDepthGivesSixteenBytes)
{
    ZEPH_CGraflibAlpha picture;
    picture.mWidth = 3;
    picture.mHeight = 2;
    picture.mBits = 24;
    // Three by two pixels of three bytes make 18, all set to zero.
    picture.mData = new unsigned char[18]();
    const std::string path = Path("rgb.ialpha");
    ASSERT_TRUE(picture.Write(path.c_str()));
    const std::string bytes = Load(path);
    // Without 32 bits Write still succeeds, but the file ends after the bits field: magic, width,
    // height and bits at 4 bytes each.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 4), "IALP");
    EXPECT_EQ(Le32(bytes, 12), 24);
}

TEST_F(Ialpha, WriteToUnwritablePlaceFails)
{
    ZEPH_CGraflibAlpha picture;
    Fill(picture, 4, 4, PatternAlpha);
    EXPECT_FALSE(picture.Write(Path("no/such/folder/x.ialpha").c_str()));
}

TEST_F(Ialpha, RoundTripKeepsAlphaExactlyAndColourClose)
{
    ZEPH_CGraflibAlpha written;
    Fill(written, 64, 48, PatternAlpha);
    const std::string path = Path("round.ialpha");
    ASSERT_TRUE(written.Write(path.c_str()));

    ZEPH_CGraflibAlpha read;
    ASSERT_TRUE(read.Read(path.c_str()));
    // Size and depth have to be right before the loop, which indexes both buffers by the written
    // picture's dimensions.
    ASSERT_EQ(read.mWidth, 64);
    ASSERT_EQ(read.mHeight, 48);
    ASSERT_EQ(read.mBits, 32u);
    ASSERT_NE(read.mData, nullptr);
    double squared = 0;
    for (int i = 0; i < 64 * 48; ++i) {
        ASSERT_EQ(read.mData[i * 4 + 3], written.mData[i * 4 + 3]) << "pixel " << i;
        for (int c = 0; c < 3; ++c) {
            const double d = double(read.mData[i * 4 + c]) - written.mData[i * 4 + c];
            squared += d * d;
        }
    }
    const double mse = squared / (64 * 48 * 3);
    // Equal pictures would divide by zero, so they get 99. The limit of 30 dB means a mean squared
    // error of about 65, an average deviation of roughly 8 steps out of 255.
    const double psnr = mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
    EXPECT_GT(psnr, 30.0);
}

// Gets a grey PNG of the wanted size from the encoder itself: a whole picture is encoded and
// everything up to the end of the colour part is cut off.
std::string GreyPngOf(int w, int h)
{
    ZEPH_CGraflibAlpha picture;
    Fill(picture, w, h, PatternAlpha);
    const std::string bytes = picture.Encode();
    return bytes.substr(size_t(32 + Le32(bytes, 16)));
}

// A 16 x 8 file whose alpha part is `png` instead of its own.
std::string WithAlphaPart(std::string bytes, const std::string &png)
{
    const size_t colourEnd = size_t(32 + Le32(bytes, 16));
    bytes.resize(colourEnd);
    bytes += png;
    // The stored length must match the new part. Otherwise Read could refuse the file for its
    // lengths and the case would no longer test the content of the alpha part.
    PutLe32(bytes, 20, int32_t(png.size()));
    return bytes;
}

// Goes through a file in a folder of its own, which is removed on return; the bytes are read into
// the result before that.
std::string RgbPngOf(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath("rgb.png");
    image.save(path, "PNG");
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `edit` is a plain function pointer, so the lambdas in the table can't capture anything. Each
// gets its own copy of the valid file.
struct SBrokenFile {
    const char *name;
    // Turns a valid 16 x 8 file into the broken one; null: no file at all.
    std::string (*edit)(std::string);
};

// Each edit aims at one fault and keeps the rest consistent. The alpha length is one byte too
// long, the smallest possible overrun; the two huge lengths would overflow a 32-bit sum. For the
// colour part of another size, the header and the alpha part both say 17 x 8, so the 16 x 8 JPEG
// alone disagrees. The names become test names and must stay distinct once other characters are
// replaced by underscores.
const SBrokenFile kBrokenFiles[] = {
    {"missing file", nullptr},
    {"magic IALX", [](std::string b) { b[3] = 'X'; return b; }},
    {"bits 24", [](std::string b) { PutLe32(b, 12, 24); return b; }},
    {"colour length past the end", [](std::string b) { PutLe32(b, 16, int32_t(b.size())); return b; }},
    {"alpha length past the end", [](std::string b) { PutLe32(b, 20, Le32(b, 20) + 1); return b; }},
    {"negative colour length", [](std::string b) { PutLe32(b, 16, -5); return b; }},
    {"huge lengths", [](std::string b) { PutLe32(b, 16, INT32_MAX); PutLe32(b, 20, INT32_MAX); return b; }},
    {"truncated header", [](std::string b) { return b.substr(0, 20); }},
    {"colour part is a PNG",
     [](std::string b) {
         // The same PNG serves as both parts. As an alpha part it is valid, so the refusal has to
         // come from the colour part. Both lengths are set anew because both parts were replaced.
         const std::string png = GreyPngOf(16, 8);
         std::string out = b.substr(0, 32) + png + png;
         PutLe32(out, 16, int32_t(png.size()));
         PutLe32(out, 20, int32_t(png.size()));
         return out;
     }},
    {"alpha part is a 24-bit PNG", [](std::string b) { return WithAlphaPart(b, RgbPngOf(16, 8)); }},
    {"alpha part of another size", [](std::string b) { return WithAlphaPart(b, GreyPngOf(16, 9)); }},
    {"colour part of another size than the header",
     [](std::string b) { PutLe32(b, 4, 17); return WithAlphaPart(b, GreyPngOf(17, 8)); }},
    {"width 0", [](std::string b) { PutLe32(b, 4, 0); return b; }},
    {"height 0", [](std::string b) { PutLe32(b, 8, 0); return b; }},
    {"negative width", [](std::string b) { PutLe32(b, 4, -16); return b; }},
    {"negative height", [](std::string b) { PutLe32(b, 8, -8); return b; }},
    {"width above 16384", [](std::string b) { PutLe32(b, 4, 16385); return b; }},
    {"height above 16384", [](std::string b) { PutLe32(b, 8, 16385); return b; }},
};

class IalphaBroken : public Ialpha, public testing::WithParamInterface<SBrokenFile>
{
};

TEST_P(IalphaBroken, ReadFailsAndLeavesNoPixels)
{
    const SBrokenFile &c = GetParam();
    const std::string path = Path("broken.ialpha");
    // Without an edit nothing is saved, so Read is given a path where no file exists.
    if (c.edit)
        Save(path, c.edit(ValidFile()));
    ZEPH_CGraflibAlpha picture;
    Fill(picture, 2, 2, PatternAlpha); // a previous picture must not survive a failed read
    EXPECT_FALSE(picture.Read(path.c_str()));
    EXPECT_EQ(picture.mData, nullptr);
    // The product is 0 as soon as one side is 0, so the test doesn't demand that both are reset.
    EXPECT_EQ(picture.mWidth * picture.mHeight, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, IalphaBroken, testing::ValuesIn(kBrokenFiles),
                         [](const testing::TestParamInfo<SBrokenFile> &info) {
                             std::string name;
                             // gtest allows letters, digits and underscores in these names, so
                             // "magic IALX" becomes "magic_IALX". The cast matters because isalnum
                             // must not be given a negative value.
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Counterpart to the broken cases: if the unedited file were refused too, their failures would say
// nothing about the edits.
TEST_F(Ialpha, ValidFileOfTheBrokenTableReads)
{
    const std::string path = Path("valid.ialpha");
    Save(path, ValidFile());
    ZEPH_CGraflibAlpha picture;
    EXPECT_TRUE(picture.Read(path.c_str()));
}

struct SCrop {
    const char *name;
    int width, height;
    // Positions as x, y that get alpha 200; the other pixels keep alpha 0.
    std::vector<std::pair<int, int>> opaque;
    bool rgb;
    int resultWidth, resultHeight;
    // Top left corner of the kept area in the original picture. For opaque pixels (3, 4), (8, 2)
    // and (5, 6), x runs from 3 to 8 and y from 2 to 6, so the result is 6 x 5, taken from (3, 2).
    // With no opaque pixel, or without an alpha channel, the picture keeps its size and the corner
    // is 0, 0.
    int fromX, fromY;
};

class IalphaCrop : public testing::TestWithParam<SCrop>
{
};

TEST_P(IalphaCrop, RemoveAlphaBorder)
{
    const SCrop &c = GetParam();
    ZEPH_CGraflibAlpha picture;
    Fill(picture, c.width, c.height, [](int, int) { return static_cast<unsigned char>(0); });
    for (const auto &xy : c.opaque)
        picture.mData[(size_t(xy.second) * c.width + xy.first) * 4 + 3] = 200;
    // Comes after the alphas are set, since a 24-bit picture has no fourth byte to put them in.
    if (c.rgb)
        ToRgb(picture);
    // Keeps the pixels from before the crop, because RemoveAlphaBorder changes the picture itself.
    ZEPH_CGraflibAlpha *original = picture.Clone();

    picture.RemoveAlphaBorder();
    ASSERT_EQ(picture.mWidth, c.resultWidth);
    ASSERT_EQ(picture.mHeight, c.resultHeight);
    ASSERT_EQ(picture.mBits, original->mBits);
    const int bpp = int(original->mBits / 8);
    // Compares result pixel (x, y) with original pixel (fromX + x, fromY + y), each with its own
    // row width. In the case "border of one pixel", result (0, 0) is compared with the original at
    // pixel index 1 * 5 + 1 = 6. The colours are compared too, so a crop of the right size from
    // the wrong place fails.
    for (int y = 0; y < c.resultHeight; ++y)
        for (int x = 0; x < c.resultWidth; ++x)
            ASSERT_EQ(0, std::memcmp(picture.mData + (size_t(y) * c.resultWidth + x) * bpp,
                                     original->mData + (size_t(c.fromY + y) * c.width + c.fromX + x) * bpp, size_t(bpp)))
                << x << "," << y;
    delete original;
}

// The opaque pixels listed span the extent that is kept, first and last column and row
// included.
INSTANTIATE_TEST_SUITE_P(Cases, IalphaCrop,
                         testing::Values(SCrop{"fully opaque", 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}},
                                               false, 3, 2, 0, 0},
                                         SCrop{"no border", 4, 4, {{0, 0}, {3, 3}}, false, 4, 4, 0, 0},
                                         SCrop{"border of one pixel", 5, 4, {{1, 1}, {3, 2}}, false, 3, 2, 1, 1},
                                         SCrop{"border of several pixels", 12, 9, {{3, 4}, {8, 2}, {5, 6}}, false, 6,
                                               5, 3, 2},
                                         SCrop{"diagonal", 4, 4, {{1, 1}, {2, 2}}, false, 2, 2, 1, 1},
                                         SCrop{"single corner pixel", 4, 4, {{3, 3}}, false, 1, 1, 3, 3},
                                         SCrop{"fully transparent", 4, 4, {}, false, 4, 4, 0, 0},
                                         SCrop{"rgb", 4, 4, {{1, 1}, {2, 2}}, true, 4, 4, 0, 0},
                                         SCrop{"wide strip", 40000, 2, {{35000, 0}, {35010, 1}}, false, 11, 2,
                                               35000, 0}),
                         [](const testing::TestParamInfo<SCrop> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(Ialpha, ExtractAndCloneCopyTheChannels)
{
    ZEPH_CGraflibAlpha picture;
    Fill(picture, 3, 2, PatternAlpha);
    std::unique_ptr<unsigned char[]> rgb(picture.Extract24Bit());
    std::unique_ptr<unsigned char[]> alpha(picture.Extract8Bit());
    std::unique_ptr<ZEPH_CGraflibAlpha> clone(picture.Clone());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(0, std::memcmp(rgb.get() + i * 3, picture.mData + i * 4, 3));
        EXPECT_EQ(alpha[size_t(i)], picture.mData[i * 4 + 3]);
    }
    // The clone must have a buffer of its own; with a shared one, the comparison after it would
    // hold trivially. The 24 bytes are 6 pixels of 4.
    ASSERT_NE(clone->mData, picture.mData);
    EXPECT_EQ(0, std::memcmp(clone->mData, picture.mData, 24));
    ToRgb(picture);
    // Once the picture is down to 24 bits there is no alpha to extract, and the answer is null.
    EXPECT_EQ(picture.Extract8Bit(), nullptr);
}

TEST_F(Ialpha, MapThumbnailLosesItsTransparentMargin)
{
    // A map-like picture: land and water with a transparent margin of 20 pixels left and
    // right and 12 above and below.
    ZEPH_CGraflibAlpha map;
    // Opaque columns run from 20 to 235 and rows from 12 to 179, which gives the 216 x 168
    // expected below.
    Fill(map, 256, 192, [](int x, int y) {
        return static_cast<unsigned char>(x >= 20 && x < 236 && y >= 12 && y < 180 ? 255 : 0);
    });
    const std::string path = Path("T_1.ialpha");
    ASSERT_TRUE(map.Write(path.c_str()));
    // The crop works on the picture read back from the file, so it depends on the alpha edge
    // having survived the file format exactly.
    ZEPH_CGraflibAlpha thumbnail;
    ASSERT_TRUE(thumbnail.Read(path.c_str()));
    thumbnail.RemoveAlphaBorder();
    EXPECT_EQ(thumbnail.mWidth, 216);
    EXPECT_EQ(thumbnail.mHeight, 168);

    // QImage uses the given pixels without copying them, so the thumbnail must live and stay
    // unchanged until the image is saved. The row length is passed explicitly as 4 bytes a pixel.
    QImage image(thumbnail.mData, thumbnail.mWidth, thumbnail.mHeight, thumbnail.mWidth * 4,
                 QImage::Format_RGBA8888);
    const QString png = mDir.filePath("thumbnail.png");
    ASSERT_TRUE(image.save(png, "PNG"));
    QImage saved(png);
    ASSERT_EQ(saved.size(), QSize(216, 168));
    // The last column is 216 - 1 and the last row 168 - 1. Opaque corners show that no transparent
    // margin is left and that the saved PNG kept its alpha.
    for (const QPoint corner : {QPoint(0, 0), QPoint(215, 0), QPoint(0, 167), QPoint(215, 167)})
        EXPECT_EQ(qAlpha(saved.pixel(corner)), 255);
}

} // namespace
