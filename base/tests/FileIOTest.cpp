/*
 * Exercises CFileIO against real files: opening, reading by line, field, byte or block, writing,
 * appending and copying, plus its helpers for names, paths and folders. The FileIO fixture gives
 * each test its own temporary folder, and its helpers write and read files with plain streams so
 * that CFileIO is not checked by itself. Tests on streams follow the order open, read or write,
 * close, and several reuse one object to show that it survives a failed open. Functions that
 * return char arrays hand them to the caller, who frees them with delete[] through unique_ptr.
 */
#include "CFileIO.h"
#include "TraceRecorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class FileIO : public ::testing::Test
{
protected:
    // Only builds the name; nothing is created, so tests also use it for files that must be
    // missing.
    std::string path(const std::string &name) const { return mDir.path().toStdString() + "/" + name; }

    // Returns the full path so that a call can stand directly as an argument. Parent folders must
    // exist already, because ofstream does not create them.
    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string p = path(name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test opens it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // A file that cannot be opened gives an empty string, the same as an empty file.
    static std::string contents(const std::string &p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // False for a plain file as well as for a missing path.
    static bool isFolder(const std::string &p)
    {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    QTemporaryDir mDir;
};

// Keeps the text together with ReadLine's answer, because a last line without an ending delivers
// text and false at once.
struct Line {
    std::string text;
    bool result;
    bool operator==(const Line &o) const { return text == o.text && result == o.result; }
};

// Lets GoogleTest print readable pairs when the vectors differ.
std::ostream &operator<<(std::ostream &os, const Line &l)
{
    return os << "(\"" << l.text << "\", " << (l.result ? "true" : "false") << ")";
}

struct LineCase {
    const char *name;
    std::string bytes;
    std::vector<Line> lines;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

// Adds only the parameter interface, since FileIO already derives from testing::Test and
// TestWithParam would bring in that base a second time.
class FileIOLineRule : public FileIO, public ::testing::WithParamInterface<LineCase>
{
};

// Reads lines until ReadLine answers false; that last call's line is kept too.
TEST_P(FileIOLineRule, ReadLineEndsLinesAtLineFeedAndCarriageReturn)
{
    const std::string p = write("lines.txt", GetParam().bytes);
    CFileIO file;
    ASSERT_TRUE(file.OpenFileRead(p.c_str(), std::ios::binary));
    std::vector<Line> got;
    std::string line;
    bool more = true;
    // The limit of ten keeps the loop finite should ReadLine never answer false; the longest case
    // needs three calls.
    while (more && got.size() < 10) {
        more = file.ReadLine(&line);
        got.push_back({line, more});
    }
    EXPECT_EQ(got, GetParam().lines);
}

// Carriage return and line feed each end a line by themselves, so "a\r\nb" yields an extra empty
// line between "a" and "b". A file that ends in a line feed yields one more empty line, with
// false.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileIOLineRule,
    ::testing::Values(LineCase{"CrLf", "a\r\nb", {{"a", true}, {"", true}, {"b", false}}},
                      LineCase{"LfOnly", "a\nb\n", {{"a", true}, {"b", true}, {"", false}}},
                      LineCase{"CrOnly", "a\rb", {{"a", true}, {"b", false}}},
                      LineCase{"EmptyFile", "", {{"", false}}},
                      LineCase{"EmptyLines", "\n\n", {{"", true}, {"", true}, {"", false}}}),
    [](const ::testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST_F(FileIO, ReadStringVectorSkipsAnUnterminatedLastLine)
{
    CFileIO file;
    std::vector<std::string> lines;
    ASSERT_TRUE(file.ReadStringVector(write("two.txt", "one\ntwo"), lines));
    // "two" has no line ending and is dropped, so a caller who needs the last line must terminate
    // it.
    EXPECT_EQ(lines, (std::vector<std::string>{"one"}));

    lines.clear();
    ASSERT_TRUE(file.ReadStringVector(write("two-ended.txt", "one\n\ntwo\n"), lines));
    // An empty line inside the file is kept as an entry.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "two"}));
    EXPECT_FALSE(file.IsOpenForReading());

    EXPECT_FALSE(file.ReadStringVector(path("missing.txt"), lines));
}

TEST_F(FileIO, ReadAllLinesSkipsEmptyAndCommentLinesButKeepsTheLastLine)
{
    CFileIO file;
    ASSERT_TRUE(file.OpenFileRead(write("c.txt", "# head\nkey\n\n#x\nvalue\nlast"), std::ios::binary));
    // The existing entry stays at the front, because ReadAllLines appends. Unlike ReadStringVector
    // it also keeps the unterminated "last".
    std::vector<std::string> lines{"kept"};
    file.ReadAllLines(lines, '#');
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "key", "value", "last"}));
}

TEST_F(FileIO, ReadSplitLineGivesThePiecesOfAPartialLastLineAndFalse)
{
    CFileIO file;
    ASSERT_TRUE(file.OpenFileRead(write("s.txt", "a\t\tb\nc\td"), std::ios::binary));
    std::vector<std::string> fields;
    EXPECT_TRUE(file.ReadSplitLine(&fields, '\t'));
    // Two tabs in a row enclose an empty field, so columns keep their positions.
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "b"}));
    // False means that the line had no ending, not that there is no data: the vector now holds "c"
    // and "d", and a loop that stops on false must still use them.
    EXPECT_FALSE(file.ReadSplitLine(&fields, '\t'));
    EXPECT_EQ(fields, (std::vector<std::string>{"c", "d"}));
    EXPECT_FALSE(file.ReadSplitLine(nullptr, '\t'));
}

TEST_F(FileIO, GetCharGivesSignedBytesAndMinusOneAtTheEnd)
{
    CFileIO file;
    ASSERT_TRUE(file.OpenFileRead(write("g.bin", std::string("A\xFE", 2)), std::ios::binary));
    EXPECT_EQ(file.GetChar(), 'A');
    // 0xFE comes back as 254 - 256 = -2. By the same rule a byte 0xFF reads as -1, so -1 by itself
    // does not prove the end and IsEof has to be asked.
    EXPECT_EQ(file.GetChar(), -2);
    EXPECT_EQ(file.GetChar(), -1);
    EXPECT_TRUE(file.IsEof());
}

TEST_F(FileIO, ReadFileOfEmptyAndMissingFiles)
{
    int size = 99;
    std::unique_ptr<char[]> empty(CFileIO::ReadFile(write("empty", ""), &size));
    // An empty file gives a real buffer holding just a terminator; null is kept for failure. The
    // size never counts the terminator.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(empty[0], '\0');

    std::unique_ptr<char[]> data(CFileIO::ReadFile(write("abc", "abc"), &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 3);
    EXPECT_STREQ(data.get(), "abc");

    // Reset to a value that is neither a size nor -1, so the check shows that the failing call
    // wrote to it.
    size = 99;
    EXPECT_EQ(CFileIO::ReadFile(path("missing"), &size), nullptr);
    EXPECT_EQ(size, -1);
    // A folder is no file to read.
    EXPECT_EQ(CFileIO::ReadFile(mDir.path().toStdString(), &size), nullptr);
    EXPECT_EQ(CFileIO::GetFileSize(mDir.path().toStdString().c_str()), -1);
}

TEST_F(FileIO, WriteFileRefusesNothingToWriteAndLeavesTheFileAlone)
{
    const std::string p = write("keep.txt", "old");
    // A length of zero or less is refused before the file is truncated, which is why "old" is
    // still there afterwards.
    EXPECT_FALSE(CFileIO::WriteFile(p.c_str(), "new", 0));
    EXPECT_FALSE(CFileIO::WriteFile(p.c_str(), "new", -3));
    EXPECT_EQ(contents(p), "old");

    EXPECT_TRUE(CFileIO::WriteFile(p.c_str(), "new", 3));
    EXPECT_EQ(contents(p), "new");
    EXPECT_FALSE(CFileIO::WriteFile(path("no/such/folder/x").c_str(), "x", 1));
}

TEST_F(FileIO, WriteErrorsAreReported)
{
    // /dev/full accepts the open and fails every write.
    EXPECT_FALSE(CFileIO::WriteFile("/dev/full", "data", 4));
    CFileIO file;
    EXPECT_FALSE(file.AppendData("/dev/full", "data", 4));
    // The stream is closed although the write failed, so the object is free for another open.
    EXPECT_FALSE(file.IsOpenForWriting());
}

TEST_F(FileIO, AppendDataCreatesThenAppends)
{
    CFileIO file;
    const std::string p = path("log.bin");
    EXPECT_TRUE(file.AppendData(p.c_str(), "ab", 2));
    EXPECT_TRUE(file.AppendData(p.c_str(), "cd", 2));
    // Each call names the file and leaves it complete on disk, so it can be read without a
    // CloseFile.
    EXPECT_EQ(contents(p), "abcd");
    EXPECT_FALSE(file.AppendData(p.c_str(), nullptr, 2));
    EXPECT_FALSE(file.AppendData(path("no/folder/x").c_str(), "x", 1));
}

TEST_F(FileIO, FileCopyOfAnEmptyFileFails)
{
    // An empty source fails just as a missing one does, so false does not tell the two apart.
    EXPECT_FALSE(CFileIO::FileCopy(write("empty", ""), path("copy")));
    EXPECT_FALSE(CFileIO::FileCopy(path("missing"), path("copy")));
    EXPECT_TRUE(CFileIO::FileCopy(write("full", "xyz"), path("copy")));
    EXPECT_EQ(contents(path("copy")), "xyz");
}

TEST_F(FileIO, StreamReadsWritesAndPositions)
{
    const std::string p = path("rw.bin");
    CFileIO file;
    ASSERT_TRUE(file.OpenFileWrite(p, std::ios::binary));
    EXPECT_TRUE(file.WriteString("hello"));
    EXPECT_TRUE(file.WriteBytes(" world", 6));
    // The position counts the bytes written so far, 5 + 6.
    EXPECT_EQ(file.GetWritePos(), 11);
    file.CloseFile();

    // Opens the existing file at offset 6 without truncating it, so the five bytes replace "world"
    // and "hello " stays.
    ASSERT_TRUE(file.OpenFileChange(p.c_str(), 6));
    EXPECT_TRUE(file.WriteBytes("WORLD", 5));
    file.CloseFile();
    EXPECT_EQ(contents(p), "hello WORLD");

    ASSERT_TRUE(file.OpenFileRead(p, std::ios::binary));
    // A file opened for reading refuses writes.
    EXPECT_FALSE(file.WriteBytes("x", 1));
    // Zero-filled, so the five bytes read into it are followed by a terminator for the string
    // comparison.
    char buf[32] = {};
    EXPECT_TRUE(file.SetReadPos(6));
    // Asking for more than is left is no error.
    EXPECT_TRUE(file.ReadBytes(buf, 20));
    EXPECT_STREQ(buf, "WORLD");
    // The short read above ran into the end of the file; that state is reset before the next
    // positioning.
    file.Clear();
    EXPECT_TRUE(file.SetReadPos2(2, std::ios::beg));
    // Two bytes on from position 2 gives 4, where "hello WORLD" has the 'o' and the blank.
    file.SkipBytes(2);
    EXPECT_EQ(file.GetReadPos(), 4);
    std::unique_ptr<char[]> two(file.ReadBytes(2));
    // The length is passed explicitly, so the test does not rely on a terminator behind the block.
    EXPECT_EQ(std::string(two.get(), 2), "o ");
}

TEST_F(FileIO, FailedOpensLeaveTheObjectUsable)
{
    CFileIO file;
    // Opening for change does not create a missing file, as the next check confirms.
    EXPECT_FALSE(file.OpenFileChange(path("missing.bin").c_str(), 0));
    EXPECT_FALSE(CFileIO::FileExists(path("missing.bin").c_str()));
    EXPECT_FALSE(file.OpenFileRead(path("missing.bin"), std::ios::binary));
    file.CloseFile(); // nothing open: does nothing
    EXPECT_FALSE(file.ReadBytes(nullptr, 0));
    // With nothing open, the reading calls answer false or null.
    EXPECT_EQ(file.ReadBytes(4), nullptr);
    std::string line = "x";
    EXPECT_FALSE(file.ReadLine(&line));
    EXPECT_TRUE(file.OpenFileRead(write("ok", "1"), std::ios::binary));
}

struct GuessCase {
    const char *name;
    EFileType type;
};

void PrintTo(const GuessCase &c, std::ostream *os)
{
    *os << c.name;
}

class FileIOGuess : public ::testing::TestWithParam<GuessCase>
{
};

TEST_P(FileIOGuess, GuessFileFormatLooksAtFourCharacterEndings)
{
    EXPECT_EQ(CFileIO::GuessFileFormat(GetParam().name), GetParam().type) << GetParam().name;
}

// The ending is compared without regard to case and includes the dot. "photo.jpeg" and "x.tiff"
// have five-character endings and stay unknown, as does ".PNG", which has nothing before the
// ending.
INSTANTIATE_TEST_SUITE_P(Cases, FileIOGuess,
                         ::testing::Values(GuessCase{"a.jpg", EFILETYPE_JPEG}, GuessCase{".PNG", EFILETYPE_UNKNOWN},
                                           GuessCase{"x.tiff", EFILETYPE_UNKNOWN}, GuessCase{"a.JPG", EFILETYPE_JPEG},
                                           GuessCase{"dir/b.Tif", EFILETYPE_TIFF}, GuessCase{"c.png", EFILETYPE_PNG},
                                           GuessCase{"x.tga", EFILETYPE_TGA}, GuessCase{"hoehe.RAW", EFILETYPE_RAW},
                                           GuessCase{"anim.gif", EFILETYPE_GIF},
                                           GuessCase{"photo.jpeg", EFILETYPE_UNKNOWN},
                                           GuessCase{"", EFILETYPE_UNKNOWN}));

TEST(FileIOFill0, PadsWithZerosBeforeTheSign)
{
    // The zeros go in front of the finished text: "-5" has two characters, so width 4 gives
    // "00-5". A width smaller than the number cuts nothing.
    const struct {
        int value, width;
        const char *text;
    } cases[] = {{7, 3, "007"}, {1234, 2, "1234"}, {-5, 4, "00-5"}, {0, 0, "0"}, {42, 6, "000042"}};
    for (const auto &c : cases) {
        EXPECT_STREQ(CFileIO::Fill0(c.value, c.width), c.text) << c.value << "," << c.width;
        EXPECT_EQ(CFileIO::Fill0str(c.value, c.width), c.text);
        char buf[32];
        EXPECT_STREQ(CFileIO::Fill0(buf, c.value, c.width), c.text);
    }
    // Widths beyond the buffer are cut to what it holds.
    EXPECT_EQ(std::string(CFileIO::Fill0(1, 100)).size(), 31u);
}

TEST_F(FileIO, CreateFullPathTakesTheLastFieldAsAFileName)
{
    const std::string root = mDir.path().toStdString();
    // Without a closing separator "c" counts as a file name, so only a and a/b are made.
    CFileIO::CreateFullPath(root + "/a/b/c", '/');
    EXPECT_TRUE(isFolder(root + "/a"));
    EXPECT_TRUE(isFolder(root + "/a/b"));
    EXPECT_FALSE(CFileIO::FileExists((root + "/a/b/c").c_str()));

    // With the closing separator the last field is empty, and c becomes a folder too.
    CFileIO::CreateFullPath(root + "/a/b/c/", '/');
    EXPECT_TRUE(isFolder(root + "/a/b/c"));
}

TEST(FileIOPaths, ExtractPathAndFilename)
{
    // The folder keeps its closing separator, and a path without one comes back whole from both
    // calls. With mixed separators the parts need not add up to the path: "a\b/c" gives "a\" and
    // "c", without the "b".
    const struct {
        const char *path, *folder, *file;
    } cases[] = {
        {"/data/maps/k.idx", "/data/maps/", "k.idx"},
        {"C:\\data\\k.idx", "C:\\data\\", "k.idx"},
        // The folder looks for the backslash first, the file name for '/' first.
        {"a\\b/c", "a\\", "c"},
        {"plain", "plain", "plain"},
    };
    for (const auto &c : cases) {
        std::unique_ptr<char[]> folder(CFileIO::ExtractPath(c.path));
        std::unique_ptr<char[]> file(CFileIO::ExtractFilename(c.path));
        EXPECT_STREQ(folder.get(), c.folder) << c.path;
        EXPECT_STREQ(file.get(), c.file) << c.path;
    }
}

TEST(FileIOPaths, NamesAndExtensions)
{
    std::unique_ptr<char[]> replaced(CFileIO::ReplaceApp("maps.v2/k.idx", ".dat"));
    EXPECT_STREQ(replaced.get(), "maps.v2/k.dat");
    // The last dot of the whole string decides, even one that belongs to a folder.
    std::unique_ptr<char[]> dotInFolder(CFileIO::ReplaceApp("maps.v2/k", ".dat"));
    EXPECT_STREQ(dotInFolder.get(), "maps.dat");
    // This variant takes the extension without its dot, while ReplaceApp above is given ".dat".
    EXPECT_EQ(CFileIO::ReplaceAppStr("k.idx", "dat"), "k.dat");
    // True means equal apart from case, the opposite sense of strcmp's 0.
    EXPECT_TRUE(CFileIO::Strcmpx("Karte.TGA", "karte.tga"));
    EXPECT_FALSE(CFileIO::Strcmpx("a", nullptr));
    CFileIO file;
    // Only the last extension goes.
    EXPECT_EQ(file.StripExtension("k.tar.gz"), "k.tar");
    EXPECT_EQ(file.GetInt(" 42abc"), 42);
    EXPECT_EQ(file.GetInt("abc"), 0);
    EXPECT_EQ(file.GetInt(nullptr), 0);
    std::unique_ptr<char[]> copy(CFileIO::NewString("Atlas"));
    EXPECT_STREQ(copy.get(), "Atlas");
}

TEST_F(FileIO, ResolveWildCardMatchesEndingsInAnyCase)
{
    write("a.tga", "");
    write("B.TGA", "");
    write("c.Tga.bak", "");
    write("d.png", "");
    const std::string dir = mDir.path().toStdString();

    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(CFileIO::ResolveWildCard(dir.c_str(), "*.TGA", &names));
    // Compared as sets because a folder lists its entries in no fixed order. "c.Tga.bak" is out
    // since the pattern must match the end of the name.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"a.tga", "B.TGA"}));

    // The bare star also brings "." and "..", which ListDir leaves out. The earlier names are
    // replaced.
    ASSERT_TRUE(CFileIO::ResolveWildCard(dir.c_str(), "*", &names));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{".", "..", "a.tga", "B.TGA", "c.Tga.bak", "d.png"}));

    EXPECT_FALSE(CFileIO::ResolveWildCard(path("missing").c_str(), "*", &names));

    CFileIO file;
    int count = -1;
    // This overload returns a list that ends in a null pointer, which the count leaves out, and
    // that has to go back through DeleteStringList. No match gives null instead of an empty list.
    char **list = file.ResolveWildCard(dir.c_str(), "*.tga", &count);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list[2], nullptr);
    file.DeleteStringList(list);
    EXPECT_EQ(file.ResolveWildCard(dir.c_str(), "*.gif", &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(FileIO, ListDirAndClearDir)
{
    const std::string dir = path("box");
    CFileIO::CreateDir(dir);
    EXPECT_TRUE(CFileIO::CreateDir(dir)); // existing: still true
    write("box/one", "1");
    write("box/two", "2");
    CFileIO::CreateDir(dir + "/empty");
    CFileIO::CreateDir(dir + "/full");
    write("box/full/three", "3");

    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(CFileIO::ListDir(dir.c_str(), &names));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"one", "two", "empty", "full"}));

    // Emptied so that the first recorded text belongs to this ClearDir call.
    TraceRecorder::clear();
    // Removes files and empty folders directly inside the folder but does not descend, so "full"
    // survives because of the file in it.
    ASSERT_TRUE(CFileIO::ClearDir(dir));
    ASSERT_TRUE(CFileIO::ListDir(dir.c_str(), &names));
    // A folder that still has entries stays.
    EXPECT_EQ(names, (std::vector<std::string>{"full"}));
    const auto traced = TraceRecorder::texts(TraceLine::Debug);
    ASSERT_GE(traced.size(), 2u);
    EXPECT_EQ(traced.front(), "ClearDir START:" + dir);
    EXPECT_EQ(traced.back(), "ClearDir OK");
    EXPECT_EQ(std::count(traced.begin(), traced.end(), " Remove:" + dir + "/one"), 1);

    TraceRecorder::clear();
    EXPECT_FALSE(CFileIO::ClearDir(path("missing")));
    // The closing trace is the same after a failure; only the return value tells the outcome.
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Debug).back(), "ClearDir OK");
    EXPECT_FALSE(CFileIO::ListDir(path("missing").c_str(), &names));
}

TEST_F(FileIO, WriteFromFileAppendsAnotherFile)
{
    const std::string p = path("joined");
    CFileIO file;
    ASSERT_TRUE(file.OpenFileWrite(p, std::ios::binary));
    // Returns the number of bytes copied, or -1 for a source that cannot be opened; the target
    // stays open and unchanged in that case.
    EXPECT_EQ(file.WriteFromFile(write("part", "abc").c_str()), 3);
    EXPECT_EQ(file.WriteFromFile(path("missing").c_str()), -1);
    // Closed first, so that buffered bytes reach the disk before the file is read back.
    file.CloseFile();
    EXPECT_EQ(contents(p), "abc");
}

} // namespace
