/*
 * Tests the removal of files and folder trees on a real temporary folder. Each test starts from a
 * small "cache" tree with visible and hidden entries on two levels. The cases cover the depth
 * rule, a folder whose entries cannot be deleted, and links that lead out of the tree.
 */
#include "NQTools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the missing parent folders first, so one call for "/sub/.hiddenDir/c.txt" makes both
// folders and the file.
void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Makes a folder's entries undeletable: by its permissions, and for a user whom
// permissions do not stop (root) by the immutable flag as well.
bool protectFolder(const QString &folder, bool on)
{
    const QByteArray path = QFile::encodeName(folder);
    // Deleting an entry needs write permission on the folder that holds it, not on the entry; 0555
    // takes that permission away.
    if (::chmod(path.constData(), on ? 0555 : 0755) != 0)
        return false;
    if (::geteuid() != 0)
        return true;
    // The flag calls work on an open descriptor; O_DIRECTORY makes the open fail for anything but
    // a folder.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Changes the immutable bit alone; the folder's other flags are written back as they were
        // read.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Encodes the path to the byte form that NQTools decodes again, so names outside ASCII survive the
// way there and back.
std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

class RemoveDirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The tree lies one level below the temporary folder, which leaves room beside it for
        // files that a removal must not reach.
        mRoot = mDir.filePath(QStringLiteral("cache"));
        writeFile(mRoot + QStringLiteral("/a.txt"));
        writeFile(mRoot + QStringLiteral("/.hidden"));
        writeFile(mRoot + QStringLiteral("/sub/b.txt"));
        writeFile(mRoot + QStringLiteral("/sub/.hiddenDir/c.txt"));
    }
    void TearDown() override
    {
        // A test may leave a folder read-only; the temporary folder must go anyway.
        for (const QString &folder : mReadOnly)
            protectFolder(folder, false);
    }

    QTemporaryDir mDir;
    QString mRoot;
    QStringList mReadOnly;
};

// Nothing to remove counts as success, so callers need not test for the folder beforehand.
TEST_F(RemoveDirTest, MissingFolderAnswersTrue)
{
    EXPECT_TRUE(NQTools::RemoveDir(local(mDir.filePath(QStringLiteral("none"))), 0));
}

// Depth 0 empties the folder and keeps it; 1 and 3 remove it too, which shows that the exact value
// above 0 makes no difference.
TEST_F(RemoveDirTest, DepthDecidesWhetherTheFolderItselfStays)
{
    const struct {
        int depth;
        bool folderStays;
    } cases[] = {{0, true}, {1, false}, {3, false}};
    for (const auto &c : cases) {
        // Builds the tree again, because the case before has emptied or removed it; in the first
        // round the same files are simply written a second time.
        SetUp();
        EXPECT_TRUE(NQTools::RemoveDir(local(mRoot), c.depth)) << c.depth;
        EXPECT_EQ(QFileInfo::exists(mRoot), c.folderStays) << c.depth;
        if (c.folderStays) {
            // The filter must name hidden and system entries, or a leftover ".hidden" would pass
            // as an empty folder.
            EXPECT_TRUE(QDir(mRoot).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        }
    }
}

TEST_F(RemoveDirTest, ReadOnlyFolderEndsTheWalkWithFalse)
{
    // Folders come first: the read-only "sub" fails before the files of the root are visited.
    const QString sub = mRoot + QStringLiteral("/sub");
    mReadOnly << sub;
    if (!protectFolder(sub, true))
        GTEST_SKIP() << "the folder cannot be made read-only here";
    // Inside "sub" the walk can still delete c.txt, as ".hiddenDir" stays writable, but taking
    // ".hiddenDir" out of "sub" fails. That false is passed up through both levels, so b.txt and
    // the files of the root are not reached.
    EXPECT_FALSE(NQTools::RemoveDir(local(mRoot), 0));
    EXPECT_TRUE(QFileInfo::exists(sub));
    EXPECT_TRUE(QFileInfo::exists(mRoot + QStringLiteral("/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(mRoot + QStringLiteral("/.hidden")));
}

// Covers a link to a folder, met inside a sub-folder, and a link to a file in the root; following
// either would delete something in "outside".
TEST_F(RemoveDirTest, SymbolicLinkIsRemovedAsALinkAndItsTargetStays)
{
    const QString outside = mDir.filePath(QStringLiteral("outside"));
    writeFile(outside + QStringLiteral("/keep.txt"));
    writeFile(outside + QStringLiteral("/deeper/keep2.txt"));
    ASSERT_TRUE(QFile::link(outside, mRoot + QStringLiteral("/sub/link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), mRoot + QStringLiteral("/filelink")));

    EXPECT_TRUE(NQTools::RemoveDir(local(mRoot), 0));
    // "sub" can go only once it is empty, so its absence also proves that the link in it was
    // removed.
    EXPECT_FALSE(QFileInfo::exists(mRoot + QStringLiteral("/sub")));
    // isSymLink() examines the link itself, whereas exists() would answer for its target.
    EXPECT_FALSE(QFileInfo(mRoot + QStringLiteral("/filelink")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/deeper/keep2.txt")));
}

TEST_F(RemoveDirTest, RemoveFile)
{
    EXPECT_TRUE(NQTools::RemoveFile(local(mRoot + QStringLiteral("/a.txt"))));
    EXPECT_FALSE(QFileInfo::exists(mRoot + QStringLiteral("/a.txt")));
    // A second removal answers false: a missing file is a failure here, unlike a missing folder
    // for RemoveDir.
    EXPECT_FALSE(NQTools::RemoveFile(local(mRoot + QStringLiteral("/a.txt"))));
}

} // namespace
