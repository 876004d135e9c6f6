/*
 * Tests the file and folder helpers of DirPrimitives against real files in a temporary folder that
 * is made anew for each test. Trees are described by snapshot(), which records names and contents,
 * so a test can compare what was there before and after an operation. Hashing, copying and
 * counting run as tables of named cases. The umask and one environment variable are state of the
 * whole process, so the fixtures put them back when a test ends.
 */
#include "DirPrimitives.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

namespace {

// SHA-1 and MD5 of "abc".
const QByteArray AbcSha1("a9993e364706816aba3e25717850c26c9cd0d89d");
const QByteArray AbcMd5("900150983cd24fb0d6963f7d28e17f72");

// Makes missing parent folders and overwrites an existing file. A failed ASSERT leaves just this
// helper; the calling test is marked as failed but goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The marker keeps a missing file or a folder apart from an empty file, so it can also be called
// on a path where nothing may exist.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Takes the link first and its target second, the reverse of QFile::link().
void makeLink(const QString &linkPath, const QString &target)
{
    ASSERT_TRUE(QFile::link(target, linkPath)) << linkPath.toStdString();
}

// Every entry below `root`, hidden ones and links included: folders as "name/", links
// as "name@", files with their content. Links are listed, never followed.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    // Without Hidden the dot files would be left out, and without System the broken links.
    // FollowSymlinks isn't given, so linked folders are not entered and link cycles can't trap the
    // loop.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = base.relativeFilePath(info.filePath());
        // Has to be asked before isDir(), which looks through a link and would record a linked
        // folder as a real one.
        if (info.isSymLink())
            entries.insert(name + QLatin1Char('@'), QByteArray());
        else if (info.isDir())
            entries.insert(name + QLatin1Char('/'), QByteArray());
        else
            entries.insert(name, readFile(info.filePath()));
    }
    return entries;
}

// Makes one text of a snapshot so that a failed comparison prints readable trees. QMap is sorted
// by key, so equal trees give equal texts.
std::string describe(const QMap<QString, QByteArray> &entries)
{
    std::string text;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        text += it.key().toStdString() + "=" + it.value().toStdString() + " ";
    return text;
}

class TempTree : public testing::Test
{
protected:
    // Folders the test makes itself are 0755 whatever the machine's umask.
    void SetUp() override
    {
        // umask() returns the mask it replaces. It is stored before the assertion can leave SetUp,
        // so TearDown has the right value to restore.
        m_oldMask = ::umask(022);
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { ::umask(m_oldMask); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
    mode_t m_oldMask = 0;
};

// --- Content-Hash ---------------------------------------------------------------------

enum class Stored { Content, Missing, FolderInPlace };

// One expected hash and the state of the file it is compared with.
struct HashCase
{
    const char *name;
    Stored stored;
    QByteArray expectedHash;
    bool consistent;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in place
// of its raw bytes.
void PrintTo(const HashCase &c, std::ostream *os)
{
    *os << c.name;
}

class ContentHashTest : public TempTree, public testing::WithParamInterface<HashCase>
{
};

// An empty expected hash accepts anything, even a missing file. Any other must match the
// lower-case hex digest exactly: capitals, a leading blank or a prefix make it fail.
TEST_P(ContentHashTest, FileAndBytesFollowTheRule)
{
    const HashCase &c = GetParam();
    const QString file = path(QStringLiteral("answer.xml"));
    if (c.stored == Stored::Content) {
        writeFile(file, "abc");
    } else if (c.stored == Stored::FolderInPlace) {
        // A folder under the file's name exists but can't be read as a file, which works even for
        // a user whom permissions don't stop.
        ASSERT_TRUE(QDir().mkpath(file));
    }

    EXPECT_EQ(DirPrimitives::isConsistent(file, c.expectedHash), c.consistent);
    // The overload for bytes has no counterpart to a missing file, so it is compared just where
    // there is content, and must then agree with the file version.
    if (c.stored == Stored::Content) {
        EXPECT_EQ(DirPrimitives::isConsistent(QByteArray("abc"), c.expectedHash), c.consistent);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentHashTest, testing::Values(
    HashCase{"EmptyHash", Stored::Content, QByteArray(), true},
    HashCase{"EmptyHashMissingFile", Stored::Missing, QByteArray(), true},
    HashCase{"LowerCaseDigest", Stored::Content, AbcSha1, true},
    HashCase{"UpperCaseDigest", Stored::Content, AbcSha1.toUpper(), false},
    HashCase{"LeadingSpace", Stored::Content, " " + AbcSha1, false},
    HashCase{"Prefixed", Stored::Content, "sha1:" + AbcSha1, false},
    HashCase{"OtherDigest", Stored::Content, QByteArray(AbcSha1).replace('d', 'e'), false},
    HashCase{"MissingFile", Stored::Missing, AbcSha1, false},
    HashCase{"UnreadableFile", Stored::FolderInPlace, AbcSha1, false}),
    [](const testing::TestParamInfo<HashCase> &info) { return std::string(info.param.name); });

TEST_F(TempTree, ChecksumIsLowerCaseHexOfTheWholeFile)
{
    // More than one read chunk, with a tail, so chunk boundaries count.
    QByteArray big;
    // The multiplier is odd, so the pattern passes through all 256 byte values, zero included,
    // before it repeats.
    for (int i = 0; i < 20000; ++i)
        big.append(char(i * 7));
    writeFile(path("big.bin"), big);
    writeFile(path("abc.txt"), "abc");
    ASSERT_TRUE(QDir().mkpath(path("folder.bin")));

    EXPECT_EQ(DirPrimitives::fileChecksum(path("abc.txt"), QCryptographicHash::Sha1), AbcSha1);
    EXPECT_EQ(DirPrimitives::fileChecksum(path("abc.txt"), QCryptographicHash::Md5), AbcMd5);
    EXPECT_EQ(DirPrimitives::fileChecksum(path("big.bin"), QCryptographicHash::Sha1),
              QCryptographicHash::hash(big, QCryptographicHash::Sha1).toHex());
    EXPECT_TRUE(DirPrimitives::isConsistent(
        path("big.bin"), QCryptographicHash::hash(big, QCryptographicHash::Sha1).toHex()));
    // Failure is reported as an empty checksum, for a folder as for a missing file.
    EXPECT_TRUE(DirPrimitives::fileChecksum(path("folder.bin"), QCryptographicHash::Sha1).isEmpty());
    EXPECT_TRUE(DirPrimitives::fileChecksum(path("none.bin"), QCryptographicHash::Sha1).isEmpty());

    // Compares two checksums, not two paths. The second line builds a separate copy, so equality
    // can't rest on shared data; a digest cut to 39 characters has to differ.
    EXPECT_TRUE(DirPrimitives::filesEqual(QByteArray(), QByteArray()));
    EXPECT_TRUE(DirPrimitives::filesEqual(AbcSha1, QByteArray(AbcSha1.constData())));
    EXPECT_FALSE(DirPrimitives::filesEqual(AbcSha1, AbcSha1.left(39)));
    EXPECT_FALSE(DirPrimitives::filesEqual(AbcSha1, AbcSha1.toUpper()));
}

// --- getDir and findFiles -------------------------------------------------------------

class StandardFolders : public TempTree
{
protected:
    // Points the documents folder into the temporary tree, so getDir() with create set makes
    // nothing in the user's own folder. The base SetUp comes first because path() needs its
    // directory.
    void SetUp() override
    {
        TempTree::SetUp();
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(path("docs")));
    }
    // The variable goes first, while the folder it names still exists.
    void TearDown() override
    {
        qunsetenv("VELMORA_DOCUMENTS_DIR");
        TempTree::TearDown();
    }
};

// Underscores turn into blanks in the program name but stay in the subfolder: Velmora_Atlas and
// Sub_Dir give "Velmora Atlas/Sub_Dir". A missing subfolder adds no separator, and a trailing
// slash is dropped.
TEST_F(StandardFolders, GetDirBuildsTheProgramFolder)
{
    const QString documents = path("docs");
    EXPECT_EQ(DirPrimitives::standardLocation(QStandardPaths::DocumentsLocation), documents);

    const QString expected = QDir::toNativeSeparators(documents + "/Velmora Atlas/Sub_Dir");
    // The order matters: once the pass with true has made the folder, the check that false makes
    // none would fail.
    for (bool create : {false, true}) {
        SCOPED_TRACE(create);
        const QString dir = DirPrimitives::getDir(QStandardPaths::DocumentsLocation,
                                                  "Velmora_Atlas", "Sub_Dir", create);
        EXPECT_EQ(dir, expected);
        EXPECT_FALSE(dir.endsWith(QDir::separator()));
        EXPECT_EQ(QFileInfo(dir).isDir(), create);
    }

    EXPECT_EQ(DirPrimitives::getDir(QStandardPaths::DocumentsLocation, "X", QString(), false),
              QDir::toNativeSeparators(documents + "/X"));
    EXPECT_EQ(DirPrimitives::getDir(QStandardPaths::DocumentsLocation, "A_B_C", "x_y/", false),
              QDir::toNativeSeparators(documents + "/A B C/x_y"));
}

// Without full paths a name is cut at its first dot, so a.b.c becomes "a" and .x an empty text.
// Hidden files count, subfolders and links don't, and sorting ignores case, which puts B between a
// and c.
TEST_F(TempTree, FindFilesListsOneFolder)
{
    writeFile(path("list/a.b.c"), "1");
    writeFile(path("list/.x"), "2");
    writeFile(path("list/B.txt"), "3");
    writeFile(path("list/c"), "4");
    writeFile(path("list/sub/deep.txt"), "5");
    makeLink(path("list/linked.txt"), path("list/c"));
    const QString folder = path("list");

    EXPECT_EQ(DirPrimitives::findFiles("*", folder, false),
              QStringList({"", "a", "B", "c"}));
    const QString native = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
    const QString sep = QDir::separator();
    // Full paths keep the whole file name, in the native form with the system's separator.
    EXPECT_EQ(DirPrimitives::findFiles("*", folder, true),
              QStringList({native + sep + ".x", native + sep + "a.b.c", native + sep + "B.txt",
                           native + sep + "c"}));
    // linked.txt fits the pattern as well but is left out as a link.
    EXPECT_EQ(DirPrimitives::findFiles("*.txt", folder, false), QStringList({"B"}));
    // An empty folder name gives an empty list and isn't taken as the current folder.
    EXPECT_TRUE(DirPrimitives::findFiles("*", QString(), false).isEmpty());
    EXPECT_TRUE(DirPrimitives::findFiles("*", path("none"), false).isEmpty());
}

// --- copyPath and movePath ------------------------------------------------------------

using Tree = QMap<QString, QByteArray>;

// Copy and CopyReplacing call the same function and differ in its last argument, which allows an
// existing target to be replaced.
enum class TreeOp { Copy, CopyReplacing, Move };

// One operation on the source tree with its expected outcome. Both paths are relative because the
// temporary folder isn't known until the test runs.
struct TreeCase
{
    const char *name;
    TreeOp op;
    const char *source;   // relative to the test folder
    const char *target;
    // Runs before the operation; nullptr means the target doesn't exist beforehand.
    std::function<void(const QString &target)> prepareTarget;
    bool result;
    Tree targetAfter;     // empty: the target is as it was before (or still missing)
};

void PrintTo(const TreeCase &c, std::ostream *os)
{
    *os << c.name;
}

// One file shares its name with the source and one doesn't: the first shows overwriting, the
// second tells replacing a folder from merging into it.
void existingTarget(const QString &target)
{
    writeFile(target + "/common.txt", "old");
    writeFile(target + "/only.txt", "target");
}

const Tree UnchangedTarget{{"common.txt", "old"}, {"only.txt", "target"}};
// Hidden files, hidden folders and links of the source are missing here because a copy leaves them
// out.
const Tree CopiedSource{{"common.txt", "new"}, {"one.txt", "1"}, {"sub/", ""},
                        {"sub/deep.txt", "d"}};

class TreeOpTest : public TempTree, public testing::WithParamInterface<TreeCase>
{
protected:
    // Besides plain files the source gets a hidden file, a hidden folder and links. The link
    // sub/up leads back to src, so an operation that followed links would run in circles.
    void SetUp() override
    {
        TempTree::SetUp();
        writeFile(path("src/one.txt"), "1");
        writeFile(path("src/common.txt"), "new");
        writeFile(path("src/sub/deep.txt"), "d");
        writeFile(path("src/.hidden"), "h");
        writeFile(path("src/.hiddendir/x.txt"), "x");
        makeLink(path("src/link.txt"), path("src/one.txt"));
        makeLink(path("src/linkdir"), path("src/sub"));
        makeLink(path("src/sub/up"), path("src"));
    }
};

// Runs one case and compares both trees with their expected state. The source must be unchanged in
// each case, Move included: movePath() leaves its source where it is.
TEST_P(TreeOpTest, ResultAndTreesAfterwards)
{
    const TreeCase &c = GetParam();
    const QString source = path(c.source);
    const QString target = path(c.target);
    if (c.prepareTarget)
        c.prepareTarget(target);
    // Taken from the whole of src even when a case uses src/sub. For targets inside src, an
    // unchanged snapshot also proves that nothing was made there.
    const Tree sourceBefore = snapshot(path("src"));
    const bool targetExisted = QFileInfo::exists(target);
    const QByteArray targetFileBefore = readFile(target);

    // Whatever the umask, the folders made get the shared permissions.
    const mode_t oldMask = ::umask(0);
    // Declared outside the switch so that the mask can be restored straight after the call, before
    // a failing assertion could leave the test with it still at 0.
    bool result = false;
    switch (c.op) {
    case TreeOp::Copy: result = DirPrimitives::copyPath(source, target, false); break;
    case TreeOp::CopyReplacing: result = DirPrimitives::copyPath(source, target, true); break;
    case TreeOp::Move: result = DirPrimitives::movePath(source, target); break;
    }
    ::umask(oldMask);

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(describe(snapshot(path("src"))), describe(sourceBefore)) << "source changed";
    if (c.targetAfter.isEmpty()) {
        // Nothing made; a file that stood in the target's place is left alone.
        EXPECT_EQ(QFileInfo::exists(target), targetExisted);
        // For a missing target or a folder both readings give the marker text; for a file in the
        // way they compare its content.
        EXPECT_EQ(readFile(target), targetFileBefore);
        return;
    }
    EXPECT_EQ(describe(snapshot(target)), describe(c.targetAfter));

    // Nothing the operation made is writable by anyone but the owner.
    QStringList folders{target};
    // Hidden folders needn't be asked for, as the tree comparison above has already shown that
    // none were copied.
    QDirIterator it(target, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    for (const QString &folder : folders) {
        struct stat info;
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // With the umask at 0 a plain mkdir would give 0777, so 0755 shows that the permissions
        // are set explicitly.
        EXPECT_EQ(info.st_mode & 0777, 0755u) << folder.toStdString();
    }
}

// Copying refuses an existing folder unless told to replace it, and then only.txt is gone; moving
// keeps it and merges. A blocked file makes a move return false, but the other files still arrive.
// For CopyOntoOwnParent, replacing src would take away src/sub, the very source of the copy.
INSTANTIATE_TEST_SUITE_P(Cases, TreeOpTest, testing::Values(
    TreeCase{"CopyOntoExistingRefused", TreeOp::Copy, "src", "dst", existingTarget, false,
             UnchangedTarget},
    TreeCase{"CopyReplacesExisting", TreeOp::CopyReplacing, "src", "dst", existingTarget, true,
             CopiedSource},
    TreeCase{"CopyIntoNewFolder", TreeOp::Copy, "src", "new/dst", nullptr, true, CopiedSource},
    TreeCase{"MoveIntoNewFolder", TreeOp::Move, "src", "new/dst", nullptr, true, CopiedSource},
    TreeCase{"MoveMergesIntoExisting", TreeOp::Move, "src", "dst", existingTarget, true,
             Tree{{"common.txt", "new"}, {"one.txt", "1"}, {"only.txt", "target"},
                  {"sub/", ""}, {"sub/deep.txt", "d"}}},
    TreeCase{"CopyMissingSource", TreeOp::CopyReplacing, "none", "dst", nullptr, false, {}},
    TreeCase{"MoveMissingSource", TreeOp::Move, "none", "dst", nullptr, false, {}},
    TreeCase{"MoveWithOneFileBlocked", TreeOp::Move, "src", "dst",
             [](const QString &target) {
                 existingTarget(target);
                 // A folder named like a source file, so this one file can't be written while its
                 // neighbours can.
                 QDir().mkpath(target + "/one.txt");
             },
             false,
             Tree{{"common.txt", "new"}, {"one.txt/", ""}, {"only.txt", "target"},
                  {"sub/", ""}, {"sub/deep.txt", "d"}}},
    TreeCase{"CopyWithTargetFileInTheWay", TreeOp::CopyReplacing, "src", "dst",
             [](const QString &target) { writeFile(target, "a file"); }, false, {}},
    // A tree copied or merged into itself would grow while it is read.
    TreeCase{"CopyIntoItself", TreeOp::CopyReplacing, "src", "src/sub/inner", nullptr, false,
             {}},
    TreeCase{"MoveIntoItself", TreeOp::Move, "src", "src/sub/inner", nullptr, false, {}},
    TreeCase{"CopyOntoOwnParent", TreeOp::CopyReplacing, "src/sub", "src", nullptr, false,
             {}}),
    [](const testing::TestParamInfo<TreeCase> &info) { return std::string(info.param.name); });

// --- countFilesRecursive --------------------------------------------------------------

struct CountCase
{
    const char *name;
    QStringList files;                       // relative to the counted folder
    // Targets are relative to the counted folder too, so "." is that folder itself and ".." the
    // one above it.
    QList<QPair<QString, QString>> links;    // link name, target (both relative)
    int count;
};

void PrintTo(const CountCase &c, std::ostream *os)
{
    *os << c.name;
}

class CountTest : public TempTree, public testing::WithParamInterface<CountCase>
{
};

// Hidden files, files in hidden folders and anything under __MACOSX are left out of the count.
// That name is matched with its case, so two of the three files in MetadataNameInOtherCase remain.
TEST_P(CountTest, CountsVisibleFilesOfTheTree)
{
    const CountCase &c = GetParam();
    const QString root = path("tree");
    // Needed for the Empty case, where no file would create the folder.
    ASSERT_TRUE(QDir().mkpath(root));
    // Files come before links because a link such as a/cycle needs the folder a to be there.
    for (const QString &file : c.files)
        writeFile(root + "/" + file, "x");
    for (const auto &link : c.links)
        makeLink(root + "/" + link.first, root + "/" + link.second);

    EXPECT_EQ(DirPrimitives::countFilesRecursive(root), c.count);
}

// In HiddenLeftOut just b counts, since .dir hides c and d holds nothing but a hidden file. In
// LinksNotFollowed a/x and b make 2; following a/up would even count files outside the tree.
INSTANTIATE_TEST_SUITE_P(Cases, CountTest, testing::Values(
    CountCase{"Nested", {"a", "b/c", "b/d/e", "b/d/f.g.h"}, {}, 4},
    CountCase{"OnlyArchiveMetadata", {"__MACOSX/a", "__MACOSX/sub/b"}, {}, 0},
    CountCase{"MetadataNameInOtherCase", {"__macosx/a", "__MacOsX/b", "__MACOSX/c"}, {}, 2},
    CountCase{"HiddenLeftOut", {".a", "b", ".dir/c", "d/.e"}, {}, 1},
    CountCase{"LinksNotFollowed", {"a/x", "b"},
              {{"tofile", "b"}, {"tofolder", "a"}, {"a/cycle", "."}, {"a/up", ".."}}, 2},
    CountCase{"Empty", {}, {}, 0}),
    [](const testing::TestParamInfo<CountCase> &info) { return std::string(info.param.name); });

// The result is the same as for an empty folder, so a caller can't tell the two apart by the
// count.
TEST_F(TempTree, CountOfMissingFolderIsZero)
{
    EXPECT_EQ(DirPrimitives::countFilesRecursive(path("none")), 0);
}

// --- write probes ---------------------------------------------------------------------

TEST_F(TempTree, FolderProbeLeavesTheFolderAsItWas)
{
    // A file already in the folder, which the probe must neither overwrite nor remove whatever
    // name it uses for its own trial.
    writeFile(path("probe/test.txt"), "keep me");
    const Tree before = snapshot(path("probe"));

    // Comparing snapshots also catches a trial file left behind.
    EXPECT_TRUE(DirPrimitives::hasDirWritePermission(path("probe")));
    EXPECT_EQ(describe(snapshot(path("probe"))), describe(before));

    EXPECT_FALSE(DirPrimitives::hasDirWritePermission(path("none")));
    // The path exists but is a file, so existence alone must not be enough.
    EXPECT_FALSE(DirPrimitives::hasDirWritePermission(path("probe/test.txt")));
    // CI runs as root: a folder below a regular file stands for an unwritable one.
    EXPECT_FALSE(DirPrimitives::hasDirWritePermission(path("probe/test.txt/below")));
    EXPECT_FALSE(DirPrimitives::hasDirWritePermission(QString()));
}

// The remove argument concerns a file the probe made itself; one that was there before stays,
// content included, with either value.
TEST_F(TempTree, FileProbeKeepsExistingFiles)
{
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        // Written again on each pass, so the second one doesn't depend on what the first left.
        writeFile(path("existing.txt"), "keep me");
        EXPECT_TRUE(DirPrimitives::hasFileWritePermission(path("existing.txt"), remove));
        EXPECT_EQ(readFile(path("existing.txt")), QByteArray("keep me"));
    }
}

// Probing a missing file creates it. With true it is removed again, with false it stays behind as
// a side effect the caller has to expect.
TEST_F(TempTree, FileProbeRemovesWhatItCreatedWhenAsked)
{
    EXPECT_TRUE(DirPrimitives::hasFileWritePermission(path("new1.txt"), true));
    EXPECT_FALSE(QFileInfo::exists(path("new1.txt")));
    EXPECT_TRUE(DirPrimitives::hasFileWritePermission(path("new2.txt"), false));
    EXPECT_TRUE(QFileInfo::exists(path("new2.txt")));

    // A folder can't be opened as a file, and the wish to remove must not touch it.
    ASSERT_TRUE(QDir().mkpath(path("folder.txt")));
    EXPECT_FALSE(DirPrimitives::hasFileWritePermission(path("folder.txt"), true));
    EXPECT_TRUE(QFileInfo(path("folder.txt")).isDir());
    // The probe fails when the parent folder is missing, as it does for an empty path.
    EXPECT_FALSE(DirPrimitives::hasFileWritePermission(path("none/file.txt"), true));
    EXPECT_FALSE(DirPrimitives::hasFileWritePermission(QString(), true));
}

} // namespace
