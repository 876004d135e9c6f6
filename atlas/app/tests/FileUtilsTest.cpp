/*
 * Checks removal and copying of folder trees on a small sample tree that is built afresh for each
 * test in a temporary folder. The sample mixes plain, hidden, nested and empty entries, so a walk
 * that skips one kind shows up. The tests judge a call by its return value and by what is on disk
 * afterwards.
 */
#include "FileUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    // QFile creates no parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so only a match with non-empty text proves that the
    // file is there.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileUtilsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        tree = dir.filePath("tree");
        writeFile(tree + "/a.txt", "a");
        writeFile(tree + "/.hidden", "h");
        writeFile(tree + "/sub/b.txt", "b");
        writeFile(tree + "/sub/.deep/.c", "c");
        QDir(tree).mkpath("empty");
    }

    QTemporaryDir dir;
    QString tree;
};

TEST_F(FileUtilsTest, RemoveDir)
{
    // A path that does not exist counts as removed.
    EXPECT_TRUE(FileUtils::removeDir(dir.filePath("missing")));
    EXPECT_TRUE(FileUtils::removeDir(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
}

TEST_F(FileUtilsTest, RemoveDirLeavesLinkedFolderAlone)
{
    const QString outside = dir.filePath("outside");
    writeFile(outside + "/keep.txt", "keep");
    // The link sits inside the tree and its target outside; removal has to unlink it without
    // descending into it.
    ASSERT_TRUE(QFile::link(outside, tree + "/link"));
    EXPECT_TRUE(FileUtils::removeDir(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(readFile(outside + "/keep.txt"), "keep");
}

TEST_F(FileUtilsTest, CopyTree)
{
    const QString copy = dir.filePath("copy");
    ASSERT_TRUE(FileUtils::copyRecursively(tree, copy));
    EXPECT_EQ(readFile(copy + "/a.txt"), "a");
    EXPECT_EQ(readFile(copy + "/.hidden"), "h");
    EXPECT_EQ(readFile(copy + "/sub/.deep/.c"), "c");
    EXPECT_TRUE(QFileInfo(copy + "/empty").isDir());
}

TEST_F(FileUtilsTest, CopyOntoExistingTargetFails)
{
    const QString existing = dir.filePath("existing");
    QDir().mkpath(existing);
    // An existing target is refused even when it is an empty folder.
    EXPECT_FALSE(FileUtils::copyRecursively(tree, existing));
    EXPECT_TRUE(QDir(existing).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "nothing copied";

    const QString target = dir.filePath("target.txt");
    writeFile(target, "old");
    EXPECT_FALSE(FileUtils::copyRecursively(tree + "/a.txt", target));
    EXPECT_EQ(readFile(target), "old");
}

TEST_F(FileUtilsTest, CopyIntoMissingParentFails)
{
    EXPECT_FALSE(FileUtils::copyRecursively(tree, dir.filePath("no/such/parent")));
    // Not even the first missing parent may be created.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
}

} // namespace
