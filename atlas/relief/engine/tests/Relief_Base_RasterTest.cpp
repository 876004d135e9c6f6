/*
 * Checks the pixel rectangle, the file object and the string helpers on inputs small enough to
 * follow by hand. The raster tests fill a rectangle, change it and compare the bytes; the palette
 * test follows one palette through several holders and checks after each step who still has to
 * free it. The file tests write their input into a temporary directory and read it back, with
 * attention to the limits: a full line, the end of a block, a link in a directory tree. The string
 * tests fix the results for empty text, missing separators and exact widths.
 */
#include "ImageTestUtil.h"
#include "ReliefDataRect.h"
#include "ReliefFileIO.h"
#include "ReliefGraflibTga.h"
#include "ReliefStringTool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

using ImageTestUtil::Fill;

namespace {

using NMap3D::CDataRect;
using NMap3D::CFileIO;
using NMap3D::CFileIOMem;
using NMap3D::NStringTool;

// Deletes its pixels when it goes out of scope. If two of them share one buffer, one pointer must
// be set to null first or the buffer is deleted twice.
struct Raster : CDataRect {
    ~Raster() { delete[] mData; }
};

std::vector<unsigned char> Samples16(std::initializer_list<int16_t> values)
{
    std::vector<unsigned char> bytes(values.size() * 2);
    std::size_t i = 0;
    for (int16_t v : values) {
        // Copies the sample in the machine's own byte order, the order in which 16-bit pixels are
        // compared here.
        std::memcpy(&bytes[i], &v, 2);
        i += 2;
    }
    return bytes;
}

TEST(ReliefRaster, HalvingTruncatesTowardZero)
{
    struct Case {
        unsigned bits;
        std::vector<unsigned char> bytes;
        int width, height;
        std::vector<unsigned char> expected;
    };
    // Each result is the sum of a 2 x 2 block divided by 4. -3 - 2 + 0 + 0 = -5 gives -1, where
    // rounding down would give -2; 1000 + 1001 + 2 + 2 = 2005 gives 501 and -9 gives -2. In the
    // 8-bit case 3 + 255 = 258 gives 64, so the sum must not be kept in a byte.
    const Case cases[] = {
        { 16, Samples16({ -3, -2, 0, 0 }), 2, 2, Samples16({ -1 }) },
        { 16, Samples16({ 1000, 1001, -7, -6, 2, 2, 2, 2 }), 4, 2, Samples16({ 501, -2 }) },
        { 8, { 1, 2, 3, 255, 0, 0, 0, 0, 254, 254, 9, 9, 254, 254, 9, 9 }, 4, 4, { 0, 64, 254, 9 } },
    };
    for (const Case &c : cases) {
        Raster r;
        Fill(r, c.width, c.height, c.bits, c.bytes);
        r.Scale2();
        EXPECT_EQ(r.mWidth, c.width / 2);
        EXPECT_EQ(r.mHeight, c.height / 2);
        EXPECT_EQ(ImageTestUtil::Bytes(r), c.expected);
    }
}

TEST(ReliefRaster, CanvasEnlargement)
{
    Raster block;
    Fill(block, 10, 16, 8, std::vector<unsigned char>(160, 7));
    // Starting at -1 shows that the call also writes a 0 when nothing is added.
    int addW = -1, addH = -1;
    // Sizes grow to the next multiple of 8: 10 needs 6 more columns, while 16 rows already fit.
    block.EnhanceBlock(8, 8, &addW, &addH, true, true);
    EXPECT_EQ(addW, 6);
    EXPECT_EQ(addH, 0);
    EXPECT_EQ(block.mWidth, 16);
    EXPECT_EQ(block.mHeight, 16);
    EXPECT_EQ(block.GetPixelT<unsigned char>(9, 15), 7);
    EXPECT_EQ(block.GetPixelT<unsigned char>(10, 0), 0);

    unsigned char *before = block.mData;
    block.EnhanceBlock(8, 8, &addW, &addH, false, false);
    EXPECT_EQ(addW, 0);
    EXPECT_EQ(addH, 0);
    // When nothing has to be added, the buffer stays the same one.
    EXPECT_EQ(block.mData, before);

    Raster small;
    Fill(small, 4, 4, 8, std::vector<unsigned char>(16, 5));
    // The width is centred and the height is not: the old columns start at (12 - 4) / 2 = 4 and
    // the old rows stay at 0 to 3.
    small.Enhance(12, 12, true, false);
    EXPECT_EQ(small.GetPixelT<unsigned char>(4, 0), 5);
    EXPECT_EQ(small.GetPixelT<unsigned char>(3, 0), 0);
    EXPECT_EQ(small.GetPixelT<unsigned char>(7, 3), 5);
    EXPECT_EQ(small.GetPixelT<unsigned char>(4, 4), 0);

    Raster centred;
    Fill(centred, 2, 2, 24, std::vector<unsigned char>(12, 9));
    // Centred both ways, the old 2 x 2 block starts at column (6 - 2) / 2 = 2 and row (4 - 2) / 2
    // = 1.
    centred.EnhanceCenter(6, 4, &addW, &addH);
    EXPECT_EQ(addW, 4);
    EXPECT_EQ(addH, 2);
    EXPECT_EQ(centred.GetPixelT<CPixel24T<unsigned char>>(2, 1).r, 9);
    EXPECT_EQ(centred.GetPixelT<CPixel24T<unsigned char>>(1, 1).r, 0);
}

TEST(ReliefRaster, DepthConversions)
{
    Raster grey;
    Fill(grey, 2, 1, 8, { 10, 200 });
    // The three arguments become the colour of each pixel and the old 8-bit value becomes its
    // fourth byte.
    grey.Convert8BitTo32(255, 0, 255);
    EXPECT_EQ(grey.mBits, 32u);
    EXPECT_EQ(ImageTestUtil::Bytes(grey), (std::vector<unsigned char>{ 255, 0, 255, 10, 255, 0, 255, 200 }));

    Raster alpha;
    Fill(alpha, 1, 1, 8, { 77 });
    // Without a colour the value is repeated in all four bytes. A second call finds 32 bits and
    // returns false.
    EXPECT_TRUE(alpha.AlphaTo32());
    EXPECT_EQ(ImageTestUtil::Bytes(alpha), (std::vector<unsigned char>{ 77, 77, 77, 77 }));
    EXPECT_FALSE(alpha.AlphaTo32());

    Raster coloured;
    Fill(coloured, 1, 1, 8, { 3 });
    // With a colour given, the value 3 goes into the fourth byte only.
    EXPECT_TRUE(coloured.AlphaTo32(1, 2, 4));
    EXPECT_EQ(ImageTestUtil::Bytes(coloured), (std::vector<unsigned char>{ 1, 2, 4, 3 }));

    Raster rgb;
    Fill(rgb, 1, 1, 24, { 10, 20, 31 });
    EXPECT_FALSE(rgb.AlphaTo32());
    rgb.Convert24to8();
    EXPECT_EQ(rgb.mBits, 8u);
    EXPECT_EQ(ImageTestUtil::Bytes(rgb), (std::vector<unsigned char>{ 20 }));
}

TEST(ReliefRaster, SwapsMirrorsAndEquality)
{
    Raster words;
    Fill(words, 2, 1, 16, { 1, 2, 3, 4 });
    words.Swap16Bits();
    EXPECT_EQ(ImageTestUtil::Bytes(words), (std::vector<unsigned char>{ 2, 1, 4, 3 }));
    // Mirroring moves whole pixels and leaves the bytes inside each in order: 2, 1 | 4, 3 becomes
    // 4, 3 | 2, 1.
    words.Xflip();
    EXPECT_EQ(ImageTestUtil::Bytes(words), (std::vector<unsigned char>{ 4, 3, 2, 1 }));
    words.SwapPixelT<short>(0, 0, 1, 0);
    EXPECT_EQ(ImageTestUtil::Bytes(words), (std::vector<unsigned char>{ 2, 1, 4, 3 }));

    Raster rgb;
    Fill(rgb, 3, 1, 24, { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    rgb.Swap16Bits();
    rgb.Xflip();
    // This is the mirrored row and nothing more, so Swap16Bits left the 24-bit data as it was.
    EXPECT_EQ(ImageTestUtil::Bytes(rgb), (std::vector<unsigned char>{ 7, 8, 9, 4, 5, 6, 1, 2, 3 }));
    EXPECT_FALSE(rgb.TestDataEqual());
    Raster same;
    Fill(same, 2, 2, 32, std::vector<unsigned char>(16, 4));
    EXPECT_TRUE(same.TestDataEqual());
    Raster deep;
    Fill(deep, 2, 1, 16, std::vector<unsigned char>(4, 0));
    // The pixels are equal, yet for 16 bits the answer is false; true must not be expected at this
    // depth.
    EXPECT_FALSE(deep.TestDataEqual());
}

TEST(ReliefRaster, PrintAndSharedCopy)
{
    Raster r;
    Fill(r, 2, 2, 16, std::vector<unsigned char>(8, 0));
    // The data address is printed as a decimal number, and the size is 2 * 2 pixels of 2 bytes.
    EXPECT_EQ(r.Print(), "B=16 W=2 H=2 D=" + std::to_string(reinterpret_cast<uintptr_t>(r.mData)) + " Size=8");
    EXPECT_EQ(r.DataSize(), 8);

    // The copy takes over the buffer; its own earlier buffer is its holder's to free.
    Raster holder;
    unsigned char *own = new unsigned char[1];
    holder.mData = own;
    holder.CopyDataFrom(&r);
    EXPECT_EQ(holder.mData, r.mData);
    EXPECT_EQ(holder.mWidth, 2);
    EXPECT_EQ(holder.mBits, 16u);
    // The buffer belongs to r, whose destructor deletes it, so holder has to let go of it first.
    holder.mData = nullptr;
    delete[] own;
}

// A colour-mapped picture of 2 x 1 pixels (indices 1 and 2), uncompressed, top row first;
// palette entry i holds i, i + 1, i + 2.
std::vector<unsigned char> ColourMappedTga()
{
    std::vector<unsigned char> file(18 + 768 + 2, 0);
    file[1] = 1;   // colour map
    file[2] = 1;   // colour-mapped, uncompressed
    file[6] = 1;   // 256 entries
    file[7] = 24;  // of 3 bytes
    file[12] = 2;  // width
    file[14] = 1;  // height
    file[16] = 8;
    file[17] = 0x20;
    // Byte 5 is entry 1, third value: 5 / 3 + 5 % 3 = 3. The palette test looks at this byte after
    // each release.
    for (int i = 0; i < 768; ++i)
        file[18 + std::size_t(i)] = static_cast<unsigned char>(i / 3 + i % 3);
    file[18 + 768] = 1;
    file[18 + 769] = 2;
    return file;
}

// Who frees a palette: the reader's copy belongs to the picture, a take-over moves it, a
// copy made with NewDataFrom only shows it, a compiled-in picture's stays in its data.
// Every palette is freed exactly once; the sanitizer build reports a leak, a double free
// or a read after the free, and freeing the compiled-in bytes aborts in any build.
TEST(ReliefRaster, EachPaletteIsFreedOnceByItsOwner)
{
    const std::vector<unsigned char> file = ColourMappedTga();

    NMap3D::CGraflibTga read;
    ASSERT_TRUE(read.ReadMem(file.data(), unsigned(file.size())));
    ASSERT_NE(read.mPalette, nullptr);
    EXPECT_NE(read.mPalette, file.data() + 18);
    EXPECT_TRUE(read.mOwnsPalette);
    // Kept to recognise the same palette in later holders, after the reader's own pointer is gone.
    unsigned char *const palette = read.mPalette;

    // Taken over: the pixels and the duty to free the palette move, the reader forgets them.
    CDataRect taken;
    taken.CopyDataFrom(&read);
    // Taking over copies the pixel pointer but does not clear it here, so without this line
    // DeleteData would delete pixels that taken still uses.
    read.mData = nullptr;
    EXPECT_EQ(taken.mPalette, palette);
    EXPECT_TRUE(taken.mOwnsPalette);
    EXPECT_FALSE(read.mOwnsPalette);
    read.DeleteData();
    EXPECT_EQ(read.mPalette, nullptr);
    EXPECT_EQ(taken.mPalette[5], 3) << "the reader's end must leave the taken palette";

    // A copy shows the palette without owning it: deleting the copy leaves it.
    CDataRect copy;
    copy.NewDataFrom(&taken);
    EXPECT_EQ(copy.mPalette, palette);
    EXPECT_FALSE(copy.mOwnsPalette);
    EXPECT_EQ(ImageTestUtil::Bytes(copy), (std::vector<unsigned char>{ 1, 2 }));
    // Goes first on purpose: the palette belongs to taken and must still be there after this.
    copy.DeleteData();
    EXPECT_EQ(taken.mPalette[5], 3) << "the copy's end must leave the palette";

    // A deep copy has one of its own.
    CDataRect deep;
    deep.CopyRealDataFrom(&taken);
    EXPECT_NE(deep.mPalette, palette);
    EXPECT_TRUE(deep.mOwnsPalette);
    // Frees the shared palette while deep lives on, which shows that deep does not depend on it.
    taken.DeleteData();
    EXPECT_EQ(taken.mPalette, nullptr);
    EXPECT_EQ(deep.mPalette[5], 3);
    deep.DeleteData();

    // The compiled-in form points into the picture's bytes, which no holder frees.
    NMap3D::CGraflibTga compiled;
    ASSERT_TRUE(compiled.ReadMem(file.data()));
    EXPECT_EQ(compiled.mPalette, file.data() + 18);
    EXPECT_FALSE(compiled.mOwnsPalette);
    CDataRect shown;
    shown.CopyDataFrom(&compiled);
    // As above, the pixels now belong to shown alone.
    compiled.mData = nullptr;
    EXPECT_FALSE(shown.mOwnsPalette);
    compiled.DeleteData();
    shown.DeleteData();
    // Both holders are finished and the picture's own palette bytes are unchanged.
    EXPECT_EQ(file[18 + 5], 3);
}

// ---- file object -------------------------------------------------------------------

class ReliefFile : public ::testing::Test
{
protected:
    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }
    void Write(const std::string &path, const std::string &text) const
    {
        // Binary mode keeps carriage returns as written, and the temporary stream closes the file
        // before a test opens it.
        std::ofstream(path, std::ios::binary) << text;
    }
    QTemporaryDir dir;
};

TEST_F(ReliefFile, BoundedLines)
{
    struct Case {
        std::string text;
        bool ended;
        std::string line;
    };
    // The limit is 5 characters. The result is true only if the line feed is met before the limit:
    // "abcde" uses it up and gives false, "abcd" leaves room and gives true. A carriage return
    // before the line feed is dropped, and text that just ends gives false although it is
    // delivered.
    const Case cases[] = {
        { "abcde\nrest", false, "abcde" },
        { "abcd\nrest", true, "abcd" },
        { "ab\r\ncd", true, "ab" },
        { "abcdefgh\n", false, "abcde" },
        { "ab", false, "ab" },
        { "", false, "" },
    };
    for (const Case &c : cases) {
        Write(Path("lines.txt"), c.text);
        CFileIO file;
        ASSERT_TRUE(file.OpenFileRead(Path("lines.txt").c_str(), std::ios::binary));
        // Old text must be replaced, even when the file is empty.
        std::string line = "stale";
        EXPECT_EQ(file.ReadLine(&line, 5), c.ended) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
    }
}

TEST_F(ReliefFile, LinesEndAtLineFeedOnly)
{
    Write(Path("crlf.txt"), "a\tb\r\nc\td");
    CFileIO file;
    ASSERT_TRUE(file.OpenFileRead(Path("crlf.txt").c_str(), std::ios::binary));
    std::vector<std::string> fields;
    EXPECT_TRUE(file.ReadSplitLine(&fields, '\t', 100));
    EXPECT_EQ(fields, (std::vector<std::string>{ "a", "b" }));
    // The last line has no line feed, so the result is false, but its fields are valid and replace
    // the earlier ones. A loop that stops on false must still use them.
    EXPECT_FALSE(file.ReadSplitLine(&fields, '\t', 100));
    EXPECT_EQ(fields, (std::vector<std::string>{ "c", "d" }));
}

TEST_F(ReliefFile, ListDirWalksAndRemovesTheTreeButNotThroughLinks)
{
    const std::string top = Path("top");
    const std::string outside = Path("outside");
    ::mkdir(top.c_str(), 0700);
    ::mkdir((top + "/sub").c_str(), 0700);
    ::mkdir(outside.c_str(), 0700);
    Write(top + "/a.txt", "a");
    Write(top + "/sub/b.txt", "b");
    Write(outside + "/keep.txt", "k");
    ASSERT_EQ(::symlink(outside.c_str(), (top + "/link").c_str()), 0);

    std::vector<std::string> names{ "stale" };
    // Files are listed by bare name, also those in sub, and sub itself does not appear. The link
    // appears as an entry, but keep.txt behind it does not. Names from before the call are
    // dropped.
    ASSERT_TRUE(CFileIO::ListDir(top, &names, 0, false));
    // A directory gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{ "a.txt", "b.txt", "link" }));

    // With the last argument true the contents are removed as well, while the top directory stays.
    ASSERT_TRUE(CFileIO::ListDir(top, &names, 0, true));
    struct stat st;
    EXPECT_EQ(::stat(top.c_str(), &st), 0);
    EXPECT_NE(::lstat((top + "/sub").c_str(), &st), 0);
    // lstat looks at the link itself; stat would follow it and find the outside directory.
    EXPECT_NE(::lstat((top + "/link").c_str(), &st), 0);
    EXPECT_EQ(::stat((outside + "/keep.txt").c_str(), &st), 0);
    EXPECT_FALSE(CFileIO::ListDir(Path("missing"), &names, 0, false));
}

TEST_F(ReliefFile, MemoryReadsStopAtTheBlockEnd)
{
    const unsigned char block[4] = { 1, 2, 3, 4 };
    CFileIOMem memory;
    // One byte less than the block holds, so a read past the given length would show as a 4.
    memory.OpenFileMem(block, 3);
    unsigned char out[4] = { 9, 9, 9, 9 };
    EXPECT_TRUE(memory.ReadBytes(out, 2));
    // One byte is left for a request of two: the result is false, yet that byte is still copied.
    // So out[0] becomes 3 and out[1] keeps the 2 of the first read.
    EXPECT_FALSE(memory.ReadBytes(out, 2));
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 2);
    memory.CloseFile();
    EXPECT_FALSE(memory.IsMemoryMode());
}

TEST_F(ReliefFile, WriteFromFileBytesCopiesAPiece)
{
    Write(Path("source.bin"), "0123456789");
    CFileIO out;
    ASSERT_TRUE(out.OpenFileWrite(Path("piece.bin").c_str(), std::ios::binary));
    // Offset 3 and length 4 select "3456".
    EXPECT_TRUE(out.WriteFromFileBytes(Path("source.bin").c_str(), 3, 4));
    EXPECT_FALSE(out.WriteFromFileBytes(Path("none.bin").c_str(), 0, 1));
    // Closing comes before reading back, so that buffered bytes are in the file.
    out.CloseFile();
    std::ifstream in(Path("piece.bin"));
    std::string text;
    in >> text;
    EXPECT_EQ(text, "3456");
}

// ---- string tools ------------------------------------------------------------------

TEST(ReliefStrings, SplittingAndJoining)
{
    std::vector<std::string> parts;
    // Each part keeps the separator that ended it, and the result is the number of parts.
    EXPECT_EQ(NStringTool::Split("a,b;c", &parts, ",;"), 3);
    EXPECT_EQ(parts, (std::vector<std::string>{ "a,", "b;", "c" }));
    parts.clear();
    // The byte 0xe4 is negative where char is signed, so this checks that separators above 127
    // work.
    NStringTool::Split("x\xe4y", &parts, "\xe4");
    EXPECT_EQ(parts, (std::vector<std::string>{ "x\xe4", "y" }));
    // The separator goes between elements, so an empty last one leaves the text ending in it.
    EXPECT_EQ(NStringTool::UnSplit({ "a", "b", "" }, '|'), "a|b|");

    parts = { "kept" };
    // Here parts are added behind those already present and the separators are dropped. The result
    // 4 is the size of the whole list, with "kept" and the empty part after the last "::".
    EXPECT_EQ(NStringTool::SplitByString("1::2::", &parts, "::"), 4);
    EXPECT_EQ(parts, (std::vector<std::string>{ "kept", "1", "2", "" }));
    std::string text = "a-b-c";
    EXPECT_EQ(NStringTool::ReplaceStrings(text, "-", "+="), 3);
    EXPECT_EQ(text, "a+=b+=c");
}

TEST(ReliefStrings, Paths)
{
    struct Case {
        std::string path, extractPath, filename, stripped, extension, pathname, replaced;
    };
    // Without a slash, ExtractPath gives back the whole text while Pathname gives an empty one.
    // ReplaceApp adds the new ending when there is none to replace.
    const Case cases[] = {
        { "dir/sub/name.g3dmap", "dir/sub", "name.g3dmap", "dir/sub/name", ".g3dmap", "dir/sub", "dir/sub/name.png" },
        { "name", "name", "name", "name", "", "", "name.png" },
        { "a", "a", "a", "a", "", "", "a.png" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NStringTool::ExtractPath(c.path), c.extractPath);
        EXPECT_EQ(NStringTool::ExtractFilename(c.path), c.filename);
        EXPECT_EQ(NStringTool::StripExt(c.path), c.stripped);
        EXPECT_EQ(NStringTool::GetExtension(c.path), c.extension);
        EXPECT_EQ(NStringTool::Pathname(c.path, '\\'), c.pathname);
        EXPECT_EQ(NStringTool::ReplaceApp(c.path, ".png"), c.replaced);
    }
}

TEST(ReliefStrings, LineAndWordBreaks)
{
    struct Case {
        bool words;
        std::string text, expected;
    };
    // LineBreak cuts after each 5 characters, but not at the very end. WordBreak puts the break
    // before a word that would bring the line to 5: "ab " and "cd" make 5, so "cd" moves down. A
    // first word that is too long therefore gets a break in front, and no word is ever cut.
    const Case cases[] = {
        { false, "abcd", "abcd" },
        { false, "abcde", "abcde" },
        { false, "abcdefghijkl", "abcde\nfghij\nkl" },
        { true, "abcd", "abcd" },
        { true, "abcde", "\nabcde" },
        { true, "ab cd", "ab \ncd" },
        { true, "abcdefg hi", "\nabcdefg \nhi" },
        { true, "a b c d e f", "a b \nc d \ne f" },
    };
    for (const Case &c : cases) {
        const std::string out = c.words ? NStringTool::WordBreak(c.text, 5) : NStringTool::LineBreak(c.text, 5);
        EXPECT_EQ(out, c.expected) << c.text;
    }
    // A width of 0 leaves the text unbroken.
    EXPECT_EQ(NStringTool::WordBreak("abcdef", 0), "abcdef");
}

TEST(ReliefStrings, CaseAndLeadingCharacters)
{
    // An empty search text is never found, unlike with std::string::find.
    EXPECT_FALSE(NStringTool::Contains("", ""));
    EXPECT_FALSE(NStringTool::Contains("abc", ""));
    EXPECT_TRUE(NStringTool::Contains("Relief", "LIE"));
    EXPECT_FALSE(NStringTool::Contains("Relief", "leaf"));
    std::string text = "mixed Case";
    NStringTool::ToUpper(text);
    EXPECT_EQ(text, "MIXED CASE");
    const std::string constant = "abc";
    // A constant string selects the form that returns a new text; the other one changes its
    // argument in place.
    EXPECT_EQ(NStringTool::ToUpper(constant), "ABC");
    std::string slashes = "//path";
    // One leading character is taken off for each call, not the whole run.
    NStringTool::RemoveLeading(slashes, '/');
    EXPECT_EQ(slashes, "/path");
    NStringTool::RemoveLeading(slashes, 'x');
    EXPECT_EQ(slashes, "/path");
    EXPECT_TRUE(NStringTool::Cast<bool>("3"));
    EXPECT_FALSE(NStringTool::Cast<bool>("0"));
}

} // namespace
