/*
 * Tests CFilePackage, which keeps many named blobs in one data file and lists them in a text index
 * beside it. Init comes first and either loads the index or, with true as its second argument,
 * deletes both files; Add then appends the bytes and an index line, and Get looks a name up. The
 * tests read both files directly, feed in handmade indexes and reopen packages, so the table in
 * memory and the files on disk are checked against each other. The last test works at the upper
 * limit of 32-bit offsets.
 */
#include "CFilePackage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// True for folders too, since it only asks whether stat succeeds.
bool exists(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

class FilePackage : public testing::Test
{
protected:
    std::string path(const char *name) const { return m_dir.filePath(name).toStdString(); }

    // Offset and size are preset to -7, so a name that is not found shows up as -7 in the returned
    // element. The result of Get itself is not passed on.
    SFilePackageElem get(CFilePackage &package, const std::string &name)
    {
        SFilePackageElem elem;
        elem.name = name;
        elem.offset = -7;
        elem.size = -7;
        package.Get(&elem);
        return elem;
    }

    QTemporaryDir m_dir;
};

TEST_F(FilePackage, ResetOfMissingPackageLeavesNoFiles)
{
    CFilePackage package;
    // Having nothing to delete still counts as success. The files first appear with Add.
    EXPECT_TRUE(package.Init(path("p.idx").c_str(), true));
    EXPECT_FALSE(exists(path("p.idx")));
    EXPECT_FALSE(exists(path("p.dat")));
    EXPECT_EQ(package.DataPath(), path("p.dat"));
}

TEST_F(FilePackage, ResetDeletesBothFiles)
{
    writeAll(path("p.idx"), "a\t0\t3\n");
    writeAll(path("p.dat"), "abc");
    CFilePackage package;
    EXPECT_TRUE(package.Init(path("p.idx").c_str(), true));
    EXPECT_FALSE(exists(path("p.idx")));
    EXPECT_FALSE(exists(path("p.dat")));
    // The entry was in the deleted index, so it must not be found afterwards.
    EXPECT_EQ(get(package, "a").offset, -7);
}

TEST_F(FilePackage, AddWritesIndexAndDataInOrder)
{
    CFilePackage package;
    ASSERT_TRUE(package.Init(path("p.idx").c_str(), true));
    EXPECT_EQ(package.Add("a", "xyz", 3), 0);
    // Add returns the offset of the new bytes, which is the length of the data so far: 0 for the
    // first, 3 after "xyz".
    EXPECT_EQ(package.Add("b", "12345", 5), 3);
    // One line per entry: name, offset and size, separated by tabs and ended by a line feed.
    EXPECT_EQ(readAll(path("p.idx")), "a\t0\t3\nb\t3\t5\n");
    EXPECT_EQ(readAll(path("p.dat")), "xyz12345");

    const SFilePackageElem b = get(package, "b");
    EXPECT_EQ(b.offset, 3);
    EXPECT_EQ(b.size, 5);

    // A second object knows only what is on disk, so this proves that the index can be read back.
    CFilePackage reopened;
    ASSERT_TRUE(reopened.Init(path("p.idx").c_str(), false));
    EXPECT_EQ(get(reopened, "a").size, 3);
    EXPECT_EQ(get(reopened, "b").offset, 3);
}

TEST_F(FilePackage, NameAddedAgainKeepsItsFirstEntry)
{
    CFilePackage package;
    ASSERT_TRUE(package.Init(path("p.idx").c_str(), true));
    package.Add("a", "xyz", 3);
    // The bytes are appended and their offset 3 is returned, yet looking the name up still leads
    // to the first entry.
    EXPECT_EQ(package.Add("a", "LONGER", 6), 3);
    EXPECT_EQ(readAll(path("p.idx")), "a\t0\t3\na\t3\t6\n");
    EXPECT_EQ(readAll(path("p.dat")), "xyzLONGER");

    // The first round asks the table in memory, the second one the table loaded anew from the
    // index; both have to prefer the first entry.
    for (bool reopen : {false, true}) {
        if (reopen) {
            ASSERT_TRUE(package.Init(path("p.idx").c_str(), false));
        }
        const SFilePackageElem a = get(package, "a");
        EXPECT_EQ(a.offset, 0) << reopen;
        EXPECT_EQ(a.size, 3) << reopen;
    }
}

TEST_F(FilePackage, DataPathReplacesTheExtension)
{
    const struct
    {
        const char *index;
        const char *data;
    } cases[] = {{"pkg.idx", "pkg.dat"}, {"pkg", "pkg.dat"}, {"pkg.v2.idx", "pkg.v2.dat"}};
    // Only the part after the last dot is replaced, so "pkg.v2.idx" keeps its ".v2"; a name
    // without an extension gets ".dat" added.
    for (const auto &c : cases) {
        CFilePackage package;
        package.Init(path(c.index).c_str(), true);
        EXPECT_EQ(package.Add("a", "x", 1), 0);
        EXPECT_EQ(package.DataPath(), path(c.data));
        EXPECT_EQ(readAll(path(c.data)), "x") << c.index;
    }
}

// For "huge" the end 2147483640 + 100 = 2147483740 lies above the 32-bit maximum 2147483647,
// although the offset alone would fit. The extra field after "b" is ignored, and bad lines do not
// stop the ones behind them from loading.
TEST_F(FilePackage, IndexLinesThatDoNotHold)
{
    // A short line is skipped, numbers that cannot be offsets are skipped, and the
    // last line without its line feed is lost.
    writeAll(path("p.idx"), "a\t0\t3\n"
                            "short\t5\n"
                            "alone\n"
                            "\n"
                            "neg\t-5\t2\n"
                            "huge\t2147483640\t100\n"
                            "word\tten\t2\n"
                            "b\t3\t4\textra\n"
                            "cut\t7\t1");
    CFilePackage package;
    ASSERT_TRUE(package.Init(path("p.idx").c_str(), false));
    EXPECT_EQ(get(package, "a").size, 3);
    EXPECT_EQ(get(package, "b").offset, 3);
    EXPECT_EQ(get(package, "b").size, 4);
    for (const char *name : {"short", "alone", "", "neg", "huge", "word", "cut"})
        EXPECT_EQ(get(package, name).offset, -7) << name;
}

TEST_F(FilePackage, CarriageReturnEndsALine)
{
    // The carriage return must not stick to the size field, and the line feed behind it must not
    // produce an entry.
    writeAll(path("p.idx"), "a\t0\t3\r\nb\t3\t1\r\n");
    CFilePackage package;
    ASSERT_TRUE(package.Init(path("p.idx").c_str(), false));
    EXPECT_EQ(get(package, "a").size, 3);
    EXPECT_EQ(get(package, "b").size, 1);
}

TEST_F(FilePackage, UnknownNameLeavesTheElementAlone)
{
    CFilePackage package;
    package.Init(path("p.idx").c_str(), true);
    package.Add("a", "xyz", 3);
    SFilePackageElem elem;
    elem.name = "z";
    elem.offset = 11;
    elem.size = 12;
    EXPECT_FALSE(package.Get(&elem));
    EXPECT_EQ(elem.name, "z");
    EXPECT_EQ(elem.offset, 11);
    EXPECT_EQ(elem.size, 12);
    // A null element is answered with false.
    EXPECT_FALSE(package.Get(nullptr));
}

TEST_F(FilePackage, MissingIndexStillTakesAdd)
{
    CFilePackage package;
    // Init reports the missing index but still remembers the path, so the following Add can create
    // both files.
    EXPECT_FALSE(package.Init(path("p.idx").c_str(), false));
    EXPECT_EQ(package.Add("a", "xyz", 3), 0);
    EXPECT_EQ(readAll(path("p.idx")), "a\t0\t3\n");
    EXPECT_EQ(get(package, "a").size, 3);
}

TEST_F(FilePackage, NamesThatWouldBreakTheIndexAreRefused)
{
    CFilePackage package;
    package.Init(path("p.idx").c_str(), true);
    // Tab separates the fields, and carriage return and line feed end a line, so such a name would
    // be read back as something else. The refusal comes before either file is created.
    for (const char *name : {"a\tb", "a\rb", "a\nb", "\n"}) {
        EXPECT_EQ(package.Add(name, "xyz", 3), -1);
        EXPECT_FALSE(exists(path("p.idx")));
        EXPECT_FALSE(exists(path("p.dat")));
    }
    EXPECT_EQ(package.Add(nullptr, "xyz", 3), -1);
}

TEST_F(FilePackage, UnwritableFilesAreReported)
{
    CFilePackage package;
    package.Init(path("missing-folder/p.idx").c_str(), false);
    EXPECT_EQ(package.Add("a", "xyz", 3), -1);
    // A failed Add must not leave an entry in memory that has no data behind it.
    EXPECT_EQ(get(package, "a").offset, -7);
}

// Offsets are 32-bit: a file that would end past 2 GiB must not be stored, since
// its offset could not be written back correctly.
TEST_F(FilePackage, PackageStopsBelowTwoGiB)
{
    const std::string index = path("big.idx");
    const std::string data = path("big.dat");
    writeAll(index, "a\t0\t3\n");
    // 2147483638 bytes, nine short of the largest signed 32-bit value.
    const off_t size = 2147483648LL - 10;
    const int fd = ::open(data.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0); // sparse: no disk used
    ::close(fd);

    CFilePackage package;
    ASSERT_TRUE(package.Init(index.c_str(), false));
    const std::string twenty(20, 'x');
    // 2147483638 + 20 = 2147483658 is over the limit. Index and data must both be unchanged
    // afterwards, so the size has to be checked before anything is written.
    EXPECT_EQ(package.Add("b", twenty.data(), 20), -1);
    EXPECT_EQ(readAll(index), "a\t0\t3\n");
    struct stat info;
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, size);

    // What still fits is stored with its true offset.
    EXPECT_EQ(package.Add("c", "123456789", 9), size);
    // Nine bytes end at exactly 2147483647, the last end that is accepted.
    EXPECT_EQ(readAll(index), "a\t0\t3\nc\t2147483638\t9\n");
}

} // namespace
