// WebP tile records: uniform records byte for byte, lossy bitstreams, offsets, append
// mode, the error record and damaged records.
#include "CGraflibWebp.h"
#include "ImageTestUtil.h"
#include "NLittleEndian.h"

#include <QTemporaryDir>

#include <webp/decode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes_t = std::vector<unsigned char>;
using Tile::CGraflibWebp;

namespace {

// A codec whose picture buffer the test owns.
struct Webp : CGraflibWebp {
    // Frees the buffer whether Set or Read put it there, so both must allocate it with new[].
    ~Webp() override { delete[] mData; }
    void Set(int w, int h, unsigned bits, const Bytes_t &bytes)
    {
        // The old buffer goes first, so one codec can take several pictures in turn.
        delete[] mData;
        ImageTestUtil::Fill(*this, w, h, bits, bytes);
    }
};

class WebpRecord : public testing::Test
{
protected:
    void SetUp() override { Tile::CGraflib::ClearError(); }

    std::string path(const std::string &name) const { return mDir.path().toStdString() + "/" + name; }
    // A file that cannot be opened gives an empty vector.
    static Bytes_t load(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        return Bytes_t(std::istreambuf_iterator<char>(in), {});
    }
    static void save(const std::string &file, const Bytes_t &bytes)
    {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    }
    // Writes a picture through the codec's whole-picture writer and returns the record.
    Bytes_t record(int w, int h, unsigned bits, const Bytes_t &pixels, const std::string &name = "t.webp")
    {
        Webp writer;
        writer.Set(w, h, bits, pixels);
        EXPECT_TRUE(writer.Write(path(name).c_str(), false, nullptr));
        return load(path(name));
    }

    QTemporaryDir mDir;
};

// A colour value is (x + y * (c + 1)) / 2, and alpha is 255. The largest picture here, 64 by 48,
// peaks at (63 + 47 * 3) / 2 = 102, so no value wraps; a wrap would add hard edges that lossy
// coding spreads.
Bytes_t Gradient(int w, int h, int channels)
{
    Bytes_t p(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                p[(size_t(y) * w + x) * channels + c] = static_cast<unsigned char>(c == 3 ? 255 : (x + y * (c + 1)) / 2);
    return p;
}

// b must be at least as long as a; an empty a gives 0 instead of a division by zero.
double MeanAbsoluteError(const Bytes_t &a, const Bytes_t &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return a.empty() ? 0 : sum / a.size();
}

} // namespace

TEST_F(WebpRecord, UniformPicturesAreStoredAsTheirValue)
{
    const Bytes_t zeros = record(256, 256, 32, Bytes_t(256 * 256 * 4, 0));
    // Layout: W, P, 1 for a uniform picture, the depth, width and height as little-endian 32-bit
    // numbers (0, 1, 0, 0 is 256), then one pixel. The 262144 bytes of the picture shrink to 12 +
    // 4 = 16.
    EXPECT_EQ(zeros, (Bytes_t{ 'W', 'P', 1, 32, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 }));
    Webp reader;
    ASSERT_TRUE(reader.Read(path("t.webp").c_str(), nullptr));
    ASSERT_NE(reader.mData, nullptr);
    EXPECT_EQ(reader.mWidth, 256);
    EXPECT_EQ(reader.mHeight, 256);
    EXPECT_EQ(reader.mBits, 32u);
    EXPECT_EQ(ImageTestUtil::Bytes(reader), Bytes_t(256 * 256 * 4, 0));

    struct Case {
        unsigned bits;
        Bytes_t value;
        size_t size;
    };
    // The size is 12 header bytes plus one pixel: 15 for 24 bits, 13 for 8.
    for (const Case &c : { Case{ 24, { 1, 2, 3 }, 15 }, Case{ 8, { 7 }, 13 } }) {
        Bytes_t pixels;
        for (int i = 0; i < 6; ++i)
            pixels.insert(pixels.end(), c.value.begin(), c.value.end());
        const Bytes_t r = record(3, 2, c.bits, pixels);
        ASSERT_EQ(r.size(), c.size) << c.bits;
        EXPECT_EQ(Bytes_t(r.begin() + 12, r.end()), c.value);
        Webp back;
        ASSERT_TRUE(back.Read(path("t.webp").c_str(), nullptr));
        EXPECT_EQ(ImageTestUtil::Bytes(back), pixels) << c.bits;
    }
}

TEST_F(WebpRecord, OtherPicturesHoldALossyBitstream)
{
    const Bytes_t pixels = Gradient(64, 48, 4);
    const Bytes_t r = record(64, 48, 32, pixels);
    ASSERT_GT(r.size(), 8u);
    EXPECT_EQ(Bytes_t(r.begin(), r.begin() + 4), (Bytes_t{ 'W', 'P', 0, 32 }));
    // In this form byte 2 is 0, and bytes 4 to 7 hold the length of the bitstream that starts at 8
    // and fills the rest of the file.
    const int32_t n = NLittleEndian::Get32(r.data() + 4);
    ASSERT_EQ(r.size(), size_t(n) + 8);
    int w = 0, h = 0;
    // libwebp itself reads the stream header, so the record is checked independently of the
    // codec's own reader.
    EXPECT_TRUE(WebPGetInfo(r.data() + 8, size_t(n), &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);

    Webp back;
    ASSERT_TRUE(back.Read(path("t.webp").c_str(), nullptr));
    ASSERT_NE(back.mData, nullptr);
    EXPECT_EQ(back.mBits, 32u);
    // Quality 75 keeps a smooth gradient within a few levels on average.
    EXPECT_LT(MeanAbsoluteError(ImageTestUtil::Bytes(back), pixels), 3.0);
}

TEST_F(WebpRecord, GreyPicturesTravelInTheRedChannel)
{
    Bytes_t grey(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            grey[y * 64 + x] = x < 32 ? 10 : 200;
    record(64, 64, 8, grey);
    Webp back;
    ASSERT_TRUE(back.Read(path("t.webp").c_str(), nullptr));
    ASSERT_EQ(back.mBits, 8u);
    ASSERT_NE(back.mData, nullptr);
    for (int y = 0; y < 64; ++y) {
        // Columns 4 and 60 lie well away from the step at column 32, where lossy coding blurs the
        // two values.
        EXPECT_NEAR(back.mData[y * 64 + 4], 10, 12) << y;
        EXPECT_NEAR(back.mData[y * 64 + 60], 200, 12) << y;
    }
}

TEST_F(WebpRecord, ReadsAtAnOffsetAndAppendsRecords)
{
    const Bytes_t first = record(2, 2, 24, Bytes_t(12, 9), "a.webp");
    // The filler bytes are no record header, so a read that ignored the offset would not find the
    // tile.
    Bytes_t padded(1000, 0xAB);
    padded.insert(padded.end(), first.begin(), first.end());
    save(path("padded"), padded);
    Webp reader;
    Tile::SFileReadInfo info;
    info.mFilePosition = 1000;
    ASSERT_TRUE(reader.Read(path("padded").c_str(), &info));
    EXPECT_EQ(ImageTestUtil::Bytes(reader), Bytes_t(12, 9));

    // Two tiles written in append mode into one data file, each read from its offset.
    const std::string data = path("tiles.dat");
    const Bytes_t gradient = Gradient(32, 32, 4);
    Webp writer;
    writer.SetAppendMode(true);
    writer.Set(4, 4, 32, Bytes_t(64, 0));
    ASSERT_TRUE(writer.Write(data.c_str(), false, nullptr));
    // Taken between the two writes: the uniform 4 by 4 tile needs 16 bytes, so the second record
    // starts at offset 16.
    const int second = int(load(data).size());
    writer.Set(32, 32, 32, gradient);
    ASSERT_TRUE(writer.Write(data.c_str(), false, nullptr));

    Webp a, b;
    info.mFilePosition = 0;
    ASSERT_TRUE(a.Read(data.c_str(), &info));
    EXPECT_EQ(ImageTestUtil::Bytes(a), Bytes_t(64, 0));
    info.mFilePosition = unsigned(second);
    ASSERT_TRUE(b.Read(data.c_str(), &info));
    EXPECT_EQ(b.mWidth, 32);
    EXPECT_LT(MeanAbsoluteError(ImageTestUtil::Bytes(b), gradient), 3.0);
}

TEST_F(WebpRecord, RowModeMatchesTheWholeRecord)
{
    const Bytes_t pixels = Gradient(16, 8, 3);
    Webp writer;
    // Size and depth must be set before OpenWriteLine. A row is then 16 * 3 = 48 bytes, and the
    // ninth call of WriteLine is refused.
    writer.mWidth = 16;
    writer.mHeight = 8;
    writer.mBits = 24;
    ASSERT_TRUE(writer.OpenWriteLine(path("rows.webp").c_str()));
    for (int y = 0; y < 8; ++y)
        ASSERT_TRUE(writer.WriteLine(pixels.data() + y * 48));
    EXPECT_FALSE(writer.WriteLine(pixels.data()));
    writer.CloseWriteLine();
    // The file is compared after CloseWriteLine, which completes it. The bytes agree because both
    // ways encode the same pixels.
    EXPECT_EQ(load(path("rows.webp")), record(16, 8, 24, pixels));

    Webp reader;
    ASSERT_TRUE(reader.OpenReadLine(path("rows.webp").c_str()));
    EXPECT_EQ(reader.mBits, 24u);
    Bytes_t row(48), rows;
    for (int y = 0; y < 8; ++y) {
        ASSERT_TRUE(reader.ReadLine(row.data()));
        rows.insert(rows.end(), row.begin(), row.end());
    }
    EXPECT_FALSE(reader.ReadLine(row.data()));
    reader.CloseReadLine();
    Webp whole;
    ASSERT_TRUE(whole.Read(path("rows.webp").c_str(), nullptr));
    // Compared with the decoded picture and not with the input, since the coding is lossy.
    EXPECT_EQ(rows, ImageTestUtil::Bytes(whole));
}

namespace {

struct ErrorCase {
    const char *name;
    Bytes_t record; // written to the file before reading; empty: no file
    // True even for damaged records, as long as the file can be opened; mData then stays null, so
    // a caller has to look at both.
    bool readResult;
    EGraflibError code;
    const char *function;
};

class WebpReadErrors : public WebpRecord, public testing::WithParamInterface<ErrorCase>
{
};

// Takes sizes without checking them, so a case can ask for zero, negative or huge ones. Four value
// bytes are present at every depth.
Bytes_t Uniform(int32_t w, int32_t h, unsigned bits)
{
    Bytes_t r = { 'W', 'P', 1, static_cast<unsigned char>(bits), 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4 };
    NLittleEndian::Put32(r.data() + 4, w);
    NLittleEndian::Put32(r.data() + 8, h);
    return r;
}

// n is the length the header claims, and present is the number of filler bytes that follow; some
// cases make them disagree to imitate damage.
Bytes_t Stream(unsigned bits, int32_t n, size_t present)
{
    Bytes_t r = { 'W', 'P', 0, static_cast<unsigned char>(bits), 0, 0, 0, 0 };
    NLittleEndian::Put32(r.data() + 4, n);
    r.resize(8 + present, 0x5A);
    return r;
}

} // namespace

TEST_P(WebpReadErrors, GiveNoPixelsAndSayWhy)
{
    const ErrorCase &c = GetParam();
    const std::string file = path("bad.webp");
    if (!c.record.empty())
        save(file, c.record);
    Webp reader;
    EXPECT_EQ(reader.Read(file.c_str(), nullptr), c.readResult);
    EXPECT_EQ(reader.mData, nullptr);
    const SGraflibError &e = Tile::CGraflib::LastError();
    EXPECT_EQ(e.mCode, c.code);
    if (c.code != GRAFLIB_NO_ERROR) {
        EXPECT_EQ(e.mFunction, c.function);
    }
    // An error from OpenReadLine leaves the file name empty, unlike one from OpenWriteLine, which
    // stores the path.
    if (std::string(c.function) == "OpenReadLine") {
        EXPECT_EQ(e.mFile, "");
    }
}

// Undecodable has a matching length of 20, so the header passes and the decoder gives up, which
// leaves no error code; LengthBeyondTheFile claims 100000 bytes with 20 present and is refused.
// UniformTooLarge would need 100000 * 100000 * 4 bytes, more than 32 bits can count. WebP allows
// at most 16383 pixels per side, so 16384 by 1 is one too many. UniformCutShort ends inside the
// width, while HeaderCutShort lacks even the kind and depth and records nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebpReadErrors,
    testing::Values(
        ErrorCase{ "StreamOf16Bits", Stream(16, 4, 4), true, GRAFLIB_UNSUPPORTED, "OpenReadLine" },
        ErrorCase{ "UniformOf16Bits", Uniform(2, 2, 16), true, GRAFLIB_UNSUPPORTED, "ReadEmptyData" },
        ErrorCase{ "MissingFile", {}, false, GRAFLIB_NO_ERROR, "" },
        ErrorCase{ "Undecodable", Stream(32, 20, 20), true, GRAFLIB_NO_ERROR, "" },
        ErrorCase{ "LengthBeyondTheFile", Stream(32, 100000, 20), true, GRAFLIB_UNSUPPORTED, "OpenReadLine" },
        ErrorCase{ "NegativeLength", Stream(24, -5, 20), true, GRAFLIB_UNSUPPORTED, "OpenReadLine" },
        ErrorCase{ "UniformTooLarge", Uniform(100000, 100000, 32), true, GRAFLIB_UNSUPPORTED, "ReadEmptyData" },
        ErrorCase{ "UniformOfSizeZero", Uniform(0, 256, 32), true, GRAFLIB_UNSUPPORTED, "ReadEmptyData" },
        ErrorCase{ "UniformNegative", Uniform(-1, 256, 32), true, GRAFLIB_UNSUPPORTED, "ReadEmptyData" },
        ErrorCase{ "UniformBeyondWebpLimit", Uniform(16384, 1, 8), true, GRAFLIB_UNSUPPORTED, "ReadEmptyData" },
        ErrorCase{ "UniformCutShort", Bytes_t{ 'W', 'P', 1, 32, 0, 1 }, true, GRAFLIB_UNSUPPORTED, "ReadEmptyData" },
        ErrorCase{ "HeaderCutShort", Bytes_t{ 'W', 'P' }, true, GRAFLIB_NO_ERROR, "" }),
    [](const testing::TestParamInfo<ErrorCase> &i) { return std::string(i.param.name); });

TEST_F(WebpRecord, WriteErrorsAreRecorded)
{
    const std::string missing = path("no/such/folder/t.webp");
    Webp writer;
    writer.Set(2, 2, 32, Bytes_t(16, 1));
    EXPECT_FALSE(writer.OpenWriteLine(missing.c_str()));
    EXPECT_EQ(Tile::CGraflib::LastError().mCode, GRAFLIB_CANNOT_WRITE);
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "OpenWriteLine");
    EXPECT_EQ(Tile::CGraflib::LastError().mFile, missing);
    EXPECT_FALSE(writer.Write(missing.c_str(), false, nullptr));

    // 16 bits has no record form: the header goes out with length 0.
    writer.Set(2, 2, 16, Bytes_t(8, 1));
    // Write still returns true, so the failure shows only in the error record, which names
    // CloseWriteLine even for a whole picture.
    ASSERT_TRUE(writer.Write(path("w16").c_str(), false, nullptr));
    EXPECT_EQ(Tile::CGraflib::LastError().mCode, GRAFLIB_UNSUPPORTED);
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "CloseWriteLine");
    EXPECT_EQ(load(path("w16")), (Bytes_t{ 'W', 'P', 0, 16, 0, 0, 0, 0 }));
    EXPECT_FALSE(writer.TestDataEqual());
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "TestDataEqual");
}

TEST_F(WebpRecord, GreyAndColourConversions)
{
    Webp codec;
    codec.Set(2, 1, 8, { 10, 20 });
    // Grey goes into red and the other two channels become 0; the way back takes red alone, so 1,
    // 2, 3 gives 1. No weighting happens, and grey survives both steps unchanged. The caller owns
    // each returned array.
    std::unique_ptr<unsigned char[]> rgb(codec.Convert8BitTo24(codec.mData));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(Bytes_t(rgb.get(), rgb.get() + 6), (Bytes_t{ 10, 0, 0, 20, 0, 0 }));
    const unsigned char colour[] = { 1, 2, 3, 4, 5, 6 };
    std::unique_ptr<unsigned char[]> grey(codec.Convert24BitTo8(colour));
    EXPECT_EQ(Bytes_t(grey.get(), grey.get() + 2), (Bytes_t{ 1, 4 }));
    // The conversion from grey expects a depth of 8 and gives null for 24.
    codec.mBits = 24;
    EXPECT_EQ(codec.Convert8BitTo24(codec.mData), nullptr);
}
