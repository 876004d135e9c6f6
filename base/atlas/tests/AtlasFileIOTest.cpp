/*
 * Checks the path and folder helpers of KRV_CFileIO and the switch between file and memory mode in
 * ZEPH_CFileIOMem on real files. Each test gets a new fixture with its own temporary folder, which
 * QTemporaryDir removes at the end, so the tests share no files and may run in any order.
 */
#include "KRV_CFileIO.h"
#include "ZEPH_CFileIOMem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class AtlasFileIO : public ::testing::Test
{
protected:
    std::string path(const std::string &name) const { return mDir.path().toStdString() + "/" + name; }
    std::string write(const std::string &name, const std::string &bytes) const
    {
        // The unnamed stream ends with this statement, which flushes and closes the file before
        // its path is handed out.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    QTemporaryDir mDir;
};

TEST_F(AtlasFileIO, ReplaceAppStrKeepsTheExtensionsDot)
{
    EXPECT_EQ(KRV_CFileIO::ReplaceAppStr("k.idx", ".dat"), "k.dat");
    EXPECT_EQ(KRV_CFileIO::ReplaceAppStr("k", ".dat"), "k.dat");
}

TEST_F(AtlasFileIO, IsDirTellsFilesFromFolders)
{
    // The four answers are 1 for a folder, 0 for a regular file, 3 for a missing path and 2 for
    // anything else, here a device.
    EXPECT_EQ(KRV_CFileIO::IsDir(mDir.path().toStdString().c_str()), 1);
    EXPECT_EQ(KRV_CFileIO::IsDir(write("f", "x").c_str()), 0);
    EXPECT_EQ(KRV_CFileIO::IsDir(path("missing").c_str()), 3);
    EXPECT_EQ(KRV_CFileIO::IsDir("/dev/null"), 2);
}

TEST_F(AtlasFileIO, ListFilesNamesEveryEntryButDots)
{
    write("one", "1");
    write("two", "2");
    KRV_CFileIO::CreateDir(path("sub"));
    std::vector<std::string> names;
    ASSERT_TRUE(KRV_CFileIO::ListFiles(mDir.path().toStdString().c_str(), &names));
    // Compared as sets, because the order of directory entries is not fixed.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"one", "two", "sub"}));

    // `names` still holds three entries here, so the check below shows that a failed listing
    // empties it.
    EXPECT_FALSE(KRV_CFileIO::ListFiles(path("missing").c_str(), &names));
    EXPECT_TRUE(names.empty());
}

TEST_F(AtlasFileIO, MemoryModeReadsFromTheBlock)
{
    const unsigned char block[] = {'t', 'i', 'l', 'e', 's'};
    ZEPH_CFileIOMem file;
    EXPECT_FALSE(file.IsMemoryMode());
    char four[4] = {};
    EXPECT_FALSE(file.ReadBytes(four, 4)); // file mode, nothing open

    file.OpenFileMem(block, sizeof block);
    EXPECT_TRUE(file.ReadBytes(four, 2));
    EXPECT_EQ(std::string(four, 2), "ti");
    // This overload returns a new array that the caller has to delete.
    std::unique_ptr<char[]> next(file.ReadBytes(2));
    EXPECT_EQ(std::string(next.get(), 2), "le");
    // Past the end: what is left, and false.
    EXPECT_FALSE(file.ReadBytes(four, 4));
    EXPECT_EQ(four[0], 's');

    file.CloseFile();
    EXPECT_FALSE(file.IsMemoryMode());
    EXPECT_EQ(block[0], 't'); // the caller's block is left alone

    // Back in file mode the object reads files again.
    ASSERT_TRUE(file.OpenFileRead(write("f", "abc"), std::ios::binary));
    EXPECT_TRUE(file.ReadBytes(four, 3));
    EXPECT_EQ(std::string(four, 3), "abc");
    file.CloseFile();
    EXPECT_FALSE(file.IsOpenForReading());
}

} // namespace
