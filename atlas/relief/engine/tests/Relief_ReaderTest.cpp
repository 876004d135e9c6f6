/*
 * Writes relief map files with a Builder and checks how CMapSegment reads them: header fields,
 * picture and profile blocks, the text info block, and the refusal of inconsistent files. The
 * fixture owns a temporary directory for the files and for the global log, which the tests search
 * for expected lines. ReadMapSegment given just a path returns 0 for success and 1 for failure and
 * leaves pixel buffers in the segment, which the tests free themselves. GetGraficsBlock and
 * GetInfoBlock are also called directly, to check scaling and line parsing without a whole map
 * file. A last test reads the fuzz corpus files that have to stay valid.
 */
#include "NGlobalLog.h"
#include "ReliefFileBuilder.h"
#include "ReliefMapSegment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Bytes, Jpeg and WriteAll stay qualified: the image fixtures of the codec test, compiled in
// the same batch, have names of the same spelling.
using namespace ReliefFiles;

namespace {

using NMap3D::CDataRect;
using NMap3D::CMapSegment;

// Steps of 3 starting at -100, so 12 samples run from -100 to -67. Neighbouring samples differ,
// and the largest count used here, 100, stays far inside 16 bits.
std::vector<int16_t> Ramp(int count)
{
    std::vector<int16_t> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        s[std::size_t(i)] = int16_t(i * 3 - 100);
    return s;
}

// The pixels are a byte buffer, so memcpy reads the sample without assuming alignment. Rows follow
// each other without padding: in a profile 3 wide, (0, 1) is sample 3 at byte 6. Coordinates
// aren't checked against the size.
int16_t Sample(const CDataRect *r, int x, int y)
{
    int16_t v;
    std::memcpy(&v, r->mData + (std::size_t(y) * r->mWidth + x) * 2, 2);
    return v;
}

// Each test gets its own instance, hence its own directory and a log that holds nothing from
// another test.
class ReliefReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logPath = dir.filePath("debug_maplib3d.txt").toStdString();
        NMap3D::NGlobalLog::SetLogFile(logPath);
        NMap3D::NGlobalLog::SetEnabled(true);
    }
    // The log settings are global and outlive the fixture, so they are reset before the directory
    // with the log file is removed.
    void TearDown() override
    {
        NMap3D::NGlobalLog::SetEnabled(false);
        NMap3D::NGlobalLog::SetLogFile(std::string());
    }

    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }
    // Returns the whole log so far. Within one test it grows with each read, so a line found may
    // stem from an earlier case.
    std::string Log() const
    {
        std::ifstream in(logPath);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A good file: a 64 x 32 JPEG picture and a raw 4 x 3 profile.
    Builder Good() const
    {
        Builder b;
        b.picture = ReliefFiles::Jpeg(dir, 64, 32);
        b.profile = RawProfile(4, 3, 16, Ramp(12));
        return b;
    }
    std::string Write(const Builder &b, const char *name = "map.g3dmap") const
    {
        ReliefFiles::WriteAll(Path(name), b.Build());
        return Path(name);
    }
    // Reads into `segment`, freeing the pixels it hands out afterwards.
    int Read(CMapSegment &segment, const std::string &path)
    {
        const int result = segment.ReadMapSegment(path);
        textureBits = segment.mTexture->mData ? segment.mTexture->mBits : 0;
        delete[] segment.mTexture->mData;
        delete[] segment.mProfile->mData;
        segment.mTexture->mData = nullptr;
        segment.mProfile->mData = nullptr;
        return result;
    }

    QTemporaryDir dir;
    std::string logPath;
    unsigned textureBits = 0;
};

TEST_F(ReliefReader, HeaderFieldsAndTheBoxInRadians)
{
    struct Case {
        uint32_t version, size;
    };
    // Version and size are stored as they stand, even 0 and 999, and don't decide whether the file
    // is accepted.
    for (const Case c : { Case{ 2, 112 }, Case{ 77, 0 }, Case{ 0, 999 } }) {
        Builder b = Good();
        b.version = c.version;
        b.size = c.size;
        CMapSegment segment;
        ASSERT_EQ(segment.ReadMapSegment(Write(b)), 0) << c.version;
        EXPECT_EQ(segment.mVersion, c.version);
        EXPECT_EQ(segment.mSize, c.size);
        EXPECT_NEAR(segment.mLatLonBox.mNorth, 0.968658, 1e-6);
        EXPECT_NEAR(segment.mLatLonBox.mSouth, 47 * M_PI / 180, 1e-12);
        EXPECT_NEAR(segment.mLatLonBox.mWest, 5.5 * M_PI / 180, 1e-12);
        EXPECT_EQ(segment.mLatLonBox.mMinAlt, -10);
        EXPECT_EQ(segment.mLatLonBox.mMaxAlt, 2962);
        EXPECT_EQ(segment.mTexture->mWidth, 64);
        EXPECT_EQ(segment.mTexture->mBits, 24u);
        EXPECT_EQ(segment.mProfile->mWidth, 4);
        EXPECT_EQ(segment.mProfile->mHeight, 3);
        // 10 / (10 degrees of longitude in km at 51.25 degrees).
        const double km = 10 * 111.2262638888889 * std::cos(51.25 * M_PI / 180);
        EXPECT_NEAR(segment.mProfScale, 10 / km, 1e-6);
        delete[] segment.mTexture->mData;
        delete[] segment.mProfile->mData;
    }
    const std::string log = Log();
    EXPECT_NE(log.find("CMapSegment::ReadMapSegment START:" + Path("map.g3dmap")), std::string::npos);
    // The log shows the box in degrees, as in the file, while the fields checked above hold
    // radians.
    EXPECT_NE(log.find(" North=55.5\n"), std::string::npos);
    EXPECT_NE(log.find("Filetype is JPEG\n"), std::string::npos);
    EXPECT_NE(log.find("ProfHeader.mWidth  =4\n"), std::string::npos);
    EXPECT_NE(log.find("CMapSegment::ReadMapSegment OK\n"), std::string::npos);
}

TEST_F(ReliefReader, WrongIdentAndMissingFileFail)
{
    Builder b = Good();
    b.ident = "MSEX";
    CMapSegment segment;
    unsigned char marker = 0;
    // A recognisable address in place of pixels: a read that fails at the identification must
    // leave it alone. It is set back to null afterwards because it points to a local variable that
    // nobody may free.
    segment.mTexture->mData = &marker;
    EXPECT_EQ(segment.ReadMapSegment(Write(b)), 1);
    EXPECT_EQ(segment.mTexture->mData, &marker);
    segment.mTexture->mData = nullptr;
    EXPECT_EQ(segment.mErrorText, "CMapSegment::CheckIdent: wrong Ident-String");
    // The closing OK line is written after a failed identification too, so it says that the call
    // ended, not that it succeeded.
    EXPECT_NE(Log().find("***** CheckIdent failed\nCMapSegment::ReadMapSegment OK\n"), std::string::npos);

    CMapSegment missing;
    missing.mTexture->mData = &marker;
    EXPECT_EQ(missing.ReadMapSegment(Path("none.g3dmap")), 1);
    EXPECT_EQ(missing.mTexture->mData, &marker);
    missing.mTexture->mData = nullptr;
    EXPECT_NE(Log().find("***** fio.OpenFileRead failed\n"), std::string::npos);
}

TEST_F(ReliefReader, PngProfilesAreHalvedWhileWideAndEven)
{
    struct Case {
        int w, h, expectW, expectH;
    };
    // Halving goes on while the width is above 256 and both sides are even. 2048 x 1024 takes
    // three steps to 256 x 128; 1026 x 1026 stops at 513 because it is odd; 1000 x 600 stops at
    // 250 x 150, which is narrow enough; 512 x 301 isn't halved because of its odd height.
    const Case cases[] = { { 2048, 1024, 256, 128 }, { 1026, 1026, 513, 513 }, { 1000, 600, 250, 150 }, { 512, 301, 512, 301 } };
    for (const Case &c : cases) {
        ReliefFiles::WriteAll(Path("profile.png.bin"), Png16(dir, c.w, c.h, { -123 }));
        CMapSegment segment;
        CDataRect target;
        ASSERT_TRUE(segment.GetGraficsBlock(Path("profile.png.bin"), CMapSegment::kTypePng, &target, 0));
        EXPECT_EQ(target.mWidth, c.expectW);
        EXPECT_EQ(target.mHeight, c.expectH);
        EXPECT_EQ(target.mBits, 16u);
        // Where nothing was averaged the sample must come through unchanged. PNG stores 16-bit
        // samples high byte first, so a missed swap would turn -123 into -31233.
        if (c.expectW == c.w) {
            EXPECT_EQ(Sample(&target, 0, 0), -123);
        }
        delete[] target.mData;
    }
    // -3 and -2 above two zeros average to -1, truncated toward zero.
    ReliefFiles::WriteAll(Path("block.png.bin"), Png16(dir, 258, 2, [] {
                 std::vector<int16_t> s(516, 0);
                 s[0] = -3;
                 s[1] = -2;
                 return s;
             }()));
    CMapSegment segment;
    CDataRect target;
    // The first 2 x 2 block adds up to -5, and -5 / 4 is -1.25. Truncation gives -1, where
    // rounding down would give -2. The width of 258 allows one halving, to 129.
    ASSERT_TRUE(segment.GetGraficsBlock(Path("block.png.bin"), CMapSegment::kTypePng, &target, 0));
    EXPECT_EQ(target.mWidth, 129);
    EXPECT_EQ(Sample(&target, 0, 0), -1);
    delete[] target.mData;
}

TEST_F(ReliefReader, RawProfileIsAlwaysSixteenBitsWithoutSwap)
{
    Builder b = Good();
    // The header says 8 bits, yet the samples are stored and read as 16: 300 wouldn't fit into 8
    // bits, and with its bytes swapped it would come out as 11265.
    b.profile = RawProfile(3, 2, 8, { 1, -2, 300, -32768, 5, 6 });
    CMapSegment segment;
    ASSERT_EQ(segment.ReadMapSegment(Write(b)), 0);
    EXPECT_EQ(segment.mProfile->mBits, 16u);
    EXPECT_EQ(segment.mProfile->mWidth, 3);
    EXPECT_EQ(segment.mProfile->mHeight, 2);
    EXPECT_EQ(Sample(segment.mProfile, 2, 0), 300);
    EXPECT_EQ(Sample(segment.mProfile, 0, 1), -32768);
    delete[] segment.mTexture->mData;
    delete[] segment.mProfile->mData;
}

TEST_F(ReliefReader, InfoBlockLines)
{
    // The text of one info block and the values expected after it. Whatever a text doesn't set
    // must keep the default of a new segment: 8, the colour 0.6, 0.6, 0.7, no sea level, and the
    // start position 0, 0, 1.
    struct Case {
        const char *name;
        std::string text;
        int nsmooth;
        float bcolor[3];
        bool sea;
        float startPos[3];
    };
    // Tabs separate the fields of a line and commas the numbers within a value. A later line
    // overrides an earlier one, a position with fewer numbers keeps the remaining defaults, a
    // fourth number is dropped, and a line has to end with a line break to count.
    const Case cases[] = {
        { "nsmooth", "NSMOOTH\t3\nEND\n", 3, { 0.6f, 0.6f, 0.7f }, false, { 0, 0, 1 } },
        { "bcolor", "BCOLOR\t1,0.5,0\nEND\n", 8, { 1, 0.5f, 0 }, false, { 0, 0, 1 } },
        { "sealevel off", "SEALEVEL\t1\nSEALEVEL\t0\nEND\n", 8, { 0.6f, 0.6f, 0.7f }, false, { 0, 0, 1 } },
        { "sealevel on", "SEALEVEL\t1\nEND\n", 8, { 0.6f, 0.6f, 0.7f }, true, { 0, 0, 1 } },
        { "startpos first only", "STARTPOS\t0.5\nEND\n", 8, { 0.6f, 0.6f, 0.7f }, false, { 0.5f, 0, 1 } },
        { "startpos extra numbers", "STARTPOS\t1,2,3,4\nEND\n", 8, { 0.6f, 0.6f, 0.7f }, false, { 1, 2, 3 } },
        { "five fields skipped", "NSMOOTH\t4\t1\t2\t3\nEND\n", 8, { 0.6f, 0.6f, 0.7f }, false, { 0, 0, 1 } },
        { "after END", "END\nNSMOOTH\t2\n", 8, { 0.6f, 0.6f, 0.7f }, false, { 0, 0, 1 } },
        { "last line unended", "NSMOOTH\t2", 8, { 0.6f, 0.6f, 0.7f }, false, { 0, 0, 1 } },
        { "crlf", "NSMOOTH\t5\r\nEND\r\n", 5, { 0.6f, 0.6f, 0.7f }, false, { 0, 0, 1 } },
        { "key without value", "NSMOOTH\nNSMOOTH\t\nEND\n", 8, { 0.6f, 0.6f, 0.7f }, false, { 0, 0, 1 } },
        { "unknown and ignored keys", "LIGHT\t1\nLABEL\ta\tb\tc\td\nFOO\t9\nNSMOOTH\t6\nEND\n", 6, { 0.6f, 0.6f, 0.7f }, false, { 0, 0, 1 } },
    };
    for (const Case &c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the file is opened below. Binary mode keeps the CR LF of the "crlf" case as written.
        std::ofstream(Path("info.txt"), std::ios::binary) << c.text;
        // A new segment for each case, because values from an earlier info block would otherwise
        // stay in it.
        CMapSegment segment;
        NMap3D::CFileIO file;
        ASSERT_TRUE(file.OpenFileRead(Path("info.txt").c_str(), std::ios::binary));
        segment.GetInfoBlock(file);
        EXPECT_EQ(segment.mNSmooth, c.nsmooth) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(segment.mBColor[i], c.bcolor[i]) << c.name;
        EXPECT_EQ(segment.mSeaLevel[0], c.sea) << c.name;
        // One SEALEVEL line sets both entries alike.
        EXPECT_EQ(segment.mSeaLevel[1], c.sea) << c.name;
        EXPECT_FLOAT_EQ(segment.mStartPos.x, c.startPos[0]) << c.name;
        EXPECT_FLOAT_EQ(segment.mStartPos.y, c.startPos[1]) << c.name;
        EXPECT_FLOAT_EQ(segment.mStartPos.z, c.startPos[2]) << c.name;
    }
    // The colour factor applies to every component.
    std::ofstream(Path("info.txt"), std::ios::binary) << "BCOLOR\t1,0.5,0\nOFFSETZ\t2.5\nAMBIENTF\t0.25\nEND\n";
    CMapSegment segment;
    // Set before parsing, since the product is already expected when GetInfoBlock returns: 0.5 x
    // 0.5 = 0.25 for the second component.
    segment.mBColorFactor = 0.5f;
    NMap3D::CFileIO file;
    ASSERT_TRUE(file.OpenFileRead(Path("info.txt").c_str(), std::ios::binary));
    segment.GetInfoBlock(file);
    EXPECT_FLOAT_EQ(segment.mBColor[1], 0.25f);
    EXPECT_FLOAT_EQ(segment.mOffsetZ, 2.5f);
    EXPECT_FLOAT_EQ(segment.mAmbientF, 0.25f);
}

TEST_F(ReliefReader, FilesWithoutInfoBlock)
{
    CMapSegment segment;
    Builder zeros = Good();
    EXPECT_EQ(Read(segment, Write(zeros)), 0);
    EXPECT_EQ(segment.mNSmooth, 8);

    Builder withInfo = Good();
    withInfo.info = "NSMOOTH\t3\nEND\n";
    EXPECT_EQ(Read(segment, Write(withInfo)), 0);
    EXPECT_EQ(segment.mNSmooth, 3);
    // The next file without an info block keeps the value.
    EXPECT_EQ(Read(segment, Write(zeros)), 0);
    EXPECT_EQ(segment.mNSmooth, 3);

    Builder beyond = Good();
    beyond.info = "NSMOOTH\t4\nEND\n";
    // Build runs here just for its length, which then becomes the offset of the info block. An
    // offset that far out is no error: the read returns 0 and the default stays.
    beyond.infoOffset = int64_t(beyond.Build().size());
    CMapSegment fresh;
    EXPECT_EQ(Read(fresh, Write(beyond)), 0);
    EXPECT_EQ(fresh.mNSmooth, 8);

    Builder globe = Good();
    globe.globeWritten = true;
    CMapSegment globeSegment;
    ASSERT_EQ(globeSegment.ReadMapSegment(Write(globe)), 0);
    EXPECT_EQ(globeSegment.mTexture->mWidth, 64);
    EXPECT_EQ(globeSegment.mGrafFo, 120u);
    EXPECT_EQ(globeSegment.mNSmooth, 8);
    delete[] globeSegment.mTexture->mData;
    delete[] globeSegment.mProfile->mData;
}

TEST_F(ReliefReader, BlockTypesAndTheUnreadAlpha)
{
    struct Case {
        uint32_t type;
        bool png;
        const char *logLine;
        unsigned bits;
    };
    // An unknown type is logged but still read: the picture of type 7 is a JPEG and comes out with
    // 24 bits, like type 1.
    const Case cases[] = { { 1, false, "Filetype is JPEG\n", 24 },
                           { 3, true, "Filetype is PNG\n", 16 },
                           { 7, false, "***** unknown Filetype\n", 24 } };
    for (const Case &c : cases) {
        Builder b = Good();
        b.grafType = c.type;
        if (c.png)
            b.picture = Png16(dir, 6, 4, { 1, 2, 3 });
        // Size and type announce an alpha block, yet the reader must leave the alpha target
        // without pixels and still succeed.
        b.alphaSize = 50;
        b.alphaType = 5;
        CMapSegment segment;
        CDataRect picture, alpha, profile;
        // Mind the result: this overload returns true for success, the opposite sense of the one
        // that takes just a path and returns 0.
        ASSERT_TRUE(segment.ReadMapSegment(Write(b), 0, &picture, &alpha, &profile)) << c.type;
        EXPECT_EQ(picture.mBits, c.bits);
        EXPECT_EQ(alpha.mData, nullptr);
        EXPECT_NE(Log().find(c.logLine), std::string::npos) << c.type;
        delete[] picture.mData;
        delete[] profile.mData;
    }
}

TEST_F(ReliefReader, DamagedFilesFail)
{
    struct Case {
        const char *name;
        Builder file;
    };
    std::vector<Case> cases;
    // Applies one change to a fresh good file, so a refusal can be traced to that change.
    auto add = [&](const char *name, auto change) {
        Builder b = Good();
        change(b);
        cases.push_back({ name, b });
    };
    add("picture does not decode", [](Builder &b) { b.picture = ReliefFiles::Bytes(300, 0x55); });
    add("png profile does not decode", [](Builder &b) {
        b.profType = 3;
        b.profile = ReliefFiles::Bytes(100, 0x89);
    });
    add("negative width", [](Builder &b) { b.profile = RawProfile(-5, 10, 16, Ramp(50)); });
    add("one column", [](Builder &b) { b.profile = RawProfile(1, 100, 16, Ramp(100)); });
    // 70000 x 70000 is 4.9 billion samples, more than 32 bits can count, so a size computed in 32
    // bits would wrap to a smaller number.
    add("overflowing size", [](Builder &b) { b.profile = RawProfile(70000, 70000, 16, Ramp(16)); });
    // The 4 x 3 profile needs 24 bytes for its samples alone, more than the 20 announced.
    add("beyond the stored size", [](Builder &b) { b.profSize = 20; });
    // 1600 samples announced, 3200 bytes, with 100 samples present.
    add("beyond the file", [](Builder &b) { b.profile = RawProfile(40, 40, 16, Ramp(100)); });
    // Without any extent in longitude the profile scale would divide by zero.
    add("east equals west", [](Builder &b) { b.east = b.west; });
    add("north equals south", [](Builder &b) { b.north = b.south; });
    add("truncated header", [](Builder &b) { b.picture.clear(); b.profile.clear(); });
    for (const Case &c : cases) {
        ReliefFiles::Bytes bytes = c.file.Build();
        // The Builder writes whole headers, so this case is cut to 60 bytes here. The cut depends
        // on the name, which must stay the same in both places.
        if (std::string(c.name) == "truncated header")
            bytes.resize(60);
        ReliefFiles::WriteAll(Path("damaged.g3dmap"), bytes);
        CMapSegment segment;
        // Goes through Read because a file refused late may already have handed out picture
        // pixels, which are freed there.
        EXPECT_EQ(Read(segment, Path("damaged.g3dmap")), 1) << c.name;
    }
}

} // namespace

namespace {

// The fuzz seeds that stand for good files must stay readable, or the fuzzer starts blind.
TEST(ReliefReaderSeeds, GoodSeedsRead)
{
    const std::string corpus = std::string(VELMORA_SOURCE_DIR) + "/fuzz/relief/corpus/fuzz_g3dmap/";
    // "unknown_type" belongs to the good files, since an unrecognised block type is read all the
    // same.
    for (const char *name : { "raw_profile", "png_profile_info", "globe_written", "unknown_type" }) {
        NMap3D::CMapSegment segment;
        EXPECT_EQ(segment.ReadMapSegment(corpus + name), 0) << name;
        delete[] segment.mTexture->mData;
        delete[] segment.mProfile->mData;
    }
    NMap3D::CMapSegment segment;
    EXPECT_EQ(segment.ReadMapSegment(corpus + "png_profile_info"), 0);
    // A value other than the default of 8 shows that the info block of the seed was really
    // reached.
    EXPECT_EQ(segment.mNSmooth, 3);
    EXPECT_EQ(segment.mProfile->mWidth, 8);
    delete[] segment.mTexture->mData;
    delete[] segment.mProfile->mData;
}

} // namespace
