// The JPEG codec in its three sets: the globe program's, the atlas tile set (base names
// in namespace Tile) and the atlas picture set (ZEPH_).
#include "CGraflibJpeg.h"
#include "ImageFixtures.h"
#include "ImageTestUtil.h"
#include "PictureImages.h"
#include "TileImages.h"
#include "TraceRecorder.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ImageFixtures;

namespace {

using ImageTestUtil::Owned;

// The depth is copied from the codec even after a failed read, so bits only means something when
// read is true.
struct Outcome {
    bool read;
    unsigned bits;
};

// Each instantiation has the same signature whatever the codec class, so a table can hold the sets
// as plain function pointers. The codec is local, and only the flag and the depth outlive the
// call.
template <class Codec>
Outcome ReadWith(const std::string &path)
{
    Owned<Codec> codec;
    const bool read = codec.Read(path.c_str(), nullptr);
    return { read, codec.mBits };
}

class JpegVariants : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The error record and the trace recorder are shared by all tests in the process. Without
        // clearing both here, a test could pass or fail on what an earlier one left behind.
        Tile::CGraflib::ClearError();
        TraceRecorder::clear();
    }
    std::string Path(const char *name) const { return mDir.filePath(name).toStdString(); }

    // Writes a 16 x 8 picture at 24 bits through the globe codec and returns its path. The check
    // is EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value.
    std::string ColourFile(const char *name)
    {
        Owned<CGraflibJpeg> jpeg;
        const Bytes px = Gradient(16, 8);
        jpeg.mWidth = 16;
        jpeg.mHeight = 8;
        jpeg.mBits = 24;
        jpeg.mData = new unsigned char[px.size()];
        std::memcpy(jpeg.mData, px.data(), px.size());
        const std::string path = Path(name);
        EXPECT_TRUE(jpeg.Write(path.c_str(), nullptr));
        return path;
    }

    // The tile writer is the one that writes one-component greyscale.
    std::string GreyFile(const char *name)
    {
        // At 8 bits a pixel takes one byte, so 8 x 8 pixels need 64 bytes. The ramp runs from 0 to
        // 63 * 4 = 252 and never wraps in an unsigned char.
        Owned<Tile::CGraflibJpeg> jpeg;
        jpeg.mWidth = 8;
        jpeg.mHeight = 8;
        jpeg.mBits = 8;
        jpeg.mData = new unsigned char[64];
        for (int i = 0; i < 64; ++i)
            jpeg.mData[i] = static_cast<unsigned char>(i * 4);
        const std::string path = Path(name);
        EXPECT_TRUE(jpeg.Write(path.c_str(), false, nullptr));
        return path;
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(JpegVariants, OnlyTheGlobeSetInsistsOnJfif)
{
    const std::string plain = ColourFile("plain.jpg");
    const std::string exif = ColourFile("exif.jpg");
    Bytes b = ReadAll(exif);
    // A JFIF file starts with two bytes each for the start marker, the APP0 marker and the segment
    // length, which puts the identifier at byte 6. Only its four letters change, so the picture
    // data stays decodable.
    std::memcpy(&b[6], "Exif", 4);
    WriteAll(exif, b);

    struct Row {
        const char *set;
        Outcome (*read)(const std::string &);
        bool readsExif;
    };
    const Row table[] = {
        { "globe", ReadWith<CGraflibJpeg>, false },
        { "tile", ReadWith<Tile::CGraflibJpeg>, true },
        { "picture", ReadWith<ZEPH_CGraflibJpeg>, true },
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.set);
        // Cleared for each row, because the globe row leaves traces that would break the check for
        // an empty recorder in the rows after it.
        TraceRecorder::clear();
        EXPECT_TRUE(row.read(plain).read);
        // The same picture is read twice, with and without the JFIF identifier, so a refusal can
        // only come from those four bytes.
        EXPECT_EQ(row.read(exif).read, row.readsExif);
        const std::vector<std::string> traces = TraceRecorder::texts(TraceLine::Debug);
        if (row.readsExif) {
            EXPECT_TRUE(TraceRecorder::lines().empty()) << "the atlas sets call no hook";
        } else {
            // The whole text is compared, path included, so the trace has to come from the altered
            // file and not from the plain one.
            EXPECT_NE(std::find(traces.begin(), traces.end(),
                                "***** CGraphicsJpeg::OpenJpegFile wrong header:" + exif),
                      traces.end());
        }
    }
}

TEST_F(JpegVariants, GreyscaleDepthPerSet)
{
    const std::string grey = GreyFile("grey.jpg");
    // The globe set expands one grey component to three bytes per pixel, while both atlas sets
    // keep the single byte.
    EXPECT_EQ(ReadWith<CGraflibJpeg>(grey).bits, 24u);
    EXPECT_EQ(ReadWith<Tile::CGraflibJpeg>(grey).bits, 8u);
    EXPECT_EQ(ReadWith<ZEPH_CGraflibJpeg>(grey).bits, 8u);

    Owned<CGraflibJpeg> globe;
    ASSERT_TRUE(globe.Read(grey.c_str(), nullptr));
    // Pixel i starts at byte i * 3, so pixel 10 is bytes 30, 31 and 32. Grey means that the three
    // are equal.
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(globe.mData[i * 3] == globe.mData[i * 3 + 1] && globe.mData[i * 3] == globe.mData[i * 3 + 2]);

    // The tile round trip keeps the grey values close.
    Owned<Tile::CGraflibJpeg> tile;
    ASSERT_TRUE(tile.Read(grey.c_str(), nullptr));
    // JPEG is lossy, so each value may drift by 12: pixel 10 was written as 40 and may come back
    // as anything from 28 to 52.
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR(tile.mData[i], i * 4, 12) << "pixel " << i;

    // The row reader of every set hands out the file's components.
    Owned<ZEPH_CGraflibJpeg> rows;
    ASSERT_TRUE(rows.OpenReadLine(grey.c_str()));
    // The depth is already set once the file is opened, before any row has been read.
    EXPECT_EQ(rows.mBits, 8u);
    rows.CloseReadLine();
    Owned<Tile::CGraflibJpeg> colourRows;
    ASSERT_TRUE(colourRows.OpenReadLine(ColourFile("c.jpg").c_str()));
    EXPECT_EQ(colourRows.mBits, 24u);
    colourRows.CloseReadLine();
}

TEST_F(JpegVariants, TileReadFailuresAreRecorded)
{
    const std::string missing = Path("missing.jpg");
    const std::string corrupt = Path("corrupt.jpg");
    // A JPEG starts with the bytes FF D8, so a file filled with 0x42 opens normally and fails only
    // when it is decoded.
    WriteAll(corrupt, Bytes(100, 0x42));
    // Taken before the first failure and compared at the end, so a file left open on any of the
    // three failing paths shows up.
    const int fds = OpenFileDescriptors();
    for (const std::string &path : { missing, corrupt }) {
        SCOPED_TRACE(path);
        Tile::CGraflib::ClearError();
        Owned<Tile::CGraflibJpeg> jpeg;
        // Keeps anything the codec prints to stderr out of the test output. The text itself is not
        // checked.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(jpeg.Read(path.c_str(), nullptr));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Tile::CGraflib::LastError().mCode, GRAFLIB_CANNOT_READ);
        EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "Read");
        EXPECT_EQ(Tile::CGraflib::LastError().mFile, path);
    }
    Owned<Tile::CGraflibJpeg> rows;
    EXPECT_FALSE(rows.OpenReadLine(missing.c_str()));
    EXPECT_EQ(Tile::CGraflib::LastError().mCode, GRAFLIB_CANNOT_READ);
    // The record is not cleared after the loop, so the function name is what tells this failure
    // from the earlier ones, which left "Read".
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "OpenReadLine");
    EXPECT_EQ(OpenFileDescriptors(), fds);
}

// Code that uses the picture set needs two kinds of error handling: Read reports a missing file by
// returning false, while the row modes and Write throw. The exception carries code 1 for reading,
// 2 for writing, and the path.
TEST_F(JpegVariants, PictureSetThrowsFromRowModesButNotFromRead)
{
    const std::string missing = Path("missing.jpg");
    Owned<ZEPH_CGraflibJpeg> jpeg;
    EXPECT_FALSE(jpeg.Read(missing.c_str(), nullptr));
    try {
        jpeg.OpenReadLine(missing.c_str());
        // Reached only if the call above did not throw; without it a silent return would pass the
        // test.
        ADD_FAILURE() << "no exception";
    } catch (const ZEPH_CGraflibException &e) {
        EXPECT_EQ(e.mCode, 1);
        EXPECT_EQ(e.mFileName, missing);
    }

    const std::string nowhere = Path("no/such/folder/out.jpg");
    jpeg.mWidth = 4;
    jpeg.mHeight = 4;
    jpeg.mBits = 24;
    try {
        jpeg.OpenWriteLine(nowhere.c_str());
        ADD_FAILURE() << "no exception";
    } catch (const ZEPH_CGraflibException &e) {
        EXPECT_EQ(e.mCode, 2);
        EXPECT_EQ(e.mFileName, nowhere);
    }
    // 4 x 4 pixels of 3 bytes are 48 bytes, and the trailing parentheses set them to zero. The
    // same object is used again after two exceptions.
    jpeg.mData = new unsigned char[48]();
    EXPECT_THROW(jpeg.Write(nowhere.c_str(), false, nullptr), ZEPH_CGraflibException);
}

TEST_F(JpegVariants, TileWriteFailuresAreRecorded)
{
    const int fds = OpenFileDescriptors();
    Owned<Tile::CGraflibJpeg> jpeg;
    jpeg.mWidth = 4;
    jpeg.mHeight = 4;
    jpeg.mBits = 24;
    jpeg.mData = new unsigned char[48]();
    const std::string nowhere = Path("no/such/folder/out.jpg");
    EXPECT_FALSE(jpeg.Write(nowhere.c_str(), false, nullptr));
    EXPECT_EQ(Tile::CGraflib::LastError().mCode, GRAFLIB_CANNOT_WRITE);
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "Write");
    EXPECT_EQ(Tile::CGraflib::LastError().mFile, nowhere);

    EXPECT_FALSE(jpeg.OpenWriteLine(nowhere.c_str()));
    // Both failures concern the same path, so the changed function name shows that this call made
    // a record of its own.
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "OpenWriteLine");

    // 16 bits: two bytes per pixel is no JPEG layout.
    jpeg.mBits = 16;
    const std::string sixteen = Path("sixteen.jpg");
    testing::internal::CaptureStdout();
    // The depth is turned into bytes per pixel, 16 / 8 = 2, and that is the number at the end of
    // the expected message.
    EXPECT_FALSE(jpeg.Write(sixteen.c_str(), false, nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** CGraphicsJpeg::OpenJpegWrite ByteProPixel not set:2\n");
    EXPECT_EQ(Tile::CGraflib::LastError().mCode, GRAFLIB_CANNOT_WRITE);
    EXPECT_EQ(OpenFileDescriptors(), fds);
}

TEST_F(JpegVariants, TileAppendModeWritesSeveralTilesIntoOneFile)
{
    const std::string path = Path("tiles.dat");
    Owned<Tile::CGraflibJpeg> writer;
    writer.SetAppendMode(true);
    writer.mWidth = 8;
    writer.mHeight = 8;
    std::vector<unsigned> starts;
    for (unsigned bits : { 24u, 8u }) {
        // The size before each write is where the next tile will start. The file does not exist at
        // first, which gives 0; the second start is the length of the first tile.
        starts.push_back(unsigned(QFileInfo(QString::fromStdString(path)).size()));
        writer.mBits = bits;
        ASSERT_TRUE(writer.OpenWriteLine(path.c_str()));
        // A row holds 8 * 24 / 8 = 24 bytes for the colour tile and 8 bytes for the grey one.
        const Bytes row(8 * bits / 8, 77);
        for (int y = 0; y < 8; ++y)
            ASSERT_TRUE(writer.WriteLine(row.data()));
        // The tile has to be closed before the next pass asks for the file size, or the next start
        // could come out too small.
        writer.CloseWriteLine();
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        Owned<Tile::CGraflibJpeg> reader;
        Tile::SFileReadInfo info;
        info.mFilePosition = starts[i];
        ASSERT_TRUE(reader.Read(path.c_str(), &info)) << i;
        // The depth shows which tile was decoded: the wrong position would give the other tile's
        // depth or no picture at all.
        EXPECT_EQ(reader.mBits, i == 0 ? 24u : 8u);
        EXPECT_NEAR(reader.mData[0], 77, 3);
    }
}

TEST_F(JpegVariants, ErrorRecordShowsTheLastError)
{
    Tile::CGraflib::SetError(GRAFLIB_CANNOT_READ, "Read", "first.jpg");
    // There is one record and no list, so this call replaces the first one completely.
    Tile::CGraflib::SetError(GRAFLIB_CANNOT_WRITE, "Write", "/tmp/x.jpg");
    testing::internal::CaptureStdout();
    Tile::CGraflib::ShowError();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "***** CGraflib Error: 5\n***** Function:Write\n***** Message (File):/tmp/x.jpg\n");
    // Null is accepted for both texts, and the function name then reads back as an empty string.
    Tile::CGraflib::SetError(GRAFLIB_UNSUPPORTED, nullptr, nullptr);
    EXPECT_EQ(Tile::CGraflib::LastError().mFunction, "");
    Tile::CGraflib::ClearError();
    testing::internal::CaptureStdout();
    Tile::CGraflib::ShowError();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
