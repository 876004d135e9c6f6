/*
 * Tests the error log, the end of the program and the system strings against real files and
 * environment variables. The fixture points VELMORA_GLOBE_LOG_DIR at a fresh temporary folder, so
 * the paths asked for during a test lead there and the user's own log is not touched.
 */
#include "GlobalErrorLog.h"
#include "GlobalSystem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class ErrorLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // Just the name is chosen here; the folder does not exist yet, so the code under test has
        // to create it.
        mFolder = mDir.filePath(QStringLiteral("log"));
        qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(mFolder));
    }
    void TearDown() override { qunsetenv("VELMORA_GLOBE_LOG_DIR"); }

    // An unreadable or missing log gives empty bytes, which the comparisons in the tests then
    // report as a difference.
    QByteArray logBytes() const
    {
        QFile file(QString::fromStdString(GlobalErrorLogPath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir mDir;
    QString mFolder;
};

// lstat looks at a link itself and not at its target; the mask keeps the permission bits, and -1
// stands for a path that cannot be examined.
int modeOf(const std::string &path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// 0600 and 0700 leave access to the owner alone, for the file and for its folder.
TEST_F(ErrorLogTest, LinesAreAppendedBareIntoAPrivateFile)
{
    GlobalError("a");
    GlobalError(std::string("b"));
    EXPECT_EQ(logBytes(), QByteArray("a\nb\n"));
    EXPECT_EQ(modeOf(GlobalErrorLogPath()), 0600);
    EXPECT_EQ(modeOf(QFile::encodeName(mFolder).toStdString()), 0700);
}

// The log path is made a link to another file before the first write; the message has to be lost
// rather than reach that file.
TEST_F(ErrorLogTest, ALinkAtTheLogsPlaceIsNotFollowed)
{
    const QString target = mDir.filePath(QStringLiteral("target.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("untouched");
    }
    GlobalLogFolder(); // makes the folder
    ASSERT_TRUE(QFile::link(target, QString::fromStdString(GlobalErrorLogPath())));

    GlobalError("dropped");

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("untouched"));
}

// The exit function is replaced so that the test process survives: status 1 puts the cause into
// the error log, status 0 into the trace file.
TEST_F(ErrorLogTest, EndOfProgramLogsItsCauseAndHandsOnTheStatus)
{
    // Static, so the lambdas can set it without a capture.
    static int status = -1;
    GlobalSetExitFunction([](int s) { status = s; });
    GlobalEndProgram(1, "***** cause");
    GlobalSetExitFunction(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(logBytes(), QByteArray("***** cause\n"));

    // The user's own quit is no failure: the error log stays as it was.
    GlobalSetExitFunction([](int s) { status = s; });
    GlobalEndProgram(0, "the user ended the program");
    GlobalSetExitFunction(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(logBytes(), QByteArray("***** cause\n"));
    QFile trace(QString::fromStdString(GlobalTraceFilePath()));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("the user ended the program"));
}

TEST(GlobalSystemTest, UserAgentIsBuiltOnce)
{
    const char *first = GlobalUserAgent();
    EXPECT_STREQ(first, "Velmora Ravave Online 4.0 / Linux");
    // Compares the pointers, not the text: the second call must return the same buffer.
    EXPECT_EQ(GlobalUserAgent(), first);
}

TEST(GlobalSystemTest, HomeDirFollowsHome)
{
    // Kept and put back at the end, since HOME belongs to the whole test process.
    const QByteArray saved = qgetenv("HOME");
    qputenv("HOME", "/some/home");
    EXPECT_EQ(GetHomeDir(), "/some/home");
    qunsetenv("HOME");
    EXPECT_EQ(GetHomeDir(), "");
    qputenv("HOME", saved);
}

} // namespace
