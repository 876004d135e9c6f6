/*
 * Runs the pid file functions and process queries against real files and processes. A reaped child
 * supplies an id that no longer runs, the test process itself one that does. Reading yields the
 * id, 0 for a missing file or one without a number, and -1 with a message when a folder stands at
 * the path. The write tests read their result back through the same reader.
 */
#include "ProcessHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// The id of a child that has been started and reaped: it names no living process.
long long deadChildPid()
{
    qint64 pid = 0;
    QProcess child;
    child.setProgram("true");
    child.start();
    // Taken before waiting, because QProcess reports 0 as the id once the child has finished.
    pid = child.processId();
    EXPECT_TRUE(child.waitForFinished(10000));
    return pid;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(PidFile, ReadCases)
{
    QTemporaryDir dir;
    const long long dead = deadChildPid();
    ASSERT_GT(dead, 0);

    struct Case
    {
        const char *name;
        QByteArray content; // null: no file; "<dir>": a folder in its place
        long long expected;
    };
    const Case cases[] = {
        {"missing", QByteArray(), 0},
        {"folder", "<dir>", -1},
        {"dead", QByteArray::number(dead), dead},
        {"empty", "", 0},
        {"letters", "abc", 0},
        {"with line end", "4711\n", 4711},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.name);
        // A QByteArray made from "" is empty but not null: "empty" gets a file of zero bytes,
        // while "missing" gets no file.
        if (c.content == "<dir>")
            ASSERT_TRUE(QDir(dir.path()).mkdir(c.name));
        else if (!c.content.isNull())
            writeFile(path, c.content);
        // The preset text shows that only a result of -1 may write to the error string.
        QString error = "untouched";
        EXPECT_EQ(ReadPidfile(path, &error), c.expected) << c.name;
        if (c.expected == -1) {
            // Opening the folder directly yields the platform's own message, so no system-specific
            // text is written into the test.
            QFile probe(path);
            probe.open(QIODevice::ReadOnly | QIODevice::Text);
            EXPECT_EQ(error, probe.errorString()) << c.name;
            EXPECT_FALSE(error.isEmpty());
        } else {
            EXPECT_EQ(error, "untouched") << c.name;
        }
    }
    EXPECT_EQ(ReadPidfile(dir.filePath("folder"), nullptr), -1) << "a null error pointer is allowed";
}

TEST(PidFile, DeadAndLivingProcesses)
{
    EXPECT_FALSE(IsProcessRunning(deadChildPid()));
    EXPECT_TRUE(IsProcessRunning(GetPid()));
    EXPECT_EQ(GetPid(), static_cast<long long>(getpid()));
    // init belongs to root: unless we are root, kill() fails with EPERM, which still
    // counts as running.
    EXPECT_TRUE(IsProcessRunning(1));
}

TEST(PidFile, WriteCreatesFoldersAndHoldsOnlyDigits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a/b/c/VelmoraAtlas.pid");
    QString error;
    ASSERT_TRUE(WritePidfile(path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray::number(qint64(getpid())));
    file.close();
    EXPECT_EQ(ReadPidfile(path, &error), GetPid());

    // An existing file is emptied first.
    writeFile(path, "99999999999999");
    // The old number is longer than a process id, so leftover digits would change the value read
    // back.
    ASSERT_TRUE(WritePidfile(path, &error));
    EXPECT_EQ(ReadPidfile(path, &error), GetPid());
}

TEST(PidFile, WriteFailureGivesTheFileError)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("plain"), "x");
    QString error;
    EXPECT_FALSE(WritePidfile(dir.filePath("plain/VelmoraAtlas.pid"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PidFile, ProcessListAndKillDoNothing)
{
    EXPECT_TRUE(ProcessList().isEmpty());
    // The test passes its own id: a kill that took effect would end the test run.
    EXPECT_FALSE(ProcessKill(GetPid()));
}

} // namespace
