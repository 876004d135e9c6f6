/*
 * Checks the TGA reader, writer and run-length coder with files built byte by byte in memory and
 * written to a temporary directory. TgaFile supplies the header and parts for reading tests, while
 * writing tests inspect the header bytes and then read the file back. The coder is also tested
 * alone, where small pixel numbers are expanded to bytes so that one table of expected packets
 * serves every pixel size. Damaged files are made by changing one thing in a good file, and that
 * good file is read at the end to show that the change was the reason for refusal.
 */
#include "CGraflibTga.h"
#include "ImageFixtures.h"
#include "ImageTestUtil.h"
#include "TraceRecorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ios>
#include <string>
#include <vector>

using namespace ImageFixtures;

namespace {

using Tga = ImageTestUtil::Owned<CGraflibTga>;

// An 18-byte TGA header followed by an image ID, a colour map and the data.
struct TgaFile {
    // Types 1 and 9 are colour-mapped, 2 and 10 true colour, 3 and 11 grey; the higher number of
    // each pair is the run-length form.
    int type = 2;
    int width = 2;
    int height = 1;
    int bits = 24;
    // Bit 0x20 says that the first row in the file is the top one. Without it the rows run from
    // the bottom up.
    int descriptor = 0x20;
    Bytes id;
    int mapType = 0;
    int mapFirst = 0;
    // Counted in entries and not derived from map, so a test that sets a colour map must keep the
    // two in step.
    int mapLength = 0;
    int mapEntryBits = 0;
    Bytes map;
    Bytes data;

    // Lays out header, ID, colour map and data in file order. Two-byte fields go low byte first: a
    // width of 300 becomes 0x2C, 0x01. Nothing checks that the data fits the size or type, which
    // lets tests build broken files; the ID length has one byte, so an ID may hold at most 255
    // bytes.
    Bytes Build() const
    {
        Bytes b(18 + id.size() + map.size() + data.size(), 0);
        b[0] = static_cast<unsigned char>(id.size());
        b[1] = static_cast<unsigned char>(mapType);
        b[2] = static_cast<unsigned char>(type);
        b[3] = static_cast<unsigned char>(mapFirst);
        b[4] = static_cast<unsigned char>(mapFirst >> 8);
        b[5] = static_cast<unsigned char>(mapLength);
        b[6] = static_cast<unsigned char>(mapLength >> 8);
        b[7] = static_cast<unsigned char>(mapEntryBits);
        b[12] = static_cast<unsigned char>(width);
        b[13] = static_cast<unsigned char>(width >> 8);
        b[14] = static_cast<unsigned char>(height);
        b[15] = static_cast<unsigned char>(height >> 8);
        b[16] = static_cast<unsigned char>(bits);
        b[17] = static_cast<unsigned char>(descriptor);
        std::copy(id.begin(), id.end(), b.begin() + 18);
        std::copy(map.begin(), map.end(), b.begin() + 18 + long(id.size()));
        std::copy(data.begin(), data.end(), b.begin() + 18 + long(id.size() + map.size()));
        return b;
    }
};

// Gives each test its own directory, which QTemporaryDir removes afterwards, so file names may
// repeat from test to test.
class TgaCodec : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The recorder is shared between tests, so lines left from an earlier one must go before a
        // test searches for its own.
        TraceRecorder::clear();
    }
    std::string Path(const char *name) const { return mDir.filePath(name).toStdString(); }
    std::string File(const char *name, const Bytes &bytes)
    {
        const std::string path = Path(name);
        WriteAll(path, bytes);
        return path;
    }
    QTemporaryDir mDir;
};

// The bytes of pixel number i for a pixel of `size` bytes: every byte distinct.
Bytes PixelBytes(int i, int size)
{
    Bytes b;
    // Steps of 5 leave room for up to four bytes a pixel without overlap: pixel 3 at three bytes
    // is 16, 17, 18. Large numbers wrap at 256, but the pixels 0 to 127 still differ from one
    // another.
    for (int k = 0; k < size; ++k)
        b.push_back(static_cast<unsigned char>(i * 5 + k + 1));
    return b;
}

// Runs the coder on pixels given as numbers. A packet adds one header byte and holds at least one
// pixel, so twice the input is enough even for one-byte pixels. The coder returns the length it
// used, and the buffer is cut to that.
template <class T>
Bytes Compress(const std::vector<int> &pixels, int width, int rows)
{
    Bytes in;
    for (int p : pixels) {
        const Bytes b = PixelBytes(p, int(sizeof(T)));
        in.insert(in.end(), b.begin(), b.end());
    }
    Bytes out(in.size() * 2 + 2);
    CTgaKompressor<T> coder;
    out.resize(size_t(coder.Compress(in.data(), out.data(), width, rows, 0)));
    return out;
}

// Packets as (header, pixel numbers) into bytes.
Bytes Packets(const std::vector<std::pair<int, std::vector<int>>> &packets, int size)
{
    Bytes b;
    for (const auto &[header, px] : packets) {
        b.push_back(static_cast<unsigned char>(header));
        for (int p : px) {
            const Bytes pb = PixelBytes(p, size);
            b.insert(b.end(), pb.begin(), pb.end());
        }
    }
    return b;
}

// The pixels are listed row by row and must number width * rows. A packet is its header byte and
// the pixel numbers stored after it.
struct RunCase {
    const char *name;
    int width;
    int rows;
    std::vector<int> pixels;
    std::vector<std::pair<int, std::vector<int>>> packets;
};

// A header of 0x80 or more means a repeat packet with one stored pixel, a lower one a raw packet;
// the low seven bits hold the count minus one. This coder stops at 127 pixels, so 300 equal ones
// become 127 + 127 + 46, with 0xAD = 0x80 + 45 for the last. A lone pixel may appear as 0x80 or
// 0x00, both of which mean one pixel.
std::vector<RunCase> RunCases()
{
    std::vector<int> distinct128(128);
    for (int i = 0; i < 128; ++i)
        distinct128[size_t(i)] = i;
    // Pixels 0 to 126 fill one raw packet, header 0x7E. Pixel 127 no longer fits and gets a packet
    // of its own.
    std::vector<int> first127(distinct128.begin(), distinct128.begin() + 127);
    return {
        { "300 equal", 300, 1, std::vector<int>(300, 7), { { 0xFE, { 7 } }, { 0xFE, { 7 } }, { 0xAD, { 7 } } } },
        { "128 distinct", 128, 1, distinct128, { { 0x7E, first127 }, { 0x00, { 127 } } } },
        { "1 x 1", 1, 1, { 3 }, { { 0x00, { 3 } } } },
        { "1 wide, 2 equal rows", 1, 2, { 3, 3 }, { { 0x80, { 3 } }, { 0x00, { 3 } } } },
        { "A B B C", 4, 1, { 1, 2, 2, 3 }, { { 0x00, { 1 } }, { 0x81, { 2 } }, { 0x00, { 3 } } } },
        { "runs stop at the row end", 3, 2, { 4, 4, 4, 4, 4, 4 }, { { 0x82, { 4 } }, { 0x82, { 4 } } } },
        { "raw packet stops at the row end", 2, 2, { 1, 2, 3, 4 }, { { 0x01, { 1, 2 } }, { 0x01, { 3, 4 } } } },
    };
}

} // namespace

TEST(TgaRunLength, PacketLayoutForEveryPixelSize)
{
    for (const RunCase &c : RunCases()) {
        SCOPED_TRACE(c.name);
        // The pixel size changes the stored bytes but not where packets begin or end, so the four
        // calls share one set of headers.
        EXPECT_EQ(Compress<unsigned char>(c.pixels, c.width, c.rows), Packets(c.packets, 1));
        EXPECT_EQ(Compress<unsigned short>(c.pixels, c.width, c.rows), Packets(c.packets, 2));
        EXPECT_EQ(Compress<CPixel24>(c.pixels, c.width, c.rows), Packets(c.packets, 3));
        EXPECT_EQ(Compress<CPixel32>(c.pixels, c.width, c.rows), Packets(c.packets, 4));
    }
}

TEST(TgaRunLength, DecompressStaysInsideBothBuffers)
{
    unsigned char out[4] = { 9, 9, 9, 9 };
    const Bytes tooMany = { 0x84, 1 };          // five pixels for four
    const Bytes endsEarly = { 0x03, 1, 2 };     // four raw pixels promised, two there
    const Bytes noPixel = { 0x80 };             // repeat packet without its pixel
    const Bytes exact = { 0x81, 1, 0x01, 2, 3 }; // 2 + 2
    // The second argument is the length of the packed bytes and the last one the room in the
    // output. Both limits have to be checked for every packet, since a header can promise more
    // than either side holds.
    EXPECT_FALSE(CTgaKompressor<unsigned char>::Decompress(tooMany.data(), 2, out, 4));
    EXPECT_FALSE(CTgaKompressor<unsigned char>::Decompress(endsEarly.data(), 3, out, 4));
    EXPECT_FALSE(CTgaKompressor<unsigned char>::Decompress(noPixel.data(), 1, out, 4));
    // The two packets use up all five input bytes and fill all four pixels, so a limit that is off
    // by one would refuse this.
    ASSERT_TRUE(CTgaKompressor<unsigned char>::Decompress(exact.data(), 5, out, 4));
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{ 1, 1, 2, 3 }));
}

TEST_F(TgaCodec, ReadsTheHeaderTypesAndOrientation)
{
    // Two rows of two 24-bit pixels in file order (blue, green, red).
    const Bytes raw = { 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10 };
    // Read returns red first, so the file's 3, 2, 1 becomes 1, 2, 3. For a bottom-up file the
    // second stored row comes out on top, which is why flipped starts with 7.
    const Bytes topDown = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    const Bytes flipped = { 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6 };
    const Bytes packed = { 0x01, 3, 2, 1, 6, 5, 4, 0x01, 9, 8, 7, 12, 11, 10 };
    struct Case {
        const char *name;
        int type;
        int descriptor;
        Bytes data;
        Bytes pixels;
    };
    const Case cases[] = {
        { "type 2, bottom-up", 2, 0x00, raw, flipped },
        { "type 2, top-down", 2, 0x20, raw, topDown },
        { "type 10, bottom-up", 10, 0x00, packed, flipped },
        { "type 10, top-down", 10, 0x20, packed, topDown },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TgaFile f;
        f.type = c.type;
        f.height = 2;
        f.descriptor = c.descriptor;
        f.data = c.data;
        const std::string path = File("p.tga", f.Build());
        Tga tga;
        ASSERT_TRUE(tga.Read(path.c_str(), nullptr));
        EXPECT_EQ(tga.mWidth, 2);
        EXPECT_EQ(tga.mHeight, 2);
        EXPECT_EQ(tga.mBits, 24u);
        EXPECT_EQ(tga.Pixels(), c.pixels);
        EXPECT_EQ(tga.mPalette, nullptr);
    }
    const std::vector<std::string> traces = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_NE(std::find(traces.begin(), traces.end(), "CGraflibTga::Read START "), traces.end());
    EXPECT_NE(std::find(traces.begin(), traces.end(), "CGraflibTga::Read OK "), traces.end());
}

TEST_F(TgaCodec, ColourMappedPictureKeepsIndicesAndPalette)
{
    TgaFile f;
    f.type = 9;
    f.bits = 8;
    f.width = 3;
    f.mapType = 1;
    f.mapLength = 256;
    f.mapEntryBits = 24;
    // 256 entries of three bytes. The pattern changes from byte to byte, so a shifted or reordered
    // palette would show.
    f.map.resize(768);
    for (size_t i = 0; i < 768; ++i)
        f.map[i] = static_cast<unsigned char>(i * 7);
    // Header 0x02 is a raw packet of three pixels. The indices include 0 and 255, the two ends of
    // the palette.
    f.data = { 0x02, 5, 0, 255 };
    const std::string path = File("mapped.tga", f.Build());
    Tga tga;
    ASSERT_TRUE(tga.Read(path.c_str(), nullptr));
    EXPECT_EQ(tga.mBits, 8u);
    EXPECT_EQ(tga.Pixels(), (Bytes{ 5, 0, 255 }));
    ASSERT_NE(tga.mPalette, nullptr);
    EXPECT_EQ(Bytes(tga.mPalette, tga.mPalette + 768), f.map);

    // Written again: a colour-mapped picture once more, the palette written but not counted.
    const std::string again = Path("again.tga");
    // The returned length leaves out the 768 palette bytes. Whoever stores it as the size of the
    // picture has to add them, as is done for mFileSize below.
    const int length = tga.Write(again.c_str(), nullptr);
    const Bytes b = ReadAll(again);
    ASSERT_EQ(b.size(), size_t(length) + 768);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 9);
    EXPECT_EQ(b[5] | b[6] << 8, 256);
    EXPECT_EQ(b[7], 24);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[17], 0x20);
    EXPECT_TRUE(std::equal(f.map.begin(), f.map.end(), b.begin() + 18));

    Tga back;
    SFileReadInfo info;
    info.mFileSize = length + 768;
    ASSERT_TRUE(back.Read(again.c_str(), &info));
    EXPECT_EQ(back.Pixels(), (Bytes{ 5, 0, 255 }));
}

// The reader's palette is the picture's own: freeing the picture frees it (the sanitizer
// build sees a leak or a double free).
TEST_F(TgaCodec, ThePaletteGoesWithThePicture)
{
    TgaFile f;
    f.type = 1;
    f.bits = 8;
    f.width = 1;
    f.mapType = 1;
    f.mapLength = 256;
    f.mapEntryBits = 24;
    f.map.assign(768, 9);
    f.data = { 4 };
    const std::string path = File("mapped.tga", f.Build());
    // A plain CGraflibTga is used here so that DeleteData is what frees the palette. It must clear
    // the ownership flag along with the pointer, or a later release would act on memory already
    // gone.
    CGraflibTga tga;
    ASSERT_TRUE(tga.Read(path.c_str(), nullptr));
    EXPECT_TRUE(tga.mOwnsPalette);
    EXPECT_EQ(tga.mPalette[767], 9);
    tga.DeleteData();
    EXPECT_EQ(tga.mPalette, nullptr);
    EXPECT_FALSE(tga.mOwnsPalette);
}

TEST_F(TgaCodec, ImageIdAndShortColourMapAreReadAsTheHeaderSays)
{
    TgaFile f;
    f.type = 1;
    f.bits = 8;
    f.width = 2;
    f.id = { 'h', 'e', 'l', 'l', 'o' };
    f.mapType = 1;
    // The map covers entries 4 to 19, and the two pixels use the first and last of them. Entry 4
    // starts at byte 4 * 3 = 12 and entry 19 at byte 57; the entries outside that span read as 0.
    f.mapFirst = 4;
    f.mapLength = 16;
    f.mapEntryBits = 24;
    for (int i = 0; i < 16 * 3; ++i)
        f.map.push_back(static_cast<unsigned char>(i + 1));
    f.data = { 4, 19 };
    const std::string path = File("id.tga", f.Build());
    Tga tga;
    ASSERT_TRUE(tga.Read(path.c_str(), nullptr));
    EXPECT_EQ(tga.Pixels(), (Bytes{ 4, 19 }));
    ASSERT_NE(tga.mPalette, nullptr);
    EXPECT_EQ(Bytes(tga.mPalette, tga.mPalette + 12), Bytes(12, 0)) << "entries before the first are 0";
    EXPECT_EQ(Bytes(tga.mPalette + 12, tga.mPalette + 15), (Bytes{ 1, 2, 3 }));
    EXPECT_EQ(Bytes(tga.mPalette + 57, tga.mPalette + 60), (Bytes{ 46, 47, 48 }));
    EXPECT_EQ(tga.mPalette[60], 0);

    // 16-bit entries are widened to 8 bits a channel (file order blue, green, red).
    f.mapEntryBits = 16;
    f.mapLength = 1;
    f.mapFirst = 0;
    // Read low byte first this is 0x7C1F, five bits for each channel. The full value 31 must widen
    // to 255, not to 31 * 8 = 248.
    f.map = { 0x1F, 0x7C }; // red 31, green 0, blue 31
    f.data = { 0, 0 };
    Tga wide;
    ASSERT_TRUE(wide.Read(File("wide.tga", f.Build()).c_str(), nullptr));
    EXPECT_EQ(Bytes(wide.mPalette, wide.mPalette + 3), (Bytes{ 255, 0, 255 }));
}

TEST_F(TgaCodec, WriteHeaderAndLengthByDepth)
{
    struct Case {
        unsigned bits;
        int type;
    };
    // Without a palette, 8-bit pixels are written as grey, type 11, and the deeper ones as true
    // colour, type 10.
    for (const Case &c : { Case{ 8, 11 }, Case{ 16, 10 }, Case{ 24, 10 } }) {
        SCOPED_TRACE(c.bits);
        Tga tga;
        // Equal bytes hide the exchange of red and blue between writing and reading, so the pixels
        // can be compared directly below. The lengths come to 30, 36 and 42 bytes.
        tga.Set(300, 2, c.bits, Bytes(300 * 2 * c.bits / 8, 42));
        const std::string path = Path("w.tga");
        const int length = tga.Write(path.c_str(), nullptr);
        const Bytes b = ReadAll(path);
        ASSERT_EQ(b.size(), size_t(length));
        // Two rows of 300 equal pixels: three run packets a row.
        EXPECT_EQ(length, 18 + 2 * 3 * int(1 + c.bits / 8));
        EXPECT_EQ(b[1], 0);
        EXPECT_EQ(b[2], c.type);
        EXPECT_EQ(b[12] | b[13] << 8, 300);
        EXPECT_EQ(b[16], c.bits);
        EXPECT_EQ(b[17], 0x20);
        Tga back;
        ASSERT_TRUE(back.Read(path.c_str(), nullptr));
        EXPECT_EQ(back.Pixels(), tga.Pixels());
    }
    Tga deep;
    deep.Set(1, 1, 32, { 1, 2, 3, 4 });
    EXPECT_EQ(deep.Write(Path("deep.tga").c_str(), nullptr), 0) << "the globe program has no 32-bit coder";
    EXPECT_EQ(deep.Write(Path("no/such/dir.tga").c_str(), nullptr), 0);
}

TEST_F(TgaCodec, PicturesShareAnOpenFileAndReadBackByPositionAndSize)
{
    Tga first;
    first.Set(3, 2, 24, Gradient(3, 2));
    Tga second;
    second.Set(4, 1, 8, { 1, 1, 2, 3 });
    const std::string path = Path("shared.dat");
    CFileIO file;
    ASSERT_TRUE(file.OpenFileWrite(path.c_str(), std::ios::binary));
    // Four bytes in front make the first picture start at a position other than 0, so a reader
    // that ignored mFilePosition would fail.
    file.WriteBytes("HEAD", 4);
    // With no path, the picture is written at the current place in the open file. The returned
    // length is what locates the next picture: the second one starts at 4 + a.
    const int a = first.Write(nullptr, &file);
    const int b = second.Write(nullptr, &file);
    file.CloseFile();
    ASSERT_GT(a, 18);
    ASSERT_GT(b, 18);

    CFileIO reader;
    ASSERT_TRUE(reader.OpenFileRead(path.c_str(), std::ios::binary));
    Tga one;
    SFileReadInfo info;
    info.mFile = &reader;
    info.mFilePosition = 4;
    info.mFileSize = a;
    ASSERT_TRUE(one.Read(nullptr, &info));
    first.SwapRedBlue(); // written in memory order, read back as red, green, blue
    EXPECT_EQ(one.Pixels(), first.Pixels());
    Tga two;
    info.mFilePosition = unsigned(4 + a);
    info.mFileSize = b;
    ASSERT_TRUE(two.Read(nullptr, &info));
    EXPECT_EQ(two.Pixels(), second.Pixels());

    // The caller's buffer receives run-length pixels.
    unsigned char buffer[4] = {};
    // info still describes the second picture, so its four pixels are unpacked into this array and
    // mData points at it.
    info.mBuffer = buffer;
    Tga three;
    ASSERT_TRUE(three.Read(nullptr, &info));
    EXPECT_EQ(three.mData, buffer);
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{ 1, 1, 2, 3 }));
    // The array lives on the stack and must not be deleted, so the pointer is cleared before the
    // picture goes out of scope.
    three.mData = nullptr;
}

TEST_F(TgaCodec, RowWriterMatchesWrite)
{
    Tga whole;
    Bytes px(5 * 3, 7);
    // Row 0 ends in 8 and row 1 begins with 7 again, so both a change within a row and a row
    // boundary are covered.
    px[4] = 8; // row 0 ends with 7, 8; row 1 starts with 7, 7 ...
    whole.Set(5, 3, 8, px);
    const std::string a = Path("whole.tga");
    whole.Write(a.c_str(), nullptr);

    Tga rows;
    // The row writer needs just the size and depth beforehand, because the pixels are passed in
    // one row at a time.
    rows.mWidth = 5;
    rows.mHeight = 3;
    rows.mBits = 8;
    const std::string b = Path("rows.tga");
    ASSERT_TRUE(rows.OpenWriteLine(b.c_str()));
    for (int y = 0; y < 3; ++y)
        ASSERT_TRUE(rows.WriteLine(px.data() + y * 5));
    rows.CloseWriteLine();

    Tga ra;
    Tga rb;
    // The decoded pixels are compared, not the files, so the two ways of writing may choose
    // different packets.
    ASSERT_TRUE(ra.Read(a.c_str(), nullptr));
    ASSERT_TRUE(rb.Read(b.c_str(), nullptr));
    EXPECT_EQ(ra.Pixels(), px);
    EXPECT_EQ(rb.Pixels(), px);
}

TEST_F(TgaCodec, DamagedAndUnsupportedFilesAreRefused)
{
    TgaFile good;
    good.type = 10;
    good.width = 2;
    good.height = 2;
    // 0x83 repeats one pixel four times, across the end of the first row. The reader must accept
    // this although the project's own coder stops its packets at row ends.
    good.data = { 0x83, 1, 2, 3 };
    TgaFile tooMany = good;
    tooMany.data = { 0x84, 1, 2, 3 };
    TgaFile endsEarly = good;
    endsEarly.data = { 0x81, 1, 2, 3 };
    TgaFile rawEndsEarly = good;
    rawEndsEarly.type = 2;
    // Two by two pixels at three bytes need 12 bytes, so this is short by one.
    rawEndsEarly.data = Bytes(11, 1);
    TgaFile zeroWidth = good;
    zeroWidth.width = 0;
    TgaFile negativeHeight = good;
    // Build stores this as 0xFE, 0xFF. Read as a signed value it is -2; read as unsigned it would
    // be 65534 rows, far more than the data holds.
    negativeHeight.height = -2;
    TgaFile wrongType = good;
    wrongType.type = 3;
    TgaFile type4 = good;
    type4.type = 4;
    TgaFile depth15 = good;
    depth15.bits = 15;
    const Bytes goodBytes = good.Build();
    TgaFile deep = good;
    deep.bits = 32;
    // The packet is complete for four-byte pixels, so the depth is the one reason left to refuse
    // the file.
    deep.data = { 0x83, 1, 2, 3, 4 };
    struct Case {
        const char *name;
        Bytes bytes;
    };
    const Case cases[] = {
        { "run-length data for more pixels", tooMany.Build() },
        { "run-length data ending early", endsEarly.Build() },
        { "raw data ending early", rawEndsEarly.Build() },
        { "width 0", zeroWidth.Build() },
        { "negative height", negativeHeight.Build() },
        { "24 bits of type 3", wrongType.Build() },
        { "image type 4", type4.Build() },
        { "depth 15", depth15.Build() },
        { "32 bits in the globe program", deep.Build() },
        { "header cut short", Bytes(goodBytes.begin(), goodBytes.begin() + 10) },
    };
    // Counted before the first refusal and compared after the last, so an error path that leaves
    // its file open is noticed. The missing file is covered by the same count.
    const int fds = OpenFileDescriptors();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tga tga;
        EXPECT_FALSE(tga.Read(File("bad.tga", c.bytes).c_str(), nullptr));
        // A refused read must leave the object empty. A size without pixels would mislead code
        // that looks at mWidth alone.
        EXPECT_EQ(tga.mData, nullptr);
        EXPECT_EQ(tga.mWidth, 0);
    }
    Tga missing;
    EXPECT_FALSE(missing.Read(Path("missing.tga").c_str(), nullptr));
    EXPECT_EQ(OpenFileDescriptors(), fds);

    Tga fine;
    ASSERT_TRUE(fine.Read(File("good.tga", good.Build()).c_str(), nullptr));
    EXPECT_EQ(fine.Pixels(), (Bytes{ 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1 }));
}
