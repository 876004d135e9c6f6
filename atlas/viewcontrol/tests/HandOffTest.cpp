// The hand-off file for the globe program: its 44 bytes, the generated name, failures
// that give no name, and the private folder the main window's globe action writes to.
#include "CHrzFile.h"
#include "HandOff.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that can't be opened reads as empty, so a missing file fails the comparison with the
// expected bytes.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the expected file: the four letters, then each value as four bytes, lowest byte first.
// 570310 is 0x0008b3c6 and becomes c6 b3 08 00. Ten values make 4 + 10 * 4 = 44 bytes.
QByteArray Expected(const QList<int> &values)
{
    QByteArray bytes("mHRZ");
    for (int v : values) {
        // Unsigned, so that -1 becomes four ff bytes.
        const auto u = static_cast<quint32>(v);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((u >> shift) & 0xff));
    }
    return bytes;
}

// Compares with literal bytes instead of Expected(), so a mistake in that helper can't hide one in
// the file. After the letters come four fixed words, 1, 1, 32 and 1, then the six arguments in
// call order.
TEST(HrzFile, WritesTheFortyFourBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.hrzfile"));
    const std::string written = CHrzFile::WriteHrzFileMap(path.toLocal8Bit().constData(), 570310, 1, 12, 3, 1, 2);
    EXPECT_EQ(QString::fromStdString(written), path);
    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 44);
    EXPECT_EQ(bytes, QByteArray::fromHex("6d48525a" "01000000" "01000000" "20000000" "01000000" "c6b30800"
                                         "01000000" "0c000000" "03000000" "01000000" "02000000"));
}

TEST(HrzFile, ReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.hrzfile"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the 44 new bytes, so a remainder of the old content would show.
        old.write(QByteArray(100, 'x'));
    }
    CHrzFile::WriteHrzFileMap(path.toLocal8Bit().constData(), 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(ReadAll(path), Expected({ 1, 1, 32, 1, 1, 2, 3, 4, 5, 6 }));
}

// Without a path the file goes into the current folder, so the test moves into a temporary one.
// The name holds the first four arguments as unsigned numbers: -1 appears as 4294967295.
TEST(HrzFile, NamesAFileWithoutPathAfterTheFirstFourValues)
{
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case {
        int values[6];
        const char *name;
    };
    const Case cases[] = {
        { { 1, 2, 3, 4, 5, 6 }, "hrz_1_2_3_4.hrzfile" },
        { { -1, 2, 3, 4, 5, 6 }, "hrz_4294967295_2_3_4.hrzfile" },
        { { 570310, 1, 12, -1, 0, 0 }, "hrz_570310_1_12_4294967295.hrzfile" },
    };
    for (const Case &c : cases) {
        const auto &v = c.values;
        const std::string name = CHrzFile::WriteHrzFileMap(nullptr, v[0], v[1], v[2], v[3], v[4], v[5]);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ReadAll(dir.filePath(QString::fromLatin1(c.name))),
                  Expected({ 1, 1, 32, 1, v[0], v[1], v[2], v[3], v[4], v[5] }));
    }
    // Only EXPECT checks lie between the change of folder and this line, so a failed case still
    // gets here; the temporary folder is removed only afterwards.
    QDir::setCurrent(cwd);
}

// Every failure must come back as an empty string, whether the path can't be opened or the bytes
// can't be written.
TEST(HrzFile, GivesNoNameWhenNothingWasWritten)
{
    QTemporaryDir dir;
    const QStringList paths = {
        dir.filePath(QStringLiteral("missing/map.hrzfile")), // no such folder
        dir.path(), // a folder
    };
    for (const QString &path : paths) {
        EXPECT_EQ(CHrzFile::WriteHrzFileMap(path.toLocal8Bit().constData(), 1, 1, 2, 3, 4, 0), std::string())
            << path.toStdString();
    }
    // A device that takes no bytes: the write fails at the flush, and the device stays.
    const QFileInfo full(QStringLiteral("/dev/full"));
    // Checked only on systems that have this device.
    if (full.exists() && !full.isFile()) {
        EXPECT_EQ(CHrzFile::WriteHrzFileMap("/dev/full", 1, 1, 2, 3, 4, 0), std::string());
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/dev/full")));
        EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
    }
}

// The private folder lies in the user's runtime folder, here a temporary one.
class HandOffTest : public testing::Test
{
protected:
    // Points the runtime folder at a fresh temporary one that only its owner can enter. The
    // variable holds for the whole process, so the old value is kept for TearDown.
    void SetUp() override
    {
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // A null array means the variable wasn't set before, so it is removed again rather than
        // set to an empty value.
        if (m_oldRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    // The fixture is built anew for each test, so each starts with an empty runtime folder.
    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
};

// lstat reports on a link itself instead of following it to its target.
mode_t ModeOf(const QString &path)
{
    struct stat st {};
    lstat(path.toLocal8Bit().constData(), &st);
    return st.st_mode;
}

// The id gives four of the six values: 570310, then a fixed 1, then 12, 3 and 1 read as decimals
// despite their leading zeros. The second argument, 2, comes last.
TEST_F(HandOffTest, WritesTheMapIdsValuesInThePrivateFolder)
{
    const QString path = HandOff::write(QStringLiteral("570310_012_03_01"), 2);
    const QString folder = m_runtime.filePath(QStringLiteral("velmora-atlas"));
    EXPECT_EQ(path, folder + QStringLiteral("/hrz.hrzfile"));
    EXPECT_EQ(ReadAll(path), Expected({ 1, 1, 32, 1, 570310, 1, 12, 3, 1, 2 }));
    EXPECT_EQ(ModeOf(folder) & 0777, mode_t(0700));
    // Looks only at the bits for group and others; none may be set.
    EXPECT_EQ(ModeOf(path) & 0077, mode_t(0));

    // A part that is no number counts 0; more than four parts are fine.
    const QString again = HandOff::write(QStringLiteral("570310_x12_03_01_extra"), 0);
    EXPECT_EQ(ReadAll(again), Expected({ 1, 1, 32, 1, 570310, 1, 0, 3, 1, 0 }));
}

// Besides the empty result, no file may appear; the cases share one runtime folder, so a file left
// by one would show in the next.
TEST_F(HandOffTest, RefusesIdsWithFewerThanFourParts)
{
    for (const char *id : { "570310_012", "", "570310_012_03" }) {
        EXPECT_EQ(HandOff::write(QString::fromLatin1(id), 1), QString()) << id;
        EXPECT_FALSE(QFileInfo::exists(m_runtime.filePath(QStringLiteral("velmora-atlas/hrz.hrzfile")))) << id;
    }
}

TEST_F(HandOffTest, ReplacesAPlantedLinkAndLeavesItsTarget)
{
    // Asked for first, so that the folder exists and the link can be put into it.
    const QString folder = HandOff::folder();
    ASSERT_FALSE(folder.isEmpty());
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("victim"));
    {
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("keep me");
    }
    const QString link = folder + QStringLiteral("/hrz.hrzfile");
    ASSERT_TRUE(QFile::link(target, link));

    const QString path = HandOff::write(QStringLiteral("570310_012_03_01"), 2);
    EXPECT_EQ(path, link);
    // The link itself must have given way to a plain file; writing through it would have changed
    // the target, which is checked last.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ReadAll(path).size(), 44);
    EXPECT_EQ(ReadAll(target), QByteArray("keep me"));
}

TEST_F(HandOffTest, MakesAnOpenFolderPrivateAndRefusesALinkedFolder)
{
    const QString folder = m_runtime.filePath(QStringLiteral("velmora-atlas"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // In Qt's flags each hex digit holds read, write and execute for one class of user, so 0x7777
    // opens the folder to everybody. The call below must narrow it to 0700.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    EXPECT_EQ(HandOff::folder(), folder);
    EXPECT_EQ(ModeOf(folder) & 0777, mode_t(0700));

    // A link in place of the folder could lead the file anywhere.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_EQ(HandOff::folder(), QString());
    EXPECT_EQ(HandOff::write(QStringLiteral("570310_012_03_01"), 2), QString());
    // Looked up through the link's target, where a followed link would have left the file.
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("hrz.hrzfile"))));
}

} // namespace
