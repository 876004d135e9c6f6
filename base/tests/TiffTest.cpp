/*
 * These tests run the TIFF codec against files that libtiff itself writes, and check the codec's
 * output by reading it back with libtiff and with a second codec. Pictures start as byte patterns,
 * go to disk through WriteTiff, and come back through whole-picture reads, row-by-row reads or a
 * record inside a larger cache file. The fixtures share a temporary folder, so a picture has to be
 * written there before a codec can open it. The remaining tests cover refusals: unsupported
 * depths, missing paths, oversized pictures and damaged cache records, with checks on what the
 * codec still holds afterwards.
 */
#include "CGraflibTiff.h"
#include "TraceRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {

// A picture as the tests write it with libtiff itself.
struct TiffLayout {
    int width;
    int height;
    uint16_t samplesPerPixel;
    uint16_t bitsPerSample;
    uint16_t photometric;
    bool bigEndian;
};

int64_t RowBytesOf(const TiffLayout &s)
{
    // Adding 7 before dividing rounds up to whole bytes: 10 pixels of one bit give (10 + 7) / 8 =
    // 2. The product is computed in 64 bits so that a large width cannot overflow an int.
    return (int64_t(s.width) * s.samplesPerPixel * s.bitsPerSample + 7) / 8;
}

// Distinct bytes, so that rows or samples that trade places show.
Bytes Pattern(size_t n, unsigned seed = 7)
{
    Bytes b(n);
    // 37 is odd, so values repeat only after 256 bytes. Longer patterns are therefore not free of
    // duplicates, but neighbouring rows still differ. Another seed shifts the whole sequence.
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(seed + i * 37);
    return b;
}

// Needs at least RowBytesOf(s) * height bytes in pixels, since rows are cut out by offset without
// a bounds check.
bool WriteTiff(const std::string &path, const TiffLayout &s, const Bytes &pixels)
{
    // The mode letter fixes the byte order of the new file: "b" gives big-endian (MM), "l"
    // little-endian (II), whatever the host uses.
    TIFF *tiff = TIFFOpen(path.c_str(), s.bigEndian ? "wb" : "wl");
    if (!tiff)
        return false;
    // TIFFSetField is variadic, so the compiler converts nothing to the type libtiff expects. The
    // casts keep the argument types right.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(s.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(s.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, s.samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, s.bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(1));
    // RGB accounts for three samples, so a fourth has to be declared as an extra one. Here it is
    // marked as premultiplied alpha.
    if (s.samplesPerPixel == 4) {
        const uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra);
    }
    const int64_t row = RowBytesOf(s);
    bool ok = true;
    for (int y = 0; y < s.height && ok; ++y) {
        // libtiff takes a non-const row buffer, so it gets a copy and the caller's pixels stay fit
        // for the later comparison.
        Bytes copy(pixels.begin() + row * y, pixels.begin() + row * (y + 1));
        ok = TIFFWriteScanline(tiff, copy.data(), uint32_t(y), 0) == 1;
    }
    // Closing also happens after a failed row, so the handle is released on both outcomes.
    TIFFClose(tiff);
    return ok;
}

Bytes ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

// The codec owns no pixels: the test frees what Read handed over.
struct Codec : CGraflibTiff {
    // Runs before the base destructor. Tests that set mData themselves must use new[] to match
    // this delete[].
    ~Codec() override { delete[] mData; }
    Bytes Pixels() const
    {
        // mBits counts the bits of a whole pixel, not of a sample, so no sample count appears
        // here. Rows are padded to whole bytes before multiplying by the height.
        const size_t n = size_t((int64_t(mWidth) * mBits + 7) / 8) * size_t(mHeight);
        return mData ? Bytes(mData, mData + n) : Bytes();
    }
};

// Zero stands for a tag that was not found, and for a file that could not be opened, so a failed
// read shows up as mismatches in the expectations.
struct TagValues {
    uint16_t bitsPerSample = 0, samplesPerPixel = 0, photometric = 0, compression = 0, fillOrder = 0,
             orientation = 0, planar = 0, resolutionUnit = 0;
    uint32_t rowsPerStrip = 0;
    int64_t scanlineSize = 0;
};

TagValues ReadTags(const std::string &path)
{
    TagValues t;
    TIFF *tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return t;
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &t.bitsPerSample);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &t.samplesPerPixel);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &t.photometric);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &t.compression);
    TIFFGetField(tiff, TIFFTAG_FILLORDER, &t.fillOrder);
    TIFFGetField(tiff, TIFFTAG_ORIENTATION, &t.orientation);
    TIFFGetField(tiff, TIFFTAG_PLANARCONFIG, &t.planar);
    TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &t.resolutionUnit);
    TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &t.rowsPerStrip);
    t.scanlineSize = TIFFScanlineSize64(tiff);
    TIFFClose(tiff);
    return t;
}

class TiffFiles : public testing::Test
{
protected:
    std::string Path(const std::string &name) const { return (mDir.path() + "/").toStdString() + name; }

    QTemporaryDir mDir;
};

// --- reading and writing whole pictures -------------------------------------------------

struct DepthCase {
    const char *name;
    TiffLayout layout;
    // Samples times bits per sample: 3 * 8 = 24 for RGB, 1 * 16 = 16 for deep grey.
    unsigned bits;        // mBits after reading
    int64_t rowBytes;     // bytes of one row
    uint16_t photometric; // as written back by the codec
};

// GoogleTest finds this by argument lookup and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const DepthCase &c, std::ostream *os)
{
    *os << c.name;
}

class TiffDepths : public TiffFiles, public testing::WithParamInterface<DepthCase>
{
};

// Widths are small and mostly odd so that row rounding matters. In bilevel10 a row has 10 used
// bits in 2 bytes, and the 6 padding bits are compared as well.
const DepthCase kDepths[] = {
    {"rgb_ii", {3, 2, 3, 8, PHOTOMETRIC_RGB, false}, 24, 9, PHOTOMETRIC_RGB},
    {"rgb_mm", {3, 2, 3, 8, PHOTOMETRIC_RGB, true}, 24, 9, PHOTOMETRIC_RGB},
    {"grey8", {5, 3, 1, 8, PHOTOMETRIC_MINISBLACK, false}, 8, 5, PHOTOMETRIC_MINISBLACK},
    {"rgba32", {4, 2, 4, 8, PHOTOMETRIC_RGB, false}, 32, 16, PHOTOMETRIC_RGB},
    {"bilevel10", {10, 3, 1, 1, PHOTOMETRIC_MINISBLACK, false}, 1, 2, PHOTOMETRIC_MINISBLACK},
    {"grey16", {3, 2, 1, 16, PHOTOMETRIC_MINISBLACK, false}, 16, 6, PHOTOMETRIC_MINISBLACK},
};

TEST_P(TiffDepths, ReadsRowsAsStoredAndWritesTheFixedTags)
{
    const DepthCase &c = GetParam();
    const Bytes pixels = Pattern(size_t(RowBytesOf(c.layout) * c.layout.height));
    ASSERT_TRUE(WriteTiff(Path("in.tif"), c.layout, pixels));

    Codec codec;
    ASSERT_TRUE(codec.Read(Path("in.tif").c_str(), nullptr));
    EXPECT_EQ(codec.mWidth, c.layout.width);
    EXPECT_EQ(codec.mHeight, c.layout.height);
    EXPECT_EQ(codec.mBits, c.bits);
    EXPECT_EQ(codec.mScanlineSize, c.rowBytes);
    EXPECT_EQ(codec.Pixels(), pixels);

    // Write gets no pixels as an argument: it works from the size, depth and data that Read left
    // in the same codec.
    ASSERT_TRUE(codec.Write(Path("out.tif").c_str(), nullptr));
    const TagValues t = ReadTags(Path("out.tif"));
    EXPECT_EQ(t.bitsPerSample * t.samplesPerPixel, c.bits);
    // Depths of 24 and 32 split into 3 and 4 samples of 8 bits. The others stay a single sample,
    // so 16 means one 16-bit sample and not two of 8.
    EXPECT_EQ(t.samplesPerPixel, c.bits == 24 ? 3 : c.bits == 32 ? 4 : 1);
    EXPECT_EQ(t.photometric, c.photometric);
    EXPECT_EQ(t.compression, COMPRESSION_LZW);
    EXPECT_EQ(t.rowsPerStrip, 1u);
    EXPECT_EQ(t.fillOrder, FILLORDER_LSB2MSB);
    EXPECT_EQ(t.orientation, ORIENTATION_TOPLEFT);
    EXPECT_EQ(t.planar, PLANARCONFIG_CONTIG);
    EXPECT_EQ(t.resolutionUnit, RESUNIT_INCH);
    EXPECT_EQ(t.scanlineSize, c.rowBytes);

    Codec again;
    // Comparing pixels once more shows that compression and the changed fill order affect how the
    // file is stored, not what a reader gets.
    ASSERT_TRUE(again.Read(Path("out.tif").c_str(), nullptr));
    EXPECT_EQ(again.Pixels(), pixels);
}

TEST_P(TiffDepths, RowModeGivesTheBytesOfRead)
{
    const DepthCase &c = GetParam();
    const Bytes pixels = Pattern(size_t(RowBytesOf(c.layout) * c.layout.height), 11);
    ASSERT_TRUE(WriteTiff(Path("rows.tif"), c.layout, pixels));

    Codec codec;
    ASSERT_TRUE(codec.OpenReadLine(Path("rows.tif").c_str()));
    // The caller owns the row buffer, and ReadLine fills one row per call, in order from the top.
    Bytes rows(size_t(c.rowBytes * c.layout.height));
    for (int y = 0; y < codec.mHeight; ++y)
        ASSERT_TRUE(codec.ReadLine(rows.data() + c.rowBytes * y)) << y;
    // The refused call is handed the start of the buffer on purpose: had it written anything
    // there, the comparison below would find row 0 changed.
    EXPECT_FALSE(codec.ReadLine(rows.data())) << "a row past the last one";
    codec.CloseReadLine();
    EXPECT_EQ(rows, pixels);

    // Row writing produces the same file as Write: read it back.
    Codec writer;
    // Row writing has no picture in memory to take its format from, so size and depth must be set
    // before OpenWriteLine. mData is not filled here.
    writer.mWidth = c.layout.width;
    writer.mHeight = c.layout.height;
    writer.mBits = c.bits;
    ASSERT_TRUE(writer.OpenWriteLine(Path("rows_out.tif").c_str()));
    for (int y = 0; y < writer.mHeight; ++y)
        ASSERT_TRUE(writer.WriteLine(rows.data() + c.rowBytes * y));
    EXPECT_FALSE(writer.WriteLine(rows.data())) << "a row past the last one";
    // The row file is closed before the second codec opens it, so that the check sees a finished
    // file.
    writer.CloseWriteLine();
    Codec check;
    ASSERT_TRUE(check.Read(Path("rows_out.tif").c_str(), nullptr));
    EXPECT_EQ(check.Pixels(), pixels);
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Depths, TiffDepths, testing::ValuesIn(kDepths),
                         [](const testing::TestParamInfo<DepthCase> &info) { return info.param.name; });

TEST_F(TiffFiles, WriterRefusesDepthsWithoutATiffForm)
{
    Codec codec;
    codec.mWidth = 4;
    codec.mHeight = 2;
    codec.mBits = 4;
    // Two rows of 4 * 4 bits, 2 bytes each, make 4 bytes. The buffer is valid, which leaves the
    // depth as the reason for the refusal.
    codec.mData = new unsigned char[4]();
    EXPECT_FALSE(codec.Write(Path("four.tif").c_str(), nullptr));
    // The refusal has to come before the file is created, or an empty file would be left at the
    // path.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("four.tif"))));
    EXPECT_FALSE(codec.OpenWriteLine(Path("four.tif").c_str()));
}

TEST_F(TiffFiles, MissingOrUnwritableFilesFail)
{
    Codec codec;
    EXPECT_FALSE(codec.Read(Path("none.tif").c_str(), nullptr));
    EXPECT_EQ(codec.mData, nullptr);
    codec.mWidth = 1;
    codec.mHeight = 1;
    codec.mBits = 8;
    // One pixel of 8 bits needs one byte. With a complete picture in place, the missing folder is
    // what makes Write fail.
    codec.mData = new unsigned char[1]();
    EXPECT_FALSE(codec.Write(Path("no/such/folder.tif").c_str(), nullptr));
}

// The width tag is present in the file with value 2 and still yields 0. A missing file yields 0
// too, so callers cannot tell the two apart.
TEST_F(TiffFiles, GetTiffTagAnswersOnlyBitsPerSample)
{
    const TiffLayout grey{2, 2, 1, 8, PHOTOMETRIC_MINISBLACK, false};
    ASSERT_TRUE(WriteTiff(Path("grey.tif"), grey, Pattern(4)));
    struct {
        std::string path;
        int tag;
        int expected;
    } cases[] = {
        {Path("grey.tif"), TIFFTAG_BITSPERSAMPLE, 8},
        {Path("grey.tif"), TIFFTAG_IMAGEWIDTH, 0},
        {Path("grey.tif"), TIFFTAG_SAMPLESPERPIXEL, 0},
        {Path("missing.tif"), TIFFTAG_BITSPERSAMPLE, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CGraflibTiff::GetTiffTag(c.path.c_str(), c.tag), c.expected) << c.path << " tag " << c.tag;
}

TEST_F(TiffFiles, OversizedPicturesAreRefusedBeforeAllocating)
{
    // 70,000 pixels of one bit: a small file whose width is past the cap.
    const TiffLayout wide{70000, 1, 1, 1, PHOTOMETRIC_MINISBLACK, false};
    ASSERT_TRUE(WriteTiff(Path("wide.tif"), wide, Bytes(size_t(RowBytesOf(wide)))));
    Codec codec;
    EXPECT_FALSE(codec.Read(Path("wide.tif").c_str(), nullptr));
    EXPECT_EQ(codec.mData, nullptr);
    EXPECT_EQ(codec.mScanline, nullptr);
    // The refused width must not stay behind in the codec, which is used again below for the
    // cached copy.
    EXPECT_EQ(codec.mWidth, 0);

    // The same picture inside a cache file.
    Bytes cache(300, 0xAB);
    const Bytes tiff = ReadAll(Path("wide.tif"));
    // This leaves 100 bytes of filler before the TIFF and 200 after it. Offsets inside a TIFF
    // count from its own first byte, so the reader has to treat byte 100 as its zero.
    cache.insert(cache.begin() + 100, tiff.begin(), tiff.end());
    WriteAll(Path("wide.cache"), cache);
    SFileReadInfo info;
    info.mFilePosition = 100;
    info.mFileSize = int(tiff.size());
    EXPECT_FALSE(codec.Read(Path("wide.cache").c_str(), &info));
    EXPECT_EQ(codec.mData, nullptr);
    EXPECT_EQ(codec.mCache, nullptr);
}

// --- TIFFs inside cache files -------------------------------------------------------------

class CachedTiff : public TiffFiles
{
protected:
    void SetUp() override
    {
        mPixels = Pattern(size_t(RowBytesOf(kLayout) * kLayout.height), 3);
        ASSERT_TRUE(WriteTiff(Path("tile.tif"), kLayout, mPixels));
        mTiff = ReadAll(Path("tile.tif"));
        // The tests pass 5000 as the record length, which must cover the whole TIFF. A failure
        // here skips the test body.
        ASSERT_LT(mTiff.size(), 5000u);
    }

    // A 10,000-byte cache file of garbage with `tiff` at byte 1000.
    std::string MakeCache(const Bytes &tiff)
    {
        Bytes cache = Pattern(10000, 99);
        // std::copy does not grow the target, so `tiff` may have at most 9000 bytes. A further
        // call in the same test overwrites the cache file.
        std::copy(tiff.begin(), tiff.end(), cache.begin() + 1000);
        WriteAll(Path("tiles.cache"), cache);
        return Path("tiles.cache");
    }

    bool ReadCached(Codec &codec, const std::string &path, unsigned position, int size)
    {
        SFileReadInfo info;
        info.mFilePosition = position;
        info.mFileSize = size;
        return codec.Read(path.c_str(), &info);
    }

    static constexpr TiffLayout kLayout{7, 5, 3, 8, PHOTOMETRIC_RGB, false};
    Bytes mPixels;
    Bytes mTiff;
};

TEST_F(CachedTiff, DecodesTheBytesAtThePositionOnly)
{
    const std::string cache = MakeCache(mTiff);
    Codec codec;
    // The record is longer than the TIFF, so its copy ends in garbage. That does no harm, because
    // the header and directory offsets lead to the picture.
    ASSERT_TRUE(ReadCached(codec, cache, 1000, 5000));
    EXPECT_EQ(codec.mBits, 24u);
    EXPECT_EQ(codec.Pixels(), mPixels);
    EXPECT_TRUE(codec.mFromCache);
    EXPECT_EQ(codec.mCache, nullptr) << "the copy is released after reading";

    // The copy ends where the record says: a picture whose data lies past byte 5999 of
    // the cache file cannot be decoded, whatever the file holds there.
    Bytes shifted(4990, 0);
    // In the cache file the full TIFF now starts at 1000 + 4990 = 5990, so only its first 10 bytes
    // fall within the 5000-byte record.
    shifted.insert(shifted.end(), mTiff.begin(), mTiff.end());
    // Move the TIFF's first directory behind the 5000 bytes: offset 4990 + the original.
    uint32_t ifd = uint32_t(mTiff[4]) | uint32_t(mTiff[5]) << 8 | uint32_t(mTiff[6]) << 16 | uint32_t(mTiff[7]) << 24;
    std::copy(mTiff.begin(), mTiff.begin() + 8, shifted.begin());
    ifd += 4990;
    // Stored low byte first to match the II header. An original offset of 114, for example,
    // becomes 5104, which is past the end of the copy.
    for (int i = 0; i < 4; ++i)
        shifted[4 + i] = static_cast<unsigned char>(ifd >> (8 * i));
    const std::string far = MakeCache(shifted);
    Codec outside;
    EXPECT_FALSE(ReadCached(outside, far, 1000, 5000));
    EXPECT_EQ(outside.mData, nullptr);
}

TEST_F(CachedTiff, DamagedOrMisplacedPicturesFail)
{
    Bytes bigEndian = mTiff;
    // Only the mark changes. The rest of the file stays little-endian, so mark and content
    // contradict each other.
    bigEndian[0] = bigEndian[1] = 'M';
    Bytes farDirectory = mTiff;
    // Read low byte first, these four bytes give 0x7FFFFFFF, the largest positive 32-bit offset.
    farDirectory[4] = farDirectory[5] = farDirectory[6] = 0xFF;
    farDirectory[7] = 0x7F;

    // The sizes pick the failure: 6 ends within the 8-byte header, and 9500 from position 1000
    // would need 10,500 bytes of a 10,000-byte file.
    struct Case {
        const char *name;
        Bytes tiff;      // placed at 1000
        int size;        // mFileSize of the record
        bool missing;    // the cache file does not exist
    } cases[] = {
        {"big-endian mark", bigEndian, 5000, false},
        {"missing cache file", mTiff, 5000, true},
        {"cut off", mTiff, int(mTiff.size()) - 20, false},
        {"cut inside the header", mTiff, 6, false},
        {"length past the file's end", mTiff, 9500, false},
        {"directory beyond the copy", farDirectory, 5000, false},
        {"no length", mTiff, 0, false},
        {"negative length", mTiff, -1, false},
    };
    for (const Case &c : cases) {
        std::string path = MakeCache(c.tiff);
        if (c.missing)
            path = Path("absent.cache");
        Codec codec;
        EXPECT_FALSE(ReadCached(codec, path, 1000, c.size)) << c.name;
        // A failed read must release its copy of the record and its libtiff handle itself,
        // whichever step gave up.
        EXPECT_EQ(codec.mCache, nullptr) << c.name;
        EXPECT_EQ(codec.mTiff, nullptr) << c.name;
    }
}

TEST_F(CachedTiff, BigEndianMarkIsTracedAsTheIITest)
{
    Bytes bigEndian = mTiff;
    bigEndian[0] = bigEndian[1] = 'M';
    const std::string cache = MakeCache(bigEndian);
    TraceRecorder::clear();
    Codec codec;
    // Called directly rather than through Read, so the result and the trace belong to this one
    // step.
    EXPECT_EQ(codec.GetTiffFromCache(cache.c_str(), 1000, 5000), nullptr);
    const auto lines = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string &l) {
                               // rfind with position 0 can match only at the start, so this is a
                               // prefix test and details after the prefix may vary.
                               return l.rfind("***** GetTiffFromCache FAILED (II-Test)", 0) == 0;
                           }),
              lines.end());
}

} // namespace
