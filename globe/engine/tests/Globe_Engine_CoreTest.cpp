// The per-user variables file "vars.txt" of the settings folder.
#include "CG3D_Vars.h"
#include "CPaths.h"
#include "GlobalStartState.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Fixture that points HOME at a temporary folder, so the static CG3D_Vars functions, which take no
// path, work on a private vars.txt. Cases write the raw bytes, call the functions and compare the
// bytes again, since the layout of the file matters as much as the values.
class VarsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mHome.isValid());
        const char *home = std::getenv("HOME");
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // unset HOME is kept as an empty string, which TearDown turns back into unset.
        mOldHome = home ? home : "";
        setenv("HOME", mHome.path().toUtf8().constData(), 1);
        // A portable start would place the user tree under the working directory instead of HOME.
        GlobalStickVersion = false;
        mSettings = mHome.path() + "/.Velmora Ravave Online 4/settings";
        ASSERT_TRUE(QDir().mkpath(mSettings));
    }
    void TearDown() override
    {
        if (!mOldHome.empty())
            setenv("HOME", mOldHome.c_str(), 1);
        else
            unsetenv("HOME");
    }

    void Write(const QByteArray &bytes)
    {
        QFile file(mSettings + "/vars.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray Content() const
    {
        QFile file(mSettings + "/vars.txt");
        // The marker keeps an unreadable or absent file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir mHome;
    QString mSettings;
    std::string mOldHome;
};

} // namespace

TEST_F(VarsFile, FileLiesInTheSettingsFolderOfTheUserTree)
{
    EXPECT_EQ(CG3D_Vars::GetVarFile(), CPaths::GetBaseDir("Velmora Ravave Online 4") + "/settings/vars.txt");
    EXPECT_EQ(CG3D_Vars::GetVarFile(), (mSettings + "/vars.txt").toStdString());
}

TEST_F(VarsFile, ReadingFindsTheFirstTwoFieldLineOfAKey)
{
    // Lines count with exactly two fields. "B" therefore skips its three-field line and gives 3,
    // and "A" gives 1 because the first match wins over the later 9.
    Write("# hand-written\r\nA\t1\r\nB\t2\textra\nB\t3\nA\t9\nN\t12abc\nM\tabc\nCHECKVERSION\t0\n");
    struct Case {
        const char *key;
        bool found;
        std::string value;
    };
    for (const Case &c : {Case{"A", true, "1"}, Case{"B", true, "3"}, Case{"Z", false, ""}, Case{"a", false, ""},
                          Case{"# hand-written", false, ""}}) {
        std::string value;
        EXPECT_EQ(CG3D_Vars::GetVar(c.key, &value), c.found) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    int number = -7;
    // The result tells that the key exists, not that its value is a number: "12abc" reads as 12
    // and "abc" as 0, both with true.
    EXPECT_TRUE(CG3D_Vars::GetVarInt("N", &number));
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(CG3D_Vars::GetVarInt("M", &number));
    EXPECT_EQ(number, 0);
    number = -7;
    // A missing key leaves the caller's number alone.
    EXPECT_FALSE(CG3D_Vars::GetVarInt("Z", &number));
    EXPECT_EQ(number, -7);
    // A stored value beats the default; the default counts once the file is gone.
    EXPECT_FALSE(CG3D_Vars::GetBoolVar("CHECKVERSION", true));
    EXPECT_TRUE(CG3D_Vars::GetBoolVar("A", false));
    QFile::remove(mSettings + "/vars.txt");
    EXPECT_TRUE(CG3D_Vars::GetBoolVar("CHECKVERSION", true));
    EXPECT_FALSE(CG3D_Vars::GetBoolVar("CHECKVERSION", false));
}

TEST_F(VarsFile, SavingRewritesInTheOldOrderOrAppendsAndRefusesWhatCannotBeStored)
{
    Write("# comment\r\nA\t1\nB\t2\tx\nC\t3\nA\t9\n");
    EXPECT_TRUE(CG3D_Vars::SaveVar("C", "4"));
    // Rewriting keeps just the two-field lines, so the comment and the three-field "B" line
    // disappear and CRLF becomes LF. "C" keeps its place.
    EXPECT_EQ(Content(), QByteArray("A\t1\nC\t4\nA\t9\n"));
    EXPECT_TRUE(CG3D_Vars::SaveVarInt("A", -5));
    // Saving replaces the first "A", the same line that reading finds, and leaves the later
    // duplicate.
    EXPECT_EQ(Content(), QByteArray("A\t-5\nC\t4\nA\t9\n"));
    EXPECT_TRUE(CG3D_Vars::SaveVarInt("LANGUAGE", 1));
    EXPECT_EQ(Content(), QByteArray("A\t-5\nC\t4\nA\t9\nLANGUAGE\t1\n"));

    // Keys and values that would break the line format are refused and change nothing.
    for (const auto &[key, value] : {std::pair<std::string, std::string>{"K\tX", "v"}, {"K", "a\tb"}, {"K", "a\nb"},
                                     {"K\r", "v"}, {"C", "x\r\n"}}) {
        // A tab or line break would split the line differently on the next read. "C" exists
        // already, so its unchanged line shows that a refusal does not lose the old value.
        EXPECT_FALSE(CG3D_Vars::SaveVar(key.c_str(), value));
        EXPECT_EQ(Content(), QByteArray("A\t-5\nC\t4\nA\t9\nLANGUAGE\t1\n"));
    }
    // No temporary file stays behind.
    EXPECT_EQ(QDir(mSettings).entryList(QDir::Files | QDir::Hidden), QStringList{"vars.txt"});

    // The first write creates the file.
    QFile::remove(mSettings + "/vars.txt");
    EXPECT_TRUE(CG3D_Vars::SaveVar("MOVIEPATH", "/tmp/filme"));
    EXPECT_EQ(Content(), QByteArray("MOVIEPATH\t/tmp/filme\n"));
}

TEST_F(VarsFile, SavingIntoAFolderThatCannotBeWrittenFails)
{
    ASSERT_TRUE(QDir(mSettings).removeRecursively());
    EXPECT_FALSE(CG3D_Vars::SaveVar("A", "1"));
    ASSERT_TRUE(QDir().mkpath(mSettings));
    Write("A\t1\n");
    // vars.txt itself stays writable; the save has to fail because the folder takes no new file.
    chmod(mSettings.toUtf8().constData(), 0555);
    const bool written = CG3D_Vars::SaveVar("A", "2");
    // The mode is restored before the checks, so the temporary folder can be removed even when one
    // of them fails.
    chmod(mSettings.toUtf8().constData(), 0755);
    if (geteuid() != 0) { // root writes anywhere
        EXPECT_FALSE(written);
        EXPECT_EQ(Content(), QByteArray("A\t1\n"));
    }
}
