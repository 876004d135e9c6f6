/*
 * Checks the TGA, PNG and JPEG codecs by writing small pictures, reading them back and comparing
 * pixels, depth and file bytes. Most expectations are literal byte lists, so a change in channel
 * order, row order or sample order shows at once. Reference files come from helpers or from
 * libjpeg, and written PNGs are read with libpng, so that a codec is not tested against itself
 * alone. Damaged and missing input must fail and leave no pixels behind. Files go into a temporary
 * directory that belongs to the running test.
 */
#include "ImageFixtures.h"
#include "ImageTestUtil.h"
#include "PngFixtures.h"
#include "ReliefGraflibTga.h"
#include "ReliefImages.h"
#include "ReliefPngFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using ImageFixtures::Bytes;
using ImageFixtures::ReadAll;
using ImageFixtures::WriteAll;

namespace {

using NMap3D::CGraphicsJpeg;
using NMap3D::SFileReadInfo;
using Tga = ImageTestUtil::Owned<NMap3D::CGraflibTga>;
using Png = ImageTestUtil::Owned<NMap3D::CGraflibPng>;
using Jpeg = ImageTestUtil::Owned<NMap3D::CGraflibJpeg>;

// GoogleTest builds a new fixture for each test, so two tests may use the same file name without
// meeting.
class ReliefCodec : public ::testing::Test
{
protected:
    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

// Pixels with runs and single pixels mixed: pixel i of row y is ((i / 3) + y) % 5.
Bytes Pattern(int w, int h, int bpp)
{
    // The value is scaled by 40 and the channel number added, so that swapped channels are
    // noticed: x = 7, y = 1, k = 2 gives (2 + 1) % 5 * 40 + 2 = 122. The largest group, 4 * 40 =
    // 160, leaves room for k in a byte.
    Bytes px(std::size_t(w) * h * bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < bpp; ++k)
                px[(std::size_t(y) * w + x) * bpp + k] = static_cast<unsigned char>(((x / 3) + y) % 5 * 40 + k);
    return px;
}

// An 18-byte header followed by the body bytes.
Bytes TgaHeader(int type, int width, int height, int bits, int descriptor)
{
    Bytes b(18, 0);
    b[2] = static_cast<unsigned char>(type);
    // Sizes are stored low byte first. A negative size keeps its two's complement bits: -4 becomes
    // 0xfc, 0xff, which the malformed cases rely on.
    b[12] = static_cast<unsigned char>(width & 0xff);
    b[13] = static_cast<unsigned char>((width >> 8) & 0xff);
    b[14] = static_cast<unsigned char>(height & 0xff);
    b[15] = static_cast<unsigned char>((height >> 8) & 0xff);
    b[16] = static_cast<unsigned char>(bits);
    b[17] = static_cast<unsigned char>(descriptor);
    return b;
}

TEST_F(ReliefCodec, TgaRoundTripsEveryDepthThroughMemory)
{
    struct Case {
        unsigned bits;
        bool palette;
        int type;
    };
    // The expected type follows from depth and palette: 11 for grey, 9 for colour-mapped and 10
    // for true colour, the run-length coded forms of TGA.
    const Case cases[] = { { 8, false, 11 }, { 8, true, 9 }, { 16, false, 10 }, { 24, false, 10 }, { 32, false, 10 } };
    for (const Case &c : cases) {
        const int w = 200, h = 3;
        const Bytes pixels = Pattern(w, h, int(c.bits / 8));
        Tga out;
        out.Set(w, h, c.bits, pixels);
        if (c.palette) {
            // The array is handed over to the picture; the test never deletes it itself.
            out.AdoptPalette(new unsigned char[768]);
            for (int i = 0; i < 768; ++i)
                out.mPalette[i] = static_cast<unsigned char>(i * 7);
        }
        const std::string path = Path("round.tga");
        const int written = out.Write(path.c_str());
        const Bytes file = ReadAll(path);
        const int paletteBytes = c.palette ? 768 : 0;
        // Write's result leaves out the colour map, so its 768 bytes are added before comparing
        // with the file size.
        EXPECT_EQ(written + paletteBytes, int(file.size())) << c.bits;
        EXPECT_EQ(file[2], c.type);
        // 32 is bit 5 of the descriptor, which says that the first row stored is the top one.
        EXPECT_EQ(file[17], 32);
        if (c.palette) {
            EXPECT_EQ(file[1], 1);
            // The entry count is stored low byte first, and << binds tighter than |: 0 | 1 << 8 =
            // 256 entries of 24 bits, hence 768 bytes.
            EXPECT_EQ(file[5] | file[6] << 8, 256);
            EXPECT_EQ(file[7], 24);
        }
        // Run packets: never more than 127 pixels, never across a row end.
        const int bpp = int(c.bits / 8);
        // The walk starts at the first packet, behind header and colour map.
        std::size_t at = 18 + std::size_t(paletteBytes);
        int inRow = 0;
        while (at < file.size()) {
            const int header = file[at++];
            // The low seven bits hold the pixel count less one: 0x82 means 3 pixels.
            const int n = (header & 127) + 1;
            EXPECT_LE(n, 127);
            inRow += n;
            EXPECT_LE(inRow, w);
            // Starting again at exactly w is what lets the check above catch a packet that runs
            // over a row end, as inRow would then jump past 200.
            if (inRow == w)
                inRow = 0;
            // With the top bit set one pixel follows and is repeated; without it n pixels follow.
            // A wrong step here would take pixel bytes for headers.
            at += std::size_t(header & 128 ? bpp : n * bpp);
        }

        Tga in;
        EXPECT_TRUE(in.ReadMem(file.data(), unsigned(file.size())));
        EXPECT_EQ(in.mWidth, w);
        EXPECT_EQ(in.mHeight, h);
        EXPECT_EQ(in.mBits, c.bits);
        EXPECT_EQ(in.Pixels(), pixels) << c.bits;
        if (c.palette) {
            ASSERT_NE(in.mPalette, nullptr);
            EXPECT_EQ(std::memcmp(in.mPalette, out.mPalette, 768), 0);
            // The reader given a length must copy the palette, so that the picture does not depend
            // on the file buffer.
            EXPECT_NE(in.mPalette, file.data() + 18);
        }

        // The form for compiled-in pictures reads the same and points into the data,
        // which freeing the picture leaves alone.
        ImageTestUtil::Owned<NMap3D::CGraflibTga> compiled;
        // No length is passed here, so the buffer has to be a complete picture. It must also
        // outlive the object, which holds because file is declared earlier and destroyed later.
        EXPECT_TRUE(compiled.ReadMem(file.data()));
        EXPECT_EQ(compiled.Pixels(), pixels);
        if (c.palette) {
            EXPECT_EQ(compiled.mPalette, file.data() + 18);
        }
    }
}

TEST_F(ReliefCodec, TgaWithBottomOriginIsFlippedAndIdentificationIsNotSkipped)
{
    // Descriptor 0 puts the bottom row first, so 1, 2, 3 is the lower pixel and has to come second
    // in memory.
    Bytes file = TgaHeader(2, 1, 2, 24, 0);
    const Bytes body = { 1, 2, 3, 4, 5, 6 };
    file.insert(file.end(), body.begin(), body.end());
    Tga in;
    ASSERT_TRUE(in.ReadMem(file.data(), unsigned(file.size())));
    EXPECT_EQ(in.Pixels(), (Bytes{ 4, 5, 6, 1, 2, 3 }));

    // An identification field of two bytes is taken as the start of the pixels.
    file[0] = 2;
    Tga id;
    ASSERT_TRUE(id.ReadMem(file.data(), unsigned(file.size())));
    EXPECT_EQ(id.Pixels(), (Bytes{ 4, 5, 6, 1, 2, 3 }));
}

TEST_F(ReliefCodec, MalformedTgaGivesNoPixels)
{
    struct Case {
        const char *name;
        Bytes data;
    };
    auto with = [](Bytes header, const Bytes &body) {
        header.insert(header.end(), body.begin(), body.end());
        return header;
    };
    // Each header promises more than the body holds, or the reverse. 0x82 is a run of 3 and 0x05
    // six raw pixels where 2 fit; 0x83 needs a 4-byte pixel but gets 2 bytes; 0x81, 9 fills 2
    // pixels of 4. 30000 * 30000 * 3 is 2,700,000,000, past a signed 32-bit int. The colour map
    // claims 256 * 3 bytes with 2 present, and the last entry is shorter than the 18-byte header.
    const Case cases[] = {
        { "packet past the pixel count", with(TgaHeader(10, 2, 1, 24, 32), { 0x82, 1, 2, 3 }) },
        { "raw packet past the pixel count", with(TgaHeader(10, 2, 1, 24, 32), { 0x05, 1, 2, 3, 4, 5, 6 }) },
        { "data ending early", with(TgaHeader(10, 4, 1, 32, 32), { 0x83, 1, 2 }) },
        { "data ending before a packet", with(TgaHeader(11, 4, 1, 8, 32), { 0x81, 9 }) },
        { "huge header", with(TgaHeader(10, 30000, 30000, 24, 32), { 0xff, 1, 2, 3 }) },
        { "negative size", with(TgaHeader(2, -4, 2, 24, 32), Bytes(24, 1)) },
        { "uncompressed cut short", with(TgaHeader(2, 4, 4, 32, 32), Bytes(20, 1)) },
        { "colour map beyond the data", with([] { Bytes h = TgaHeader(9, 1, 1, 8, 32); h[1] = 1; h[5] = 0; h[6] = 1; h[7] = 24; return h; }(), { 0x80, 1 }) },
        { "unsupported type", with(TgaHeader(3, 1, 1, 24, 32), { 1, 2, 3 }) },
        { "header only", Bytes(10, 0) },
    };
    for (const Case &c : cases) {
        Tga in;
        EXPECT_FALSE(in.ReadMem(c.data.data(), unsigned(c.data.size()))) << c.name;
        // A failed read must not leave a half-filled buffer, since callers may look at the
        // pointers.
        EXPECT_EQ(in.mData, nullptr) << c.name;
        EXPECT_EQ(in.mPalette, nullptr) << c.name;
    }
}

TEST_F(ReliefCodec, PngReadsPaletteIndicesAndSixteenBitSamples)
{
    PngFixtures::SPng palette;
    palette.width = 3;
    palette.height = 1;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = PngFixtures::Palette(4);
    // The numbers are palette indices. The reader must hand them on as they are, one byte a pixel,
    // and not expand them to colours.
    palette.rows = { { 0, 3, 2 } };
    ASSERT_TRUE(PngFixtures::Write(Path("palette.png"), palette));
    Png indices;
    ASSERT_TRUE(indices.Read(Path("palette.png").c_str(), nullptr));
    EXPECT_EQ(indices.mBits, 8u);
    EXPECT_EQ(indices.Pixels(), (Bytes{ 0, 3, 2 }));

    PngFixtures::SPng grey;
    grey.width = 2;
    grey.height = 1;
    grey.bitDepth = 16;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    // PNG stores 16-bit samples high byte first, here 0x0102 and 0xff85; the reader keeps that
    // order in memory.
    grey.rows = { { 0x01, 0x02, 0xff, 0x85 } };
    ASSERT_TRUE(PngFixtures::Write(Path("grey16.png"), grey));
    Png samples;
    ASSERT_TRUE(samples.Read(Path("grey16.png").c_str(), nullptr));
    EXPECT_EQ(samples.mBits, 16u);
    EXPECT_EQ(samples.Pixels(), (Bytes{ 0x01, 0x02, 0xff, 0x85 }));

    // The same picture behind 1,000 bytes of padding.
    Bytes padded(1000, 0xab);
    const Bytes png = ReadAll(Path("grey16.png"));
    padded.insert(padded.end(), png.begin(), png.end());
    // Bytes behind the picture must not disturb the read either.
    padded.insert(padded.end(), 50, 0xcd);
    WriteAll(Path("padded.bin"), padded);
    Png inside;
    SFileReadInfo info;
    info.mFilePosition = 1000;
    ASSERT_TRUE(inside.Read(Path("padded.bin").c_str(), &info));
    EXPECT_EQ(inside.Pixels(), samples.Pixels());
    Png atStart;
    // Without a read info the read starts at byte 0, where 0xab is no PNG signature.
    EXPECT_FALSE(atStart.Read(Path("padded.bin").c_str(), nullptr));
}

TEST_F(ReliefCodec, PngWritesGreyRgbAndRgbaFromBlueFirstMemory)
{
    struct Case {
        int bits;
        Bytes memory;
        int colorType, bitDepth;
        Bytes fileRow;
    };
    // Memory holds blue, green, red, while PNG wants red first, so 1, 2, 3 is written as 3, 2, 1
    // and alpha keeps its fourth place. Grey samples pass unchanged, 16-bit ones included.
    const Case cases[] = {
        { 16, { 0x12, 0x34, 0x56, 0x78 }, PNG_COLOR_TYPE_GRAY, 16, { 0x12, 0x34, 0x56, 0x78 } },
        { 8, { 7, 9 }, PNG_COLOR_TYPE_GRAY, 8, { 7, 9 } },
        { 24, { 1, 2, 3, 4, 5, 6 }, PNG_COLOR_TYPE_RGB, 8, { 3, 2, 1, 6, 5, 4 } },
        { 32, { 1, 2, 3, 4, 5, 6, 7, 8 }, PNG_COLOR_TYPE_RGB_ALPHA, 8, { 3, 2, 1, 4, 7, 6, 5, 8 } },
    };
    for (const Case &c : cases) {
        const std::string path = Path("written.png");
        ASSERT_EQ(map3d_graphics_png_write(path.c_str(), c.memory.data(), 2, 1, c.bits), 1) << c.bits;
        FILE *file = fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        // The identity transform makes libpng deliver samples as stored, so the rows can be
        // compared with the expected file bytes.
        png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        EXPECT_EQ(png_get_color_type(png, info), c.colorType);
        EXPECT_EQ(png_get_bit_depth(png, info), c.bitDepth);
        png_bytepp rows = png_get_rows(png, info);
        EXPECT_EQ(Bytes(rows[0], rows[0] + c.fileRow.size()), c.fileRow);
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(file);
    }
    const unsigned char two[4] = {};
    // Neither a depth of 12 bits nor a directory that does not exist can be written; both give 0.
    EXPECT_EQ(map3d_graphics_png_write(Path("bad.png").c_str(), two, 1, 1, 12), 0);
    EXPECT_EQ(map3d_graphics_png_write(Path("no/dir.png").c_str(), two, 1, 1, 8), 0);

    Png codec;
    codec.Set(2, 1, 24, { 1, 2, 3, 4, 5, 6 });
    EXPECT_EQ(codec.Write(Path("codec.png").c_str()), 1);
    Png back;
    ASSERT_TRUE(back.Read(Path("codec.png").c_str(), nullptr));
    // Write exchanges red and blue but Read does not change them back, so a trip through both
    // returns each pixel with its first and third byte exchanged.
    EXPECT_EQ(back.Pixels(), (Bytes{ 3, 2, 1, 6, 5, 4 }));
}

TEST_F(ReliefCodec, CorruptPngFailsCleanly)
{
    Bytes png;
    {
        std::vector<unsigned char> row(256 * 3);
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<unsigned char>(i * 13);
        ASSERT_EQ(map3d_graphics_png_write(Path("whole.png").c_str(), row.data(), 256, 1, 24), 1);
        png = ReadAll(Path("whole.png"));
    }
    // Cut inside the image data chunk.
    png.resize(png.size() - 40);
    WriteAll(Path("cut.png"), png);
    // Counting open descriptors before and after shows whether the failing read closes its file.
    const int filesBefore = ImageFixtures::OpenFileDescriptors();
    // A pointer that is not null to begin with proves that the failing read sets it to null.
    void *data = reinterpret_cast<void *>(1);
    int w = 0, h = 0, bits = 0;
    EXPECT_EQ(map3d_graphics_png_read(Path("cut.png").c_str(), &data, &w, &h, &bits, 0), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(ImageFixtures::OpenFileDescriptors(), filesBefore);
    EXPECT_EQ(map3d_graphics_png_read(Path("missing.png").c_str(), &data, &w, &h, &bits, 0), 0);
}

TEST_F(ReliefCodec, JpegKeepsGreyReadsAtTheOffsetAndNamesFailures)
{
    // A grey picture made by a worker of the tile set's writer is not needed: write RGB
    // with equal channels, then check the codec's 8-bit grey through a real grey file.
    CGraphicsJpeg writer;
    const Bytes rgb = ImageFixtures::Gradient(16, 8);
    ASSERT_TRUE(writer.WriteJpeg(Path("colour.jpg").c_str(), 16, 8, const_cast<unsigned char *>(rgb.data()), 90));

    Jpeg colour;
    ASSERT_TRUE(colour.Read(Path("colour.jpg").c_str(), nullptr));
    EXPECT_EQ(colour.mBits, 24u);
    EXPECT_EQ(colour.mWidth, 16);

    // Appending puts a second stream behind the first; the read info finds it.
    const int firstSize = int(ReadAll(Path("colour.jpg")).size());
    writer.SetAppendMode(true);
    // The first 8 * 4 * 3 = 96 bytes of the 16 x 8 gradient serve as the second picture.
    ASSERT_TRUE(writer.WriteJpeg(Path("colour.jpg").c_str(), 8, 4, const_cast<unsigned char *>(rgb.data()), 90));
    Jpeg second;
    SFileReadInfo info;
    info.mFilePosition = unsigned(firstSize);
    ASSERT_TRUE(second.Read(Path("colour.jpg").c_str(), &info));
    // The two streams differ in size, so 8 x 4 shows that the second was read and not the first.
    EXPECT_EQ(second.mWidth, 8);
    EXPECT_EQ(second.mHeight, 4);

    Jpeg missing;
    EXPECT_FALSE(missing.Read(Path("none.jpg").c_str(), nullptr));
    // The text is the method's name and the path, joined without a space.
    EXPECT_EQ(missing.mErrorText, "CGraflibJpeg::Read failed:" + Path("none.jpg"));
    Jpeg unwritable;
    unwritable.Set(2, 1, 24, { 1, 2, 3, 4, 5, 6 });
    EXPECT_EQ(unwritable.Write(Path("no/dir.jpg").c_str()), 0);
    EXPECT_EQ(unwritable.mErrorText, "CGraflibJpeg::Write failed:" + Path("no/dir.jpg"));
}

TEST_F(ReliefCodec, JpegGreyStaysEightBits)
{
    // A one-component file written with libjpeg directly.
    Jpeg grey;
    const std::string path = Path("grey.jpg");
    {
        // The inner block ends the compressor's life, and the file is closed before the codec
        // opens it, so that buffered bytes have reached it.
        FILE *file = fopen(path.c_str(), "wb");
        jpeg_compress_struct c;
        jpeg_error_mgr errors;
        // libjpeg reports through this structure even while creating the compressor, so it is set
        // first, and it must live as long as c.
        c.err = jpeg_std_error(&errors);
        jpeg_create_compress(&c);
        jpeg_stdio_dest(&c, file);
        c.image_width = 4;
        c.image_height = 2;
        c.input_components = 1;
        c.in_color_space = JCS_GRAYSCALE;
        // The defaults depend on the input colour space, which is why that is set before this
        // call.
        jpeg_set_defaults(&c);
        jpeg_start_compress(&c, TRUE);
        unsigned char row[4] = { 100, 100, 100, 100 };
        JSAMPROW p = row;
        // libjpeg takes an array of row pointers; &p is such an array of one, and the same row is
        // used for both lines.
        for (int y = 0; y < 2; ++y)
            jpeg_write_scanlines(&c, &p, 1);
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        fclose(file);
    }
    ASSERT_TRUE(grey.Read(path.c_str(), nullptr));
    EXPECT_EQ(grey.mBits, 8u);
    // JPEG loses precision, so the value may differ a little from 100.
    EXPECT_NEAR(grey.Pixels()[0], 100, 2);
}

} // namespace
