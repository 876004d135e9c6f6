/*
 * Runs CFileReplacer::Replace on real files and checks what is left on disk. gtest builds the
 * fixture anew for each test, so every test starts with its own empty temporary folder, which
 * QTemporaryDir deletes at the end. Listing that folder afterwards turns a forgotten temporary
 * file into a failure.
 */
#include "CFileReplacer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileReplacerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }

    std::string path(const char *name) const { return mDir.filePath(name).toStdString(); }

    static std::string read(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    QStringList entries() const
    {
        // Hidden and System are asked for so that dot files and dangling links count as leftovers
        // too.
        return QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir mDir;
};

TEST_F(FileReplacerTest, ReplacesTheContentAndKeepsThePermissions)
{
    const std::string file = path("settings3.txt");
    std::ofstream(file) << "old content that is longer\n";
    // 0640 differs from the 0644 that the usual umask 022 gives a new file, so a mode that is not
    // carried over shows.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    ASSERT_TRUE(CFileReplacer::Replace(file, "new\n"));
    EXPECT_EQ(read(file), "new\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), QStringList{"settings3.txt"});
}

TEST_F(FileReplacerTest, ReplacesTheTargetOfALinkAndKeepsTheLink)
{
    const std::string target = path("real.txt");
    const std::string link = path("link.txt");
    std::ofstream(target) << "old";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    ASSERT_TRUE(CFileReplacer::Replace(link, "new"));
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and report the regular file.
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(read(target), "new");
}

TEST_F(FileReplacerTest, FailsWithoutTouchingAnythingWhereNoFileCanBeCreated)
{
    EXPECT_FALSE(CFileReplacer::Replace(path("missing/folder/file.txt"), "x"));
    EXPECT_FALSE(CFileReplacer::Replace("", "x"));
    EXPECT_TRUE(entries().isEmpty());

    // A folder in place of the file: the rename fails and the temporary file goes again.
    ASSERT_TRUE(QDir(mDir.path()).mkdir("taken"));
    EXPECT_FALSE(CFileReplacer::Replace(path("taken"), "x"));
    EXPECT_EQ(entries(), QStringList{"taken"});
}

} // namespace
