/*
 * Paints a frame buffer with a known colour per pixel, has CSaveScreenGL capture it to a picture
 * file, decodes that file and compares the pixels. PixelColour is the shared definition: MakeFrame
 * paints from it and ExpectedPicture builds the wanted bytes from it, so both sides of the
 * comparison change together. Each test calls MakeFrame before capturing, because the capture
 * reads the frame buffer bound there. Pictures and lists go to a temporary folder owned by the
 * fixture. The later tests cover row order, file numbering, name length and the list of movie
 * frames.
 */
#include "CGraflibPng.h"
#include "CGraflibTga.h"
#include "CSaveScreenGL.h"
#include "GlTestContext.h"

#include <QDir>
#include <QFile>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The colour of the frame buffer pixel at column x, row y (rows counted from the bottom).
Bytes PixelColour(int x, int y)
{
    if (y == 0)
        return {255, 0, 0}; // the bottom row is red
    // Red grows by 40 per column and green by 30 per row, so a shifted column or row changes the
    // bytes. Column 6 gives 240; column 7 would give 280 and wrap to 24, so frames should stay at
    // most 7 wide.
    return {static_cast<unsigned char>(40 * x), static_cast<unsigned char>(30 * y), 255};
}

// The frame as a picture file must hold it: top row first, red, green, blue.
Bytes ExpectedPicture(int w, int h, int y0)
{
    Bytes out;
    // Runs from the highest captured row down, because GL counts rows from the bottom. With y0 = 1
    // and h = 2 it emits row 2, then row 1.
    for (int y = y0 + h - 1; y >= y0; --y)
        for (int x = 0; x < w; ++x) {
            const Bytes c = PixelColour(x, y);
            out.insert(out.end(), c.begin(), c.end());
        }
    return out;
}

// Adds cleanup and a pixel copy to either codec, so PNG and TGA files are checked in the same way.
// The members need "this->" because the base class depends on the template parameter.
template <class Codec>
struct Decoded : Codec {
    // Frees the buffer that Read left in mData, so the pixels have to be copied out with Pixels
    // before the object goes out of scope.
    ~Decoded() override { delete[] this->mData; }
    Bytes Pixels() const
    {
        // The byte count is width * height * bits / 8, so a 3 x 2 picture of 24 bits gives 18.
        // Without a buffer the result is empty and the size comparison fails instead of a null
        // pointer being read.
        return this->mData ? Bytes(this->mData, this->mData + size_t(this->mWidth) * this->mHeight * this->mBits / 8)
                           : Bytes();
    }
};

std::string ReadText(const std::string &path)
{
    // Binary mode keeps line ends as they are in the file. A file that does not exist reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Capture : public GlTestContext
{
protected:
    // A frame buffer of w x h pixels, each cleared to PixelColour.
    void MakeFrame(int w, int h)
    {
        mFrame = std::make_unique<QOpenGLFramebufferObject>(w, h);
        ASSERT_TRUE(mFrame->bind());
        glViewport(0, 0, w, h);
        // glClear obeys the scissor box, so a box of one pixel sets that pixel alone, without any
        // shader or geometry.
        glEnable(GL_SCISSOR_TEST);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Bytes c = PixelColour(x, y);
                glScissor(x, y, 1, 1);
                // Dividing by 255 turns the byte into GL's 0 to 1 range; an 8-bit colour buffer
                // stores it as the same byte again.
                glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        // Left on, the scissor test would confine later clears to the last pixel painted.
        glDisable(GL_SCISSOR_TEST);
    }

    std::string Path(const std::string &name) const { return mDir.filePath(QString::fromStdString(name)).toStdString(); }

    // The folder and everything in it is removed when the fixture is destroyed.
    QTemporaryDir mDir;
    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};

struct CaptureCase {
    const char *name;
    int frameWidth, frameHeight; // of the frame buffer
    int w, h, y;                 // of the capture
    // Selects both the capture method and the codec that reads the file back.
    enum Kind { Png, Tga, Movie } kind;
};

TEST_F(Capture, WritesTheFrameTopRowFirstWithoutPadding)
{
    // Three RGB pixels take 9 bytes, which GL's default alignment of 4 would pad to 12, and five
    // take 15, padded to 16. Such widths expose padding that ends up in the picture.
    const CaptureCase cases[] = {
        {"3x2 png, 9-byte rows", 3, 2, 3, 2, 0, CaptureCase::Png},
        {"5x3 png", 5, 3, 5, 3, 0, CaptureCase::Png},
        {"part of a wider frame", 6, 4, 3, 2, 0, CaptureCase::Png},
        {"3x2 numbered tga", 3, 2, 3, 2, 0, CaptureCase::Tga},
        {"movie frame above row 1", 7, 4, 7, 2, 1, CaptureCase::Movie},
        {"1x1", 1, 1, 1, 1, 0, CaptureCase::Png},
    };
    for (const CaptureCase &c : cases) {
        SCOPED_TRACE(c.name);
        MakeFrame(c.frameWidth, c.frameHeight);
        // The capture must neither depend on nor change the program's pixel-store settings.
        glPixelStorei(GL_PACK_ALIGNMENT, 8);
        // With these two settings in force GL would place rows of RGB 152 bytes apart: 50 * 3 =
        // 150, rounded up to a multiple of 8.
        glPixelStorei(GL_PACK_ROW_LENGTH, 50);

        // A new object per case starts the counter again, which is why the numbered picture below
        // is 000001.tga.
        CSaveScreenGL saver;
        std::string file;
        bool written = false;
        switch (c.kind) {
        case CaptureCase::Png:
            file = Path("shot.png");
            written = saver.SaveScreenPng(file.c_str(), c.w, c.h);
            // The caller supplies the whole file name here, so the counter is not used up.
            EXPECT_EQ(saver.mCount, 0);
            break;
        case CaptureCase::Tga:
            written = saver.SaveScreen(mDir.path().toUtf8().constData(), c.w, c.h);
            file = Path("000001.tga");
            break;
        case CaptureCase::Movie:
            written = saver.SaveMovieframePng(Path("movie"), 4, c.w, c.h, c.y);
            // The number in the name is the frame plus one: frame 4 becomes 000005.
            file = Path("movie/000005.png");
            break;
        }
        if (c.kind == CaptureCase::Movie) {
            // The folder must exist for the frame: make it and capture again.
            EXPECT_FALSE(written);
            ASSERT_TRUE(QDir(mDir.path()).mkpath("movie"));
            written = saver.SaveMovieframePng(Path("movie"), 4, c.w, c.h, c.y);
        }
        EXPECT_TRUE(written);

        GLint alignment = 0, rowLength = 0;
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
        EXPECT_EQ(alignment, 8);
        EXPECT_EQ(rowLength, 50);
        // Goes back to GL's initial values, so the unusual settings do not outlast the case.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);

        Bytes pixels;
        int width = 0, height = 0;
        unsigned bits = 0;
        // Each branch copies the pixels into the outer vector before its codec is destroyed
        // together with the buffer.
        if (c.kind == CaptureCase::Tga) {
            Decoded<CGraflibTga> tga;
            ASSERT_TRUE(tga.Read(file.c_str(), nullptr));
            pixels = tga.Pixels(), width = tga.mWidth, height = tga.mHeight, bits = tga.mBits;
        } else {
            Decoded<CGraflibPng> png;
            ASSERT_TRUE(png.Read(file.c_str(), nullptr));
            pixels = png.Pixels(), width = png.mWidth, height = png.mHeight, bits = png.mBits;
        }
        EXPECT_EQ(width, c.w);
        EXPECT_EQ(height, c.h);
        EXPECT_EQ(bits, 24u);
        // One comparison covers row order, channel order and padding. It works on decoded pixels,
        // so it says nothing about how the file itself orders them.
        EXPECT_EQ(pixels, ExpectedPicture(c.w, c.h, c.y));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // Without this, the next MakeFrame would create its frame buffer before the assignment
        // destroyed the old one.
        mFrame.reset();
    }
}

// Checks fixed byte positions instead of using ExpectedPicture, so a mistake in that helper cannot
// hide a wrong row order. Bytes 0 to 8 are the top row, bytes 9 to 17 the bottom row.
TEST_F(Capture, ThreeByTwoFrameIsWrittenBlueRowFirst)
{
    MakeFrame(3, 2);
    CSaveScreenGL saver;
    ASSERT_TRUE(saver.SaveScreenPng(Path("rows.png").c_str(), 3, 2));
    Decoded<CGraflibPng> png;
    ASSERT_TRUE(png.Read(Path("rows.png").c_str(), nullptr));
    const Bytes p = png.Pixels();
    // Must stop the test on a wrong size, since the loop reads up to index 9 + 2 * 3 + 2 = 17.
    ASSERT_EQ(p.size(), 18u);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(p[size_t(x * 3 + 2)], 255) << "top row blue, pixel " << x;
        EXPECT_EQ(p[size_t(x * 3)], 40 * x) << "top row red byte, pixel " << x;
        EXPECT_EQ(p[size_t(9 + x * 3)], 255) << "bottom row red, pixel " << x;
        EXPECT_EQ(p[size_t(9 + x * 3 + 2)], 0) << "bottom row has no blue, pixel " << x;
    }
}

TEST_F(Capture, SaveScreenNumbersItsPicturesAndRefusesLongNames)
{
    MakeFrame(2, 2);
    CSaveScreenGL saver;
    const std::string folder = mDir.path().toStdString();
    EXPECT_TRUE(saver.SaveScreen(folder.c_str(), 2, 2));
    EXPECT_TRUE(saver.SaveScreen(folder.c_str(), 2, 2));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("000001.tga"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("000002.tga"))));
    EXPECT_EQ(saver.mCount, 2);

    // "<folder>/000003.tga" of 256 bytes does not fit the name buffer; 255 does.
    const std::string base = folder + "/";
    // 11 is the length of "/000004.tga". The folder name is filled up to 244 characters, so the
    // full name has 255, and one more letter makes 256.
    const std::string fits = base + std::string(255 - base.size() - 11, 'a');
    const std::string tooLong = fits + "b";
    // Both folders are created, so the refusal below can only come from the length and not from a
    // missing folder.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(fits)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(tooLong)));
    EXPECT_FALSE(saver.SaveScreen(tooLong.c_str(), 2, 2));
    EXPECT_EQ(saver.mCount, 3) << "the counter advances all the same";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tooLong + "/000003.tga")));
    // The refused picture used up number 3, so this one is 000004.
    EXPECT_TRUE(saver.SaveScreen(fits.c_str(), 2, 2));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(fits + "/000004.tga")));
    EXPECT_EQ((fits + "/000004.tga").size(), 255u);
}

// The list file's name is the folder text with "protokoll.txt" appended and no separator.
// "out/mov" therefore puts it beside the folder, while "out/mov/" puts it inside.
TEST_F(Capture, MovieFramesAreListedInTheProtocolFile)
{
    MakeFrame(2, 2);
    ASSERT_TRUE(QDir(mDir.path()).mkpath("out/mov"));
    struct Case {
        const char *folder; // below the temporary folder
        // Six digits are a minimum width, not a limit: frame 999999 gives the seven-digit 1000000.
        int frame;
        const char *file;     // the picture written
        const char *protocol; // where its name is listed
    } cases[] = {
        {"out/mov", 0, "out/mov/000001.png", "out/movprotokoll.txt"},
        {"out/mov", 999999, "out/mov/1000000.png", "out/movprotokoll.txt"},
        {"out/mov/", 1, "out/mov//000002.png", "out/mov/protokoll.txt"},
    };
    CSaveScreenGL saver;
    int count = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        // Taken before the call to show that a name is appended and earlier entries stay.
        const std::string before = ReadText(Path(c.protocol));
        EXPECT_TRUE(saver.SaveMovieframePng(Path(c.folder), c.frame, 2, 2, 0));
        EXPECT_EQ(saver.mCount, ++count);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(Path(c.file))));
        // Skipping strlen(folder) characters of the file leaves "/000001.png", so the listed name
        // is the folder exactly as passed plus that rest. A trailing slash in the folder thus
        // gives a double slash in the list.
        EXPECT_EQ(ReadText(Path(c.protocol)), before + Path(c.folder) + (c.file + std::strlen(c.folder)) + "\n");
    }
    EXPECT_EQ(ReadText(Path("out/movprotokoll.txt")),
              Path("out/mov") + "/000001.png\n" + Path("out/mov") + "/1000000.png\n");

    // A frame that cannot be written still counts, so numbering never repeats.
    EXPECT_FALSE(saver.SaveMovieframePng(Path("missing/mov"), 5, 2, 2, 0));
    EXPECT_EQ(saver.mCount, count + 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("missing/mov/000006.png"))));
}

} // namespace
