#include "DirPrimitives.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

void write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DirPrimitivesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(dir.filePath("docs")));
    }
    void TearDown() override { qunsetenv("VELMORA_DOCUMENTS_DIR"); }

    QTemporaryDir dir;
};

TEST_F(DirPrimitivesTest, GetDirReplacesUnderscoresInTheNameOnly)
{
    const QString path = DirPrimitives::getDir(QStandardPaths::DocumentsLocation, "Velmora_Atlas", "a_b", false);
    EXPECT_EQ(path, dir.filePath("docs/Velmora Atlas/a_b"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(DirPrimitives::getDir(QStandardPaths::DocumentsLocation, "Velmora_Atlas", "a_b", true), path);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(DirPrimitives::getDir(QStandardPaths::DocumentsLocation, "X", "", false), dir.filePath("docs/X"));
}

TEST_F(DirPrimitivesTest, WritePermissionProbeLeavesTheFolderAsItWas)
{
    const QString folder = dir.filePath("work");
    write(folder + "/test.txt", "Notizen der Klasse 7b");
    EXPECT_TRUE(DirPrimitives::hasDirWritePermission(folder));
    EXPECT_EQ(read(folder + "/test.txt"), "Notizen der Klasse 7b");
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"test.txt"}));

    EXPECT_FALSE(DirPrimitives::hasDirWritePermission(""));
    EXPECT_FALSE(DirPrimitives::hasDirWritePermission(dir.filePath("missing")));
    // CI runs as root: a folder below a regular file stands for an unwritable one.
    EXPECT_FALSE(DirPrimitives::hasDirWritePermission(folder + "/test.txt/below"));
}

TEST_F(DirPrimitivesTest, MovePathMergesAndKeepsTheSource)
{
    const QString source = dir.filePath("source");
    const QString target = dir.filePath("target/deep");
    write(source + "/a.txt", "new a");
    write(source + "/sub/b.txt", "b");
    write(source + "/sub/subsub/c.txt", "c");
    write(target + "/a.txt", "old a");
    write(target + "/keep.txt", "keep");

    EXPECT_TRUE(DirPrimitives::movePath(source, target));
    EXPECT_EQ(read(target + "/a.txt"), "new a");
    EXPECT_EQ(read(target + "/keep.txt"), "keep");
    EXPECT_EQ(read(target + "/sub/subsub/c.txt"), "c");
    EXPECT_EQ(read(source + "/sub/b.txt"), "b") << "the source stays";

    const QString fresh = dir.filePath("fresh");
    EXPECT_TRUE(DirPrimitives::movePath(source, fresh));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(fresh).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);

    EXPECT_FALSE(DirPrimitives::movePath(dir.filePath("missing"), target));
    EXPECT_FALSE(DirPrimitives::movePath("", target));
}

TEST_F(DirPrimitivesTest, MovePathReportsAFileThatCouldNotBeCopied)
{
    const QString source = dir.filePath("source");
    const QString target = dir.filePath("target");
    write(source + "/a.txt", "a");
    write(source + "/sub/b.txt", "b");
    write(source + "/sub/c.txt", "c");
    QDir().mkpath(target + "/sub/b.txt/occupied"); // a folder where a file must go

    EXPECT_FALSE(DirPrimitives::movePath(source, target));
    EXPECT_EQ(read(target + "/a.txt"), "a") << "the rest is still copied";
    EXPECT_EQ(read(target + "/sub/c.txt"), "c");
    EXPECT_TRUE(QFileInfo(target + "/sub/b.txt").isDir());
}

} // namespace
