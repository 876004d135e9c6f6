/*
 * Sends small generated pictures through the JPEG codec and compares sizes, pixels, raw bytes,
 * debug traces and the number of open files. Pictures are first written by the codec itself, then
 * read back whole or row by row, or altered byte by byte to provoke a refusal. CGraflibJpeg is
 * driven through an owning wrapper, while a few tests call the lower CGraphicsJpeg directly. The
 * trace recorder is shared by the whole process, so it is cleared before each test and again where
 * only the later lines count. Row access needs its open call first and its matching close
 * afterwards.
 */
#include "CGraflibJpeg.h"
#include "ImageFixtures.h"
#include "ImageTestUtil.h"
#include "TraceRecorder.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace ImageFixtures;

namespace {

// A decoded or to-be-encoded picture held by a JPEG codec; the test owns the pixels.
using Jpeg = ImageTestUtil::Owned<CGraflibJpeg>;

class JpegCodec : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The recorder outlives a single test, so lines left by an earlier one could otherwise
        // satisfy HasTrace.
        TraceRecorder::clear();
    }

    std::string Path(const char *name) const { return mDir.filePath(name).toStdString(); }

    // Writes a w x h gradient with the codec's own writer and returns its file name.
    std::string WriteGradient(const char *name, int w, int h)
    {
        Jpeg jpeg;
        jpeg.Set(w, h, 24, Gradient(w, h));
        const std::string path = Path(name);
        // A failed write is reported with EXPECT because the ASSERT macros can be used only in
        // functions that return void.
        EXPECT_TRUE(jpeg.Write(path.c_str(), nullptr));
        return path;
    }

    QTemporaryDir mDir;
};

// Looks for a debug line equal to the whole text, not for a part of it, so callers have to build
// the complete message including the path.
bool HasTrace(const std::string &text)
{
    const std::vector<std::string> t = TraceRecorder::texts(TraceLine::Debug);
    return std::find(t.begin(), t.end(), text) != t.end();
}

// Offset of the first marker 0xFF, code behind the start of the stream.
size_t FindMarker(const Bytes &b, unsigned char code)
{
    // Starting at 2 skips the start-of-image marker, and the bound i + 1 keeps the second byte of
    // the pair inside the stream. The search compares byte pairs and does not walk the segments.
    for (size_t i = 2; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == code)
            return i;
    return std::string::npos;
}

} // namespace

TEST_F(JpegCodec, WriteAtQuality80KeepsAGradientAbove30Db)
{
    const std::string path = WriteGradient("g.jpg", 256, 256);
    Jpeg jpeg;
    ASSERT_TRUE(jpeg.Read(path.c_str(), nullptr));
    EXPECT_EQ(jpeg.mWidth, 256);
    EXPECT_EQ(jpeg.mHeight, 256);
    EXPECT_EQ(jpeg.mBits, 24u);
    // JPEG is lossy, so the pixels are compared by signal-to-noise ratio instead of byte by byte.
    EXPECT_GT(Psnr(jpeg.Pixels(), Gradient(256, 256)), 30.0);
    EXPECT_TRUE(HasTrace("CGraphicsJpeg::OpenJpegFile open file:" + path));
    EXPECT_TRUE(HasTrace("CGraphicsJpeg::CloseJpeg close"));
}

TEST_F(JpegCodec, ColourArrivesAsRedGreenBlue)
{
    Jpeg red;
    Bytes px;
    for (int i = 0; i < 16 * 16; ++i)
        px.insert(px.end(), { 255, 0, 0 });
    red.Set(16, 16, 24, px);
    const std::string path = Path("red.jpg");
    ASSERT_TRUE(red.Write(path.c_str(), nullptr));
    Jpeg back;
    ASSERT_TRUE(back.Read(path.c_str(), nullptr));
    // Pixel (8, 8) lies in the middle of the picture, at byte (8 * 16 + 8) * 3 = 408. The limits
    // 240 and 15 leave room for the colour conversion and quantisation, yet a swap of red and blue
    // would fail both.
    const unsigned char *p = back.mData + (8 * 16 + 8) * 3;
    EXPECT_GT(p[0], 240);
    EXPECT_LT(p[1], 15);
    EXPECT_LT(p[2], 15);
}

TEST_F(JpegCodec, RowWriterGivesTheSameBytesAsWrite)
{
    const std::string whole = WriteGradient("whole.jpg", 40, 30);
    Jpeg rows;
    // The row writer receives no pixels in advance, so width, height and depth have to be set
    // before OpenWriteLine uses them.
    rows.mWidth = 40;
    rows.mHeight = 30;
    rows.mBits = 24;
    const Bytes px = Gradient(40, 30);
    const std::string path = Path("rows.jpg");
    ASSERT_TRUE(rows.OpenWriteLine(path.c_str()));
    for (int y = 0; y < 30; ++y)
        ASSERT_TRUE(rows.WriteLine(px.data() + y * 40 * 3));
    rows.CloseWriteLine();
    // Equal bytes mean that both paths use the same quality and encoder settings. The append test
    // depends on this when it takes the length of a stream from Write.
    EXPECT_EQ(ReadAll(path), ReadAll(whole));
}

TEST_F(JpegCodec, RowReaderMatchesTheWholeFileAndStopsAfterTheLastRow)
{
    // A width of 33 makes a row of 99 bytes, which is not a multiple of four, so padding between
    // the rows of the whole picture would show up in the comparison below.
    const std::string path = WriteGradient("r.jpg", 33, 9);
    Jpeg whole;
    ASSERT_TRUE(whole.Read(path.c_str(), nullptr));

    const int fds = OpenFileDescriptors();
    Jpeg rows;
    ASSERT_TRUE(rows.OpenReadLine(path.c_str()));
    EXPECT_EQ(rows.mWidth, 33);
    EXPECT_EQ(rows.mHeight, 9);
    EXPECT_EQ(rows.mBits, 24u);
    Bytes row(33 * 3);
    for (int y = 0; y < 9; ++y) {
        ASSERT_TRUE(rows.ReadLine(row.data()));
        EXPECT_TRUE(std::equal(row.begin(), row.end(), whole.mData + y * 33 * 3)) << "row " << y;
    }
    // The call after the last row has to return false without touching the caller's buffer, and
    // the fill value 0xA5 would reveal a write.
    Bytes sentinel(33 * 3, 0xA5);
    EXPECT_FALSE(rows.ReadLine(sentinel.data()));
    EXPECT_EQ(sentinel, Bytes(33 * 3, 0xA5));
    rows.CloseReadLine();
    EXPECT_EQ(OpenFileDescriptors(), fds);
}

TEST_F(JpegCodec, ClosingTheRowReaderEarlyLeavesNoFileOpenAndTheCodecReusable)
{
    const std::string path = WriteGradient("half.jpg", 16, 16);
    const int fds = OpenFileDescriptors();
    Jpeg jpeg;
    Bytes row(16 * 3);
    ASSERT_TRUE(jpeg.OpenReadLine(path.c_str()));
    // Only 8 of the 16 rows are taken, so the close has to release a decoder that is still in the
    // middle of the picture.
    for (int y = 0; y < 8; ++y)
        ASSERT_TRUE(jpeg.ReadLine(row.data()));
    jpeg.CloseReadLine();
    EXPECT_EQ(OpenFileDescriptors(), fds);
    ASSERT_TRUE(jpeg.OpenReadLine(path.c_str()));
    // Counting 16 rows, not 8, shows that reopening starts again at the first row and keeps
    // nothing from the abandoned pass.
    int n = 0;
    while (jpeg.ReadLine(row.data()))
        ++n;
    EXPECT_EQ(n, 16);
    jpeg.CloseReadLine();
    EXPECT_EQ(OpenFileDescriptors(), fds);
}

TEST_F(JpegCodec, AppendedStreamsReadBackFromTheirOwnPositions)
{
    const std::string path = Path("two.jpg");
    Jpeg writer;
    // In append mode each OpenWriteLine adds a new stream at the end of the file, so the two
    // pictures end up one behind the other.
    writer.SetAppendMode(true);
    const Bytes a = Gradient(20, 10);
    const Bytes b(12 * 6 * 3, 200);
    for (auto [w, h, px] : { std::make_tuple(20, 10, &a), std::make_tuple(12, 6, &b) }) {
        writer.mWidth = w;
        writer.mHeight = h;
        writer.mBits = 24;
        ASSERT_TRUE(writer.OpenWriteLine(path.c_str()));
        for (int y = 0; y < h; ++y)
            ASSERT_TRUE(writer.WriteLine(px->data() + y * w * 3));
        writer.CloseWriteLine();
    }
    // The first stream is what Write makes of the same picture alone.
    const int firstSize = int(ReadAll(WriteGradient("a.jpg", 20, 10)).size());
    ASSERT_GT(int(ReadAll(path).size()), firstSize);

    Jpeg first;
    SFileReadInfo info;
    ASSERT_TRUE(first.Read(path.c_str(), &info));
    EXPECT_EQ(first.mWidth, 20);
    Jpeg second;
    // Without this position the reader would find the first stream again and report a width of 20.
    info.mFilePosition = unsigned(firstSize);
    ASSERT_TRUE(second.Read(path.c_str(), &info));
    EXPECT_EQ(second.mWidth, 12);
    EXPECT_EQ(second.mHeight, 6);
    // The second picture is a flat 200, so decoding should return it almost exactly. The tolerance
    // of 3 covers rounding in the codec.
    EXPECT_NEAR(second.mData[0], 200, 3);

    // Write never appends: it replaces the file.
    Jpeg whole;
    whole.Set(20, 10, 24, a);
    whole.SetAppendMode(true);
    ASSERT_TRUE(whole.Write(path.c_str(), nullptr));
    EXPECT_EQ(int(ReadAll(path).size()), firstSize);
}

TEST_F(JpegCodec, StreamInsideALargerFileIsFoundAtItsPosition)
{
    const Bytes stream = ReadAll(WriteGradient("s.jpg", 24, 24));
    Bytes file(1000, 'x'); // bytes 6..9 of the file are not "JFIF"
    file.insert(file.end(), stream.begin(), stream.end());
    const std::string path = Path("container.bin");
    WriteAll(path, file);

    Jpeg jpeg;
    SFileReadInfo info;
    info.mFilePosition = 1000;
    info.mFileSize = int(stream.size());
    ASSERT_TRUE(jpeg.Read(path.c_str(), &info));
    EXPECT_EQ(jpeg.mWidth, 24);

    // The test looks at bytes 1006..1009, and decoding starts at byte 1000.
    for (size_t at : { size_t(1006), size_t(1000) }) {
        // Each round damages a fresh copy, so only one byte is wrong at a time. Byte 1006 is the J
        // of "JFIF", after two bytes each for the start marker, the APP0 marker and the segment
        // length. Byte 1000 is the 0xFF that opens the stream.
        Bytes damaged = file;
        damaged[at] = '?';
        WriteAll(path, damaged);
        Jpeg other;
        EXPECT_FALSE(other.Read(path.c_str(), &info)) << "byte " << at;
    }
}

TEST_F(JpegCodec, ExifFileIsRefusedWithTheWrongHeaderTrace)
{
    const std::string path = WriteGradient("exif.jpg", 8, 8);
    Bytes b = ReadAll(path);
    // Only the four identifier letters change and the rest of the stream stays decodable, so the
    // refusal comes from the header test and not from the decoder.
    std::memcpy(&b[6], "Exif", 4);
    WriteAll(path, b);
    TraceRecorder::clear();
    Jpeg jpeg;
    EXPECT_FALSE(jpeg.Read(path.c_str(), nullptr));
    EXPECT_EQ(jpeg.mData, nullptr);
    EXPECT_TRUE(HasTrace("***** CGraphicsJpeg::OpenJpegFile wrong header:" + path));
}

TEST_F(JpegCodec, DamagedFilesFailCleanly)
{
    const Bytes good = ReadAll(WriteGradient("good.jpg", 64, 64));
    const size_t sof = FindMarker(good, 0xC0);
    ASSERT_NE(sof, std::string::npos);
    // The segment length is stored high byte first and counts its own two bytes but not the
    // marker. With three components it is 17, so the whole segment takes 2 + 17 = 19 bytes.
    const size_t sofLength = size_t(good[sof + 2]) << 8 | good[sof + 3];

    struct Case {
        const char *name;
        Bytes bytes;
        bool readable;
        const char *stderrPart;
    };
    Bytes twoFrames = good;
    // Puts a second copy of the frame header directly behind the first. The copied range comes
    // from good and not from twoFrames, because an insert may move the vector's own storage.
    twoFrames.insert(twoFrames.begin() + long(sof + 2 + sofLength), good.begin() + long(sof),
                     good.begin() + long(sof + 2 + sofLength));
    // Cut halfway into the scan data.
    const size_t sos = FindMarker(good, 0xDA);
    ASSERT_NE(sos, std::string::npos);
    Bytes cutShort(good.begin(), good.begin() + long(sos + (good.size() - sos) / 2));
    Bytes huge = good;
    // Behind the marker, the length and the precision byte come height and then width, high byte
    // first, and 0xFFDC is 65500. At three bytes a pixel the picture would need about 12.9 GB.
    huge[sof + 5] = huge[sof + 7] = 0xFF; // height and width 65500
    huge[sof + 6] = huge[sof + 8] = 0xDC;
    // A truncated scan is only a warning in libjpeg, which fills in the missing part, so that case
    // still gives a picture. The huge frame has an empty message, which any output contains, so
    // its stderr text is left open.
    const Case cases[] = {
        { "two start-of-frame markers", twoFrames, false, "SOF" },
        { "scan cut short", cutShort, true, "Premature end of JPEG file" },
        { "65500 x 65500 frame", huge, false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("damaged.jpg");
        WriteAll(path, c.bytes);
        const int fds = OpenFileDescriptors();
        TraceRecorder::clear();
        testing::internal::CaptureStderr();
        Jpeg jpeg;
        const bool read = jpeg.Read(path.c_str(), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, c.readable);
        EXPECT_EQ(jpeg.mData != nullptr, c.readable);
        EXPECT_NE(err.find(c.stderrPart), std::string::npos) << err;
        EXPECT_EQ(OpenFileDescriptors(), fds);
        // The setjmp trace belongs to errors raised by the library. The huge frame is left out by
        // its empty message, so its refusal may take another route.
        if (!c.readable && *c.stderrPart) {
            EXPECT_TRUE(HasTrace("***** CGraphicsJpeg: setjmp"));
        }
    }

    CGraphicsJpeg worker;
    // The sizes start at 7 so that the zeros expected below can only come from the failed call.
    int w = 7, h = 7, components = 0;
    EXPECT_EQ(worker.ReadJpeg(Path("missing.jpg").c_str(), &w, &h, &components), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(HasTrace("***** CGraphicsJpeg::OpenJpegFile cant open file:" + Path("missing.jpg")));
}

TEST_F(JpegCodec, LibraryErrorsWhileWritingFailAndCloseTheFile)
{
    const int fds = OpenFileDescriptors();
    CGraphicsJpeg worker;
    // libjpeg rejects an empty picture only after the file has been opened, so the descriptor
    // count shows that the error path closes it.
    EXPECT_FALSE(worker.OpenJpegWrite(Path("empty.jpg").c_str(), 0, 10, 80));
    EXPECT_EQ(OpenFileDescriptors(), fds);

    // Closing before every row was written is a library error too.
    ASSERT_TRUE(worker.OpenJpegWrite(Path("short.jpg").c_str(), 4, 4, 80));
    const Bytes row(4 * 3, 9);
    EXPECT_TRUE(worker.WriteJpegLine(row.data()));
    worker.CloseJpegWrite();
    EXPECT_EQ(OpenFileDescriptors(), fds);

    EXPECT_FALSE(worker.write_JPEG_file(Path("no/such/folder.jpg").c_str(), 80));
}

TEST_F(JpegCodec, WriteRefusesDepthsItDoesNotEncode)
{
    Jpeg grey;
    grey.Set(4, 4, 8, Bytes(16, 100));
    const std::string path = Path("grey8.jpg");
    // The depth has to be checked before the file is opened, or the refusal would leave an empty
    // file behind.
    EXPECT_FALSE(grey.Write(path.c_str(), nullptr));
    EXPECT_FALSE(grey.OpenWriteLine(path.c_str()));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

TEST_F(JpegCodec, StreamWriterReportsTheBytesItAdded)
{
    const std::string path = Path("stream.bin");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("head", f);
    Bytes px = Gradient(10, 10);
    CGraphicsJpeg worker;
    // The return value counts only what this call added at the current position. The four bytes of
    // "head" are not in it, hence the + 4 when the whole file is measured.
    const int n = worker.WriteJpeg(f, 10, 10, px.data(), 80);
    fclose(f);
    EXPECT_GT(n, 0);
    EXPECT_EQ(ReadAll(path).size(), size_t(n) + 4);

    Jpeg jpeg;
    SFileReadInfo info;
    info.mFilePosition = 4;
    // GetSize fills in width and depth from the header at the given offset, without a previous
    // Read.
    EXPECT_TRUE(jpeg.GetSize(path.c_str(), 4, n));
    EXPECT_EQ(jpeg.mWidth, 10);
    EXPECT_EQ(jpeg.mBits, 24u);
    EXPECT_TRUE(jpeg.Read(path.c_str(), &info));
}
