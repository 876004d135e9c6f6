/*
 * Tests the reader of the installation code file against real files in a temporary folder.
 * Environment variables point the shared and documents folders there before each test, and write()
 * puts a code file in place with chosen permissions. The tests then check which keys are taken,
 * which files are refused and what a reader keeps. One reader may call init() several times, and
 * some tests depend on values left from an earlier call.
 */
#include "CodeFile.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Every test has a shared public folder of its own, where the code file lies.
class CodeFileTest : public testing::Test
{
protected:
    // The variables have to be set before CodeFile::path() is asked, because the folder made at
    // the end is derived from it.
    void SetUp() override
    {
        ASSERT_TRUE(roots.isValid());
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(roots.filePath("shared")));
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(roots.filePath("documents")));
        QDir().mkpath(QFileInfo(CodeFile::path()).absolutePath());
    }

    void TearDown() override
    {
        qunsetenv("VELMORA_SHARED_DIR");
        qunsetenv("VELMORA_DOCUMENTS_DIR");
    }

    // The default gives write access to the owner alone, since init() refuses a file that group or
    // others may change. The permissions are set after writing, so the umask has no say in them.
    void write(const QByteArray &content, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        QFile file(CodeFile::path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    QTemporaryDir roots;
    TestServices services;
};

struct ContentCase
{
    const char *content;
    bool clientMode;
    const char *materialPath;
};

TEST_F(CodeFileTest, ReadsTheKeysOfEveryLine)
{
    // The rows fix the format: a tab parts key and value, "1" turns client mode on while "0" and
    // "ja" do not, and quotes are dropped from the path. A key is also found inside a longer word,
    // the last of several lines wins, and a third column is ignored.
    const ContentCase cases[] = {
        {"CLIENTMODE\t1\n", true, ""},
        {"CLIENTMODE\t0\n", false, ""},
        {"CLIENTMODE\tja\n", false, ""},
        {"MATERIALPATH\t\"/m \"x\" y\"\n", false, "/m x y"},
        {"xxCLIENTMODEyy\t1\n", true, ""},
        {"CLIENTMODE\n", false, ""},
        {"MATERIALPATHCLIENTMODE\t1\n", true, ""},
        {"CLIENTMODE\t1\nCLIENTMODE\t0\nMATERIALPATH\t/a\nMATERIALPATH\t/b\n", false, "/b"},
        {"CLIENTMODE\t1\textra\r\nMATERIALPATH\t\"/Mat/Ressourcen\"\tmore\r\n", true, "/Mat/Ressourcen"},
        {"clientmode\t1\nPATH\t/x\n\n", false, ""},
        {"", false, ""},
    };
    for (const ContentCase &c : cases) {
        write(c.content);
        CodeFile reader;
        EXPECT_TRUE(reader.exists()) << c.content;
        EXPECT_TRUE(reader.init()) << c.content;
        EXPECT_EQ(reader.clientMode(), c.clientMode) << c.content;
        EXPECT_EQ(reader.materialPath(), c.materialPath) << c.content;
    }
}

// The second file has no CLIENTMODE line, so the true of the first read survives init(); reset()
// is what clears it.
TEST_F(CodeFileTest, ValuesNotInTheFileKeepWhatTheyWere)
{
    CodeFile reader;
    write("CLIENTMODE\t1\nMATERIALPATH\t/m\n");
    ASSERT_TRUE(reader.init());
    write("MATERIALPATH\t/n\n");
    ASSERT_TRUE(reader.init());
    EXPECT_TRUE(reader.clientMode());
    EXPECT_EQ(reader.materialPath(), "/n");
    reader.reset();
    EXPECT_FALSE(reader.clientMode());
    EXPECT_EQ(reader.materialPath(), QString());
}

TEST_F(CodeFileTest, MissingFileChangesNothing)
{
    CodeFile reader;
    EXPECT_FALSE(reader.exists());
    EXPECT_FALSE(reader.init());
    EXPECT_FALSE(reader.clientMode());
    EXPECT_EQ(reader.materialPath(), QString());

    write("CLIENTMODE\t1\nMATERIALPATH\t/m\n");
    ASSERT_TRUE(reader.init());
    QFile::remove(CodeFile::path());
    EXPECT_FALSE(reader.exists());
    EXPECT_FALSE(reader.init());
    EXPECT_TRUE(reader.clientMode());
    EXPECT_EQ(reader.materialPath(), "/m");
}

TEST_F(CodeFileTest, UnreadableFileIsNotRead)
{
    // A folder in the file's place exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(CodeFile::path()));
    CodeFile reader;
    EXPECT_TRUE(reader.exists());
    EXPECT_FALSE(reader.init());
    EXPECT_FALSE(reader.clientMode());
}

TEST_F(CodeFileTest, FileOthersMayChangeIsRefused)
{
    const QString logPath = roots.filePath("log.txt");
    ASSERT_TRUE(services.log().open(logPath));
    services.log().setLogLevel(Log::Debug);

    CodeFile reader;
    write("CLIENTMODE\t1\nMATERIALPATH\t/m\n");
    ASSERT_TRUE(reader.init());
    // One round lets the group write, the other lets others write. Both must leave the values of
    // the good first read alone and log one warning.
    for (QFile::Permissions permissions : {QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup,
                                           QFile::ReadOwner | QFile::WriteOwner | QFile::WriteOther}) {
        write("CLIENTMODE\t0\nMATERIALPATH\t/evil\n", permissions | QFile::ReadGroup | QFile::ReadOther);
        EXPECT_FALSE(reader.init());
        EXPECT_TRUE(reader.clientMode());
        EXPECT_EQ(reader.materialPath(), "/m");
    }
    services.log().close();
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    EXPECT_EQ(lines.size(), 3); // two lines and the empty rest after the last line end
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(lines.at(i).contains("[warn] Ignoring the installation code file")) << lines.at(i).constData();
}

} // namespace
